#pragma once

#include "engine/core/Scene.h"

// The pause popup. A stand-in until the popup itself is built: its close,
// replay and home operations without their buttons. Like the popup it has no
// touch listener, so it swallows nothing.
class PausePlayLayer : public engine::Layer {
 public:
  static PausePlayLayer* create() { return engine::create<PausePlayLayer>(); }

  // Close: slides back up, then removes itself and gives play back.
  void NextSceneCallBack(engine::Node* sender);
  // Replay: a new level scene for the same level.
  void ReplayToolCallBack(engine::Node* sender);
  // Home: through the loading screen to the level map.
  void ReturnToolCallBack(engine::Node* sender);
  // The end of the closing slide.
  void RemoveItself(engine::Node* node);

 private:
  bool leaving = false;
};
