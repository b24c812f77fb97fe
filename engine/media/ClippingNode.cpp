#include "engine/media/ClippingNode.h"

namespace engine {

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_.get()) return;
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanupOwn() {
  Node::cleanupOwn();
  if (stencil_) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  DrawState mine = displayedState(parent);
  if (!stencil_ || !renderer.beginClip(settings_)) {
    drawSubtree(renderer, mine);
    return;
  }
  // The stencil takes the clipping node's place but none of its opacity or
  // colour: how it shapes the mask must not change while the content fades.
  DrawState forStencil;
  forStencil.transform = mine.transform;
  stencil_->visit(renderer, forStencil);
  renderer.beginClipContent();
  drawSubtree(renderer, mine);
  renderer.endClip();
}

}  // namespace engine
