#pragma once

#include "engine/core/Scene.h"

// The pre-level gift popup. A stand-in until the popup itself is built: it
// swallows every touch, and any tap closes it the way its buttons will. As it
// goes it opens the target introduction, once.
class BeginLevelLayer : public engine::Layer {
 public:
  static BeginLevelLayer* create() { return engine::create<BeginLevelLayer>(); }
  bool init() override;

  // Closes the popup: it slides up, then removes itself.
  void SpecialToolCallBack(engine::Node* sender);
  // The end of the closing slide.
  void RemoveItself(engine::Node* node);

  bool onTouchBegan(engine::Touch&) override { return true; }
  void onTouchEnded(engine::Touch&) override { SpecialToolCallBack(nullptr); }

 private:
  bool closing = false;
};
