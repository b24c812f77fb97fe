#pragma once

#include "engine/core/Scene.h"

// The result popup, on the running scene above the level. A stand-in until
// the popup itself is built: its replay and its ways back through the loading
// screen, without their buttons.
class CompleteGameLayer : public engine::Layer {
 public:
  static CompleteGameLayer* create() { return engine::create<CompleteGameLayer>(); }

  // Replay: a new level scene for the same level.
  void ReplayToolCallBack(engine::Node* sender);
  // Close: through the loading screen to the level map.
  void ReturnToolCallBack(engine::Node* sender);
  // Next: through the loading screen to the level the result leaves current.
  void NextSceneCallBack(engine::Node* sender);

 private:
  void toLoadingScreen(int windowType);
  bool leaving = false;
};
