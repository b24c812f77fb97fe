#pragma once

#include "engine/core/Scene.h"

// The continue offer after a lost level. A stand-in until the popup itself is
// built: its two ways out without their buttons. It swallows every touch.
// Exactly one of them reports to the level scene.
class RelifeTimeLayer : public engine::Layer {
 public:
  static RelifeTimeLayer* create() { return engine::create<RelifeTimeLayer>(); }
  bool init() override;

  // Gives up: slides down out of sight, then ends the level as lost.
  void ReturnToolCallBack(engine::Node* sender);
  // The end of the continue slide: the level goes on with the granted moves.
  void ContinueRemoveItself(engine::Node* node);
  // The end of the give-up slide.
  void RemoveItself(engine::Node* node);

  bool onTouchBegan(engine::Touch&) override { return true; }

  int grantMoves = 5;

 private:
  bool reported = false;
};
