#pragma once

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace engine {

// Draws its children only where its stencil draws (or, inverted, only where it
// does not). The stencil is a node of its own, not a child: it is drawn in the
// clipping node's space, is never visible itself, and enters, exits and is
// cleaned up together with the clipping node. Without a stencil the children
// are drawn unclipped.
class ClippingNode : public Node {
 public:
  static ClippingNode* create() { return engine::create<ClippingNode>(); }
  static ClippingNode* create(Node* stencil) { return engine::create<ClippingNode>(stencil); }

  bool init() override { return true; }
  bool init(Node* stencil);

  Node* getStencil() const { return stencil_.get(); }
  void setStencil(Node* stencil);
  // Shows the children where the stencil is not.
  void setInverted(bool inverted) { settings_.inverted = inverted; }
  bool isInverted() const { return settings_.inverted; }
  // See ClipSettings: a stencil pixel counts when its alpha is above the
  // threshold; 1 (the default) counts the whole shape of every stencil draw.
  void setAlphaThreshold(float threshold) { settings_.alphaThreshold = threshold; }
  float getAlphaThreshold() const { return settings_.alphaThreshold; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const DrawState& parent) override;

 protected:
  ~ClippingNode() override;
  void cleanupOwn() override;

 private:
  RefPtr<Node> stencil_;
  ClipSettings settings_;
};

}  // namespace engine
