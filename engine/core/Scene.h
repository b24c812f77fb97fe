#pragma once

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

// The root of one screen. It fills the visible area.
class Scene : public Node {
 public:
  static Scene* create() { return engine::create<Scene>(); }
  bool init() override;
};

// A full-screen node that can listen to the finger and the keys.
class Layer : public Node {
 public:
  static Layer* create() { return engine::create<Layer>(); }
  bool init() override;

  // Turns the layer's one-finger listener on or off; the handlers are the virtual hooks below.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchListener_ && touchListener_->enabled; }
  void setSwallowsTouches(bool swallow);
  void setKeyboardEnabled(bool enabled);

  virtual bool onTouchBegan(Touch&) { return false; }
  virtual void onTouchMoved(Touch&) {}
  virtual void onTouchEnded(Touch&) {}
  // The touch was taken away with the finger down (a scene change starts).
  virtual void onTouchCancelled(Touch&) {}
  virtual void onKeyReleased(int) {}

 protected:
  ~Layer() override;

 private:
  TouchListener* touchListener_ = nullptr;
  KeyListener* keyListener_ = nullptr;
  bool swallowTouches_ = false;
};

}  // namespace engine
