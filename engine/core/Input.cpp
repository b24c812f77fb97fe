/*
 * Queues touches and key releases, then delivers them to listeners held in per-node chains, asking
 * the topmost node first. A listener is removed in two stages: it is marked at once, but unhooked
 * and deleted only when dispatching_ is back to zero, so a handler may remove listeners, even its
 * own, in the middle of a walk. Rising serial numbers tell which listeners an event may reach:
 * those registered before the last clear, or after a touch began or a key dispatch started, are
 * passed over.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Relies on the children being sorted by local z order, as the first loop stops at the first child
// that is not below zero. With children at -1, 0 and 2 the result is -1, the node, 0, 2, which
// ownersTopFirst turns round to 2, 0, the node, -1.
void collectOwners(Node* node, std::vector<Node*>& out) {
  // Draw order: children below zero, the node, the rest.
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectOwners(children[i], out);
  if (node->listenerCount() > 0) out.push_back(node);
  for (; i < children.size(); ++i) collectOwners(children[i], out);
}

}  // namespace

template <>
TouchListener*& EventDispatcher::chainOf<TouchListener>(Node* owner) {
  return owner->touchListeners_;
}

template <>
KeyListener*& EventDispatcher::chainOf<KeyListener>(Node* owner) {
  return owner->keyListeners_;
}

// New listeners go at the tail, so serials rise along each chain and a dispatch can stop at the
// first one that is too new.
template <class Listener>
Listener* EventDispatcher::add(Node* owner, Listener* listener) {
  listener->owner_ = owner;
  listener->serial_ = nextSerial_++;
  ++owner->listenerCount_;
  // A node holds few listeners of its own: the walk to the end is short.
  Listener** end = &chainOf<Listener>(owner);
  while (*end) end = &(*end)->next_;
  *end = listener;
  return listener;
}

TouchListener* EventDispatcher::addTouchListener(Node* owner, TouchHandlers handlers, bool swallowTouches) {
  auto* listener = new TouchListener();
  listener->handlers = std::move(handlers);
  listener->swallowTouches = swallowTouches;
  return add(owner, listener);
}

KeyListener* EventDispatcher::addKeyListener(Node* owner, std::function<void(int)> onReleased) {
  auto* listener = new KeyListener();
  listener->onReleased = std::move(onReleased);
  return add(owner, listener);
}

// Marks a listener removed; false when it already was.
template <class Listener>
bool EventDispatcher::takeOff(Listener* listener) {
  if (!listener || listener->removed_) return false;
  listener->removed_ = true;
  // The count falls when the listener is marked, not when it is deleted, so collectOwners already
  // passes over a node whose listeners are all marked. The early return above keeps it from
  // falling twice.
  --listener->owner_->listenerCount_;
  return true;
}

template <class Listener>
void EventDispatcher::markRemoved(Listener* listener) {
  if (takeOff(listener)) noteUntidy(listener->owner_);
}

// The flag keeps a node in untidy_ at most once, however many of its listeners go before the next
// compact.
void EventDispatcher::noteUntidy(Node* owner) {
  if (owner->listenersUntidy_) return;
  owner->listenersUntidy_ = true;
  untidy_.push_back(owner);
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
  markRemoved(listener);
  // The claim has to go before compact runs, which may free the listener while claimed_ still
  // points at it.
  std::erase(claimed_, listener);
  compact();
}

void EventDispatcher::removeKeyListener(KeyListener* listener) {
  markRemoved(listener);
  compact();
}

// Unhooks a node's whole chain and hands its listeners to `out`.
template <class Listener>
void EventDispatcher::detachChain(Listener*& chain, std::vector<Listener*>& out) {
  for (Listener* listener = std::exchange(chain, nullptr); listener;
       listener = std::exchange(listener->next_, nullptr))
    out.push_back(listener);
}

// Unhooks the removed listeners of a chain and hands them to `out`.
template <class Listener>
void EventDispatcher::detachRemoved(Listener*& chain, std::vector<Listener*>& out) {
  // Here link is the address of the pointer that leads to the current listener, so the head of the
  // chain and a later entry are unhooked in the same way.
  Listener** link = &chain;
  while (Listener* listener = *link) {
    if (listener->removed_) {
      *link = std::exchange(listener->next_, nullptr);
      out.push_back(listener);
    } else {
      link = &listener->next_;
    }
  }
}

template <class Listener>
void EventDispatcher::deleteChain(Listener*& chain) {
  // The chain is emptied before the first delete, and each successor is read before its listener
  // goes.
  for (Listener* listener = std::exchange(chain, nullptr); listener;) delete std::exchange(listener, listener->next_);
}

template <class Listener>
void EventDispatcher::destroyAll(std::vector<Listener*>& listeners) {
  for (Listener* listener : listeners) delete listener;
}

// Leaves neither untidy_ nor claimed_ pointing at this node or its listeners, since the node may
// be about to go.
void EventDispatcher::removeListenersOf(Node* owner) {
  for (TouchListener* listener = owner->touchListeners_; listener; listener = listener->next_)
    if (takeOff(listener)) std::erase(claimed_, listener);
  for (KeyListener* listener = owner->keyListeners_; listener; listener = listener->next_) takeOff(listener);
  if (std::exchange(owner->listenersUntidy_, false)) std::erase(untidy_, owner);
  // A dispatch may still be holding a listener of this node: they go once it is over.
  if (dispatching_ > 0) {
    detachChain(owner->touchListeners_, retiredTouch_);
    detachChain(owner->keyListeners_, retiredKey_);
  } else {
    deleteChain(owner->touchListeners_);
    deleteChain(owner->keyListeners_);
  }
}

void EventDispatcher::queueTouch(TouchPhase phase, Vec2 location) {
  queue_.push_back({false, phase, location, 0});
}

void EventDispatcher::queueKeyReleased(int keyCode) { queue_.push_back({true, TouchPhase::Began, {}, keyCode}); }

void EventDispatcher::deliverQueued(Node* runningScene, bool blocked) {
  std::vector<QueuedEvent> events;
  // Swapping the queue out first makes input queued by a handler wait for the next delivery and
  // keeps the walked list unchanged. Blocked input is dropped, not kept for later.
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

// Began chooses the claimers, and the later phases go to them alone. Ended and Cancelled close the
// touch; a later phase with no active touch reaches nobody.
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
    // The owners are held by reference because a handler may release a node that the walk has yet
    // to reach.
    std::vector<RefPtr<Node>> owners;
    for (Node* owner : ownersTopFirst(scene)) owners.emplace_back(owner);
    // Listeners registered from now on wait for the next touch; nothing is
    // unlisted while a dispatch runs, so an owner's list stays put.
    const std::uint64_t registeredBefore = nextSerial_;
    bool swallowed = false;
    for (const RefPtr<Node>& owner : owners) {
      if (!owner->isRunning()) continue;
      for (TouchListener* listener = owner->touchListeners_; listener && listener->serial_ < registeredBefore;
           listener = listener->next_) {
        if (!isLive(*listener) || !listener->enabled || !listener->handlers.began) continue;
        // A handler may remove its own listener while it answers. Its claim is then not recorded,
        // and the touch goes on to the next listener even if this one swallows.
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
    // A move from (10, 5) to (13, 9) keeps (10, 5) as the previous location, so getDelta gives (3,
    // 4).
    touch_.previous_ = touch_.location_;
    touch_.location_ = location;
    // Walks a copy, because a handler that removes a listener erases it from claimed_. The
    // listeners in the copy stay allocated until the dispatch is over.
    std::vector<TouchListener*> claimers = claimed_;
    for (TouchListener* listener : claimers) {
      // The live check must come first: a listener retired with its node keeps an owner_ pointer
      // that may lead nowhere.
      if (!isLive(*listener) || !listener->owner_->isRunning()) continue;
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
    for (KeyListener* listener = owner->keyListeners_; listener && listener->serial_ < registeredBefore;
         listener = listener->next_)
      if (isLive(*listener) && listener->enabled && listener->onReleased) listener->onReleased(keyCode);
  }
  --dispatching_;
  compact();
}

// The scene may be null here because only Began reads it. Passing the last location again gives
// the cancelled handlers a delta of zero.
void EventDispatcher::cancelCurrentTouch() {
  if (!touchActive_) return;
  dispatchTouch(nullptr, TouchPhase::Cancelled, touch_.location_);
}

void EventDispatcher::compact() {
  // A nested call leaves the work to the outermost dispatch, which comes here after its own count
  // has dropped to zero.
  if (dispatching_ > 0) return;
  // Destroying a listener may release a callback that holds the last reference
  // to a node, whose destructor comes back here: every chain is whole first.
  std::vector<TouchListener*> goneTouch;
  std::vector<KeyListener*> goneKey;
  goneTouch.swap(retiredTouch_);
  goneKey.swap(retiredKey_);
  std::vector<Node*> owners;
  owners.swap(untidy_);
  for (Node* owner : owners) {
    // The list was swapped out, so the flag must be reset with it; otherwise noteUntidy would
    // refuse this node from then on.
    owner->listenersUntidy_ = false;
    detachRemoved(owner->touchListeners_, goneTouch);
    detachRemoved(owner->keyListeners_, goneKey);
  }
  destroyAll(goneTouch);
  destroyAll(goneKey);
}

// If nextSerial_ is 8, the listeners numbered 1 to 7 stop passing isLive, while the next one added
// gets 8 and passes.
void EventDispatcher::clear() {
  // The listeners stay with their nodes, which free them; none of them hears anything again.
  firstLiveSerial_ = nextSerial_;
  compact();
  queue_.clear();
  claimed_.clear();
  touchActive_ = false;
}

}  // namespace engine
