#include "engine/core/Input.h"

#include <algorithm>
#include <functional>

#include "engine/core/EraseThenDestroy.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

void collectOwners(Node* node, std::vector<Node*>& out) {
  // Draw order: children below zero, the node, the rest.
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectOwners(children[i], out);
  if (node->listenerCount() > 0) out.push_back(node);
  for (; i < children.size(); ++i) collectOwners(children[i], out);
}

}  // namespace

TouchListener* EventDispatcher::addTouchListener(Node* owner, TouchHandlers handlers, bool swallowTouches) {
  auto listener = std::make_unique<TouchListener>();
  listener->handlers = std::move(handlers);
  listener->swallowTouches = swallowTouches;
  listener->owner_ = owner;
  listener->serial_ = nextSerial_++;
  owner->adjustListenerCount(1);
  touchListeners_.push_back(std::move(listener));
  return touchListeners_.back().get();
}

KeyListener* EventDispatcher::addKeyListener(Node* owner, std::function<void(int)> onReleased) {
  auto listener = std::make_unique<KeyListener>();
  listener->onReleased = std::move(onReleased);
  listener->owner_ = owner;
  listener->serial_ = nextSerial_++;
  owner->adjustListenerCount(1);
  keyListeners_.push_back(std::move(listener));
  return keyListeners_.back().get();
}

// Removal only marks a listener; the lists shrink once no dispatch is walking them.
template <class Listener>
void EventDispatcher::markRemoved(Listener* listener) {
  if (!listener || listener->removed_) return;
  listener->removed_ = true;
  listener->owner_->adjustListenerCount(-1);
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
  markRemoved(listener);
  std::erase(claimed_, listener);
  compact();
}

void EventDispatcher::removeKeyListener(KeyListener* listener) {
  markRemoved(listener);
  compact();
}

void EventDispatcher::removeListenersOf(Node* owner) {
  for (auto& listener : touchListeners_)
    if (listener->owner_ == owner) {
      markRemoved(listener.get());
      std::erase(claimed_, listener.get());
    }
  for (auto& listener : keyListeners_)
    if (listener->owner_ == owner) markRemoved(listener.get());
  compact();
}

void EventDispatcher::queueTouch(TouchPhase phase, Vec2 location) {
  queue_.push_back({false, phase, location, 0});
}

void EventDispatcher::queueKeyReleased(int keyCode) { queue_.push_back({true, TouchPhase::Began, {}, keyCode}); }

void EventDispatcher::deliverQueued(Node* runningScene, bool blocked) {
  std::vector<QueuedEvent> events;
  events.swap(queue_);
  if (blocked || !runningScene) return;
  for (const QueuedEvent& event : events) {
    if (event.isKey)
      dispatchKey(runningScene, event.keyCode);
    else
      dispatchTouch(runningScene, event.phase, event.location);
  }
}

std::vector<Node*> EventDispatcher::ownersTopFirst(Node* scene) const {
  std::vector<Node*> owners;
  collectOwners(scene, owners);
  std::reverse(owners.begin(), owners.end());
  return owners;
}

void EventDispatcher::dispatchTouch(Node* scene, TouchPhase phase, Vec2 location) {
  ++dispatching_;
  if (phase == TouchPhase::Began) {
    if (touchActive_) {
      --dispatching_;
      return;  // one finger at a time
    }
    touchActive_ = true;
    touch_.id_ = nextTouchId_++;
    touch_.start_ = touch_.previous_ = touch_.location_ = location;
    claimed_.clear();
    std::vector<RefPtr<Node>> owners;
    for (Node* owner : ownersTopFirst(scene)) owners.emplace_back(owner);
    // Each owner's listeners in the order they were registered, gathered in
    // one pass: a screen may hold thousands of buttons. Listeners registered
    // from now on wait for the next touch.
    std::vector<TouchListener*> byOwner;
    byOwner.reserve(touchListeners_.size());
    for (auto& listener : touchListeners_)
      if (!listener->removed_) byOwner.push_back(listener.get());
    auto ownerOrder = [](const TouchListener* a, const TouchListener* b) {
      return std::less<const Node*>()(a->owner_, b->owner_);
    };
    std::stable_sort(byOwner.begin(), byOwner.end(), ownerOrder);
    bool swallowed = false;
    for (const RefPtr<Node>& owner : owners) {
      if (!owner->isRunning()) continue;
      TouchListener probe;
      probe.owner_ = owner.get();
      auto [first, last] = std::equal_range(byOwner.begin(), byOwner.end(), &probe, ownerOrder);
      for (auto mine = first; mine != last; ++mine) {
        TouchListener* listener = *mine;
        if (listener->removed_ || !listener->enabled || !listener->handlers.began) continue;
        if (listener->handlers.began(touch_) && !listener->removed_) {
          claimed_.push_back(listener);
          if (listener->swallowTouches) {
            swallowed = true;
            break;
          }
        }
      }
      if (swallowed) break;
    }
  } else if (touchActive_) {
    touch_.previous_ = touch_.location_;
    touch_.location_ = location;
    std::vector<TouchListener*> claimers = claimed_;
    for (TouchListener* listener : claimers) {
      if (listener->removed_ || !listener->owner_->isRunning()) continue;
      auto& handler = phase == TouchPhase::Moved     ? listener->handlers.moved
                      : phase == TouchPhase::Ended   ? listener->handlers.ended
                                                     : listener->handlers.cancelled;
      RefPtr<Node> keepAlive(listener->owner_);
      if (handler) handler(touch_);
    }
    if (phase != TouchPhase::Moved) {
      touchActive_ = false;
      claimed_.clear();
    }
  }
  --dispatching_;
  compact();
}

void EventDispatcher::dispatchKey(Node* scene, int keyCode) {
  ++dispatching_;
  std::vector<RefPtr<Node>> owners;
  for (Node* owner : ownersTopFirst(scene)) owners.emplace_back(owner);
  const std::uint64_t registeredBefore = nextSerial_;
  for (const RefPtr<Node>& owner : owners) {
    if (!owner->isRunning()) continue;
    std::vector<KeyListener*> mine;
    for (auto& listener : keyListeners_)
      if (listener->owner_ == owner.get() && !listener->removed_ && listener->enabled &&
          listener->serial_ < registeredBefore)
        mine.push_back(listener.get());
    for (KeyListener* listener : mine)
      if (!listener->removed_ && listener->onReleased) listener->onReleased(keyCode);
  }
  --dispatching_;
  compact();
}

void EventDispatcher::cancelCurrentTouch() {
  if (!touchActive_) return;
  dispatchTouch(nullptr, TouchPhase::Cancelled, touch_.location_);
}

void EventDispatcher::compact() {
  if (dispatching_ > 0) return;
  eraseThenDestroy(touchListeners_, [](const auto& listener) { return listener->removed_; });
  eraseThenDestroy(keyListeners_, [](const auto& listener) { return listener->removed_; });
}

void EventDispatcher::clear() {
  for (auto& listener : touchListeners_) markRemoved(listener.get());
  for (auto& listener : keyListeners_) markRemoved(listener.get());
  compact();
  queue_.clear();
  claimed_.clear();
  touchActive_ = false;
}

}  // namespace engine
