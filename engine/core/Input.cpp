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
  auto& mine = byOwner_[owner].touch;
  mine.push_back(std::move(listener));
  return mine.back().get();
}

KeyListener* EventDispatcher::addKeyListener(Node* owner, std::function<void(int)> onReleased) {
  auto listener = std::make_unique<KeyListener>();
  listener->onReleased = std::move(onReleased);
  listener->owner_ = owner;
  listener->serial_ = nextSerial_++;
  owner->adjustListenerCount(1);
  auto& mine = byOwner_[owner].key;
  mine.push_back(std::move(listener));
  return mine.back().get();
}

EventDispatcher::OwnListeners* EventDispatcher::listenersOf(const Node* owner) {
  auto it = byOwner_.find(owner);
  return it == byOwner_.end() ? nullptr : &it->second;
}

// Marks a listener removed; false when it already was.
template <class Listener>
bool EventDispatcher::takeOff(Listener* listener) {
  if (!listener || listener->removed_) return false;
  listener->removed_ = true;
  listener->owner_->adjustListenerCount(-1);
  return true;
}

// Removal only marks a listener; its owner's lists shrink once no dispatch is walking them.
template <class Listener>
void EventDispatcher::markRemoved(Listener* listener) {
  if (takeOff(listener)) noteUntidy(listener->owner_);
}

void EventDispatcher::noteUntidy(const Node* owner) {
  OwnListeners* own = listenersOf(owner);
  if (own && !own->untidy) {
    own->untidy = true;
    untidy_.push_back(owner);
  }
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
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  OwnListeners& own = it->second;
  for (auto& listener : own.touch)
    if (takeOff(listener.get())) std::erase(claimed_, listener.get());
  for (auto& listener : own.key) takeOff(listener.get());
  if (dispatching_ > 0) {
    noteUntidy(owner);
    return;
  }
  // The owner's lists are destroyed once the map no longer holds them.
  auto gone = byOwner_.extract(it);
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
    // Listeners registered from now on wait for the next touch; nothing is
    // unlisted while a dispatch runs, so an owner's list stays put.
    const std::uint64_t registeredBefore = nextSerial_;
    bool swallowed = false;
    for (const RefPtr<Node>& owner : owners) {
      OwnListeners* own = owner->isRunning() ? listenersOf(owner.get()) : nullptr;
      if (!own) continue;
      for (std::size_t i = 0; i < own->touch.size() && own->touch[i]->serial_ < registeredBefore; ++i) {
        TouchListener* listener = own->touch[i].get();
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
    OwnListeners* own = owner->isRunning() ? listenersOf(owner.get()) : nullptr;
    if (!own) continue;
    for (std::size_t i = 0; i < own->key.size() && own->key[i]->serial_ < registeredBefore; ++i) {
      KeyListener* listener = own->key[i].get();
      if (!listener->removed_ && listener->enabled && listener->onReleased) listener->onReleased(keyCode);
    }
  }
  --dispatching_;
  compact();
}

void EventDispatcher::cancelCurrentTouch() {
  if (!touchActive_) return;
  dispatchTouch(nullptr, TouchPhase::Cancelled, touch_.location_);
}

void EventDispatcher::compact() {
  if (dispatching_ > 0 || untidy_.empty()) return;
  // Destroying a listener may release a callback that holds the last reference
  // to a node, whose destructor comes back here: every list is whole first.
  std::vector<std::unique_ptr<TouchListener>> goneTouch;
  std::vector<std::unique_ptr<KeyListener>> goneKey;
  std::vector<const Node*> owners;
  owners.swap(untidy_);
  auto removed = [](const auto& listener) { return listener->removed_; };
  for (const Node* owner : owners) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) continue;
    OwnListeners& own = it->second;
    own.untidy = false;
    moveOutIf(own.touch, removed, goneTouch);
    moveOutIf(own.key, removed, goneKey);
    if (own.touch.empty() && own.key.empty()) byOwner_.erase(it);
  }
}

void EventDispatcher::clear() {
  for (auto& [owner, own] : byOwner_) {
    for (auto& listener : own.touch) markRemoved(listener.get());
    for (auto& listener : own.key) markRemoved(listener.get());
  }
  compact();
  queue_.clear();
  claimed_.clear();
  touchActive_ = false;
}

}  // namespace engine
