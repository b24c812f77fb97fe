/*
 * Sizes scenes and layers to the screen and turns a layer's input listeners into calls to its
 * virtual hooks. A listener is created the first time its input is enabled; after that, switching
 * only flips its enabled flag.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {
namespace {

// Scenes and layers fill the visible area and turn about its centre.
void fillScreen(Node& node) {
  node.setIgnoreAnchorPointForPosition(true);
  node.setAnchorPoint({0.5f, 0.5f});
  node.setContentSize(Director::instance().getVisibleSize());
}

}  // namespace

bool Scene::init() {
  fillScreen(*this);
  return true;
}

bool Layer::init() {
  fillScreen(*this);
  return true;
}

Layer::~Layer() = default;

void Layer::setTouchEnabled(bool enabled) {
  if (touchListener_) {
    touchListener_->enabled = enabled;
    return;
  }
  // Disabling before a listener exists has nothing to undo, so none is created.
  if (!enabled) return;
  TouchHandlers handlers;
  handlers.began = [this](Touch& touch) { return onTouchBegan(touch); };
  handlers.moved = [this](Touch& touch) { onTouchMoved(touch); };
  handlers.ended = [this](Touch& touch) { onTouchEnded(touch); };
  handlers.cancelled = [this](Touch& touch) { onTouchCancelled(touch); };
  // Passing the stored flag makes a setSwallowsTouches() call count even when it came before the
  // touches were enabled.
  touchListener_ = addTouchListener(std::move(handlers), swallowTouches_);
}

void Layer::setSwallowsTouches(bool swallow) {
  swallowTouches_ = swallow;
  if (touchListener_) touchListener_->swallowTouches = swallow;
}

void Layer::setKeyboardEnabled(bool enabled) {
  if (keyListener_) {
    keyListener_->enabled = enabled;
    return;
  }
  if (!enabled) return;
  keyListener_ = addKeyListener([this](int keyCode) { onKeyReleased(keyCode); });
}

}  // namespace engine
