#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Label;
}  // namespace engine

// The panel inside the result popup: the score of the level just played on a
// ribbon, and the coin balance, which the popup refreshes whenever coins land
// or another popup changes the balance. No buttons, touches or keys.
class CompleteTimeShow : public engine::Layer {
 public:
  static CompleteTimeShow* create() { return engine::create<CompleteTimeShow>(); }
  bool init() override;

  // Shows the balance GlobalData holds now.
  void SetCoinNewNum();

  int getLevelScore() const { return levelScore; }
  int getCoinBalance() const { return coinBalance; }
  engine::Label* getScoreLabel() const { return scoreLabel; }
  engine::Label* getCoinLabel() const { return coinLabel; }

 private:
  int levelScore = 0;
  int levelIndex = 0;
  engine::Label* scoreLabel = nullptr;
  engine::Label* coinLabel = nullptr;
  int coinBalance = 0;
};
