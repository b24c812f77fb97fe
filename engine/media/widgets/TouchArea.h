#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Input.h"

namespace engine {

class Node;
class ScrollView;

// Whether a touch at a world point lands on a widget: the widget is running and
// shown, the point falls on its transformed content rectangle (so a widget
// scaled to 0 is never hit), and no scroll view around it clips the point away.
bool isTouchOn(const Node& widget, Vec2 worldPoint);

// Listener steps that go to the owner's touchBegan, touchMoved, touchEnded
// and touchCancelled (which may be private to a friend of this function).
template <class Owner>
TouchHandlers touchStepsOf(Owner* owner) {
  TouchHandlers handlers;
  handlers.began = [owner](Touch& touch) { return owner->touchBegan(touch); };
  handlers.moved = [owner](Touch& touch) { owner->touchMoved(touch); };
  handlers.ended = [owner](Touch& touch) { owner->touchEnded(touch); };
  handlers.cancelled = [owner](Touch& touch) { owner->touchCancelled(touch); };
  return handlers;
}

// The nearest scroll view among the node's ancestors, or null.
ScrollView* enclosingScrollView(const Node& node);

}  // namespace engine
