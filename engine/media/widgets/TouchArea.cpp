/*
 * Decides whether a touch lands on a node by testing the node first, then the scroll views around
 * it.
 */
#include "engine/media/widgets/TouchArea.h"

#include "engine/core/Node.h"
#include "engine/media/widgets/ScrollView.h"

namespace engine {

ScrollView* enclosingScrollView(const Node& node) {
  for (Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent())
    if (auto* view = dynamic_cast<ScrollView*>(ancestor)) return view;
  return nullptr;
}

bool isTouchOn(const Node& widget, Vec2 worldPoint) {
  if (!widget.isRunning() || !widget.isVisibleInTree() || !widget.hitTest(worldPoint)) return false;
  // The search restarts from the view just found, so nested views must all contain the point.
  for (const ScrollView* view = enclosingScrollView(widget); view; view = enclosingScrollView(*view))
    if (!view->hitTest(worldPoint)) return false;
  return true;
}

}  // namespace engine
