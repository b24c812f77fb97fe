#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Sprite;
}

// The rating prompt over the result popup: Rate opens the app's rating page
// and marks the app as rated for good; Close only goes. Touches on its board
// stop there; beside the board they reach the result popup, whose buttons
// still work. It has no Back handling of its own.
class RateStarsLayer : public engine::Layer {
 public:
  static RateStarsLayer* create() { return engine::create<RateStarsLayer>(); }
  bool init() override;
  // Claims (and swallows) the touches that land on the board.
  bool onTouchBegan(engine::Touch& touch) override;

  void GuanbiCallback(engine::Node* sender);
  void RateCallback(engine::Node* sender);
  // The end of the board's exit.
  void RemoveitselfCallBack(engine::Node* node);

  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getBoard() const { return board; }

 private:
  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
};
