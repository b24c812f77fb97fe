#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// Key codes the game handles.
namespace KeyCode {
inline constexpr int Back = 6;
}

// One finger on the screen, in design points.
class Touch {
 public:
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  int getId() const { return id_; }

 private:
  friend class EventDispatcher;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
  int id_ = 0;
};

struct TouchHandlers {
  // Answer true to claim the touch: moved, ended and cancelled then come here.
  std::function<bool(Touch&)> began;
  std::function<void(Touch&)> moved;
  std::function<void(Touch&)> ended;
  // The touch was taken away with the finger still down (a scene change
  // starts): the claim is over, but the finger was never lifted, so this
  // never falls back on ended.
  std::function<void(Touch&)> cancelled;
};

class TouchListener {
 public:
  TouchHandlers handlers;
  // A swallowing claim keeps the touch from every listener after this one.
  bool swallowTouches = false;
  bool enabled = true;
  Node* owner() const { return owner_; }

 private:
  friend class EventDispatcher;
  Node* owner_ = nullptr;
  TouchListener* next_ = nullptr;  // the owner's next touch listener
  bool removed_ = false;
  std::uint64_t serial_ = 0;  // order of registration
};

class KeyListener {
 public:
  std::function<void(int keyCode)> onReleased;
  bool enabled = true;
  Node* owner() const { return owner_; }

 private:
  friend class EventDispatcher;
  Node* owner_ = nullptr;
  KeyListener* next_ = nullptr;  // the owner's next key listener
  bool removed_ = false;
  std::uint64_t serial_ = 0;  // order of registration
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers input to listeners of the running scene, one finger at a time.
// Listeners are asked in scene-graph order with the node drawn on top first.
// A key release reaches every key listener; none consumes it. A listener
// registered while an event is delivered waits for the next event.
class EventDispatcher {
 public:
  TouchListener* addTouchListener(Node* owner, TouchHandlers handlers, bool swallowTouches);
  KeyListener* addKeyListener(Node* owner, std::function<void(int)> onReleased);
  void removeTouchListener(TouchListener* listener);
  void removeKeyListener(KeyListener* listener);
  void removeListenersOf(Node* owner);

  // Backends queue input; the director delivers it at the start of a frame.
  void queueTouch(TouchPhase phase, Vec2 location);
  void queueKeyReleased(int keyCode);
  void deliverQueued(Node* runningScene, bool blocked);
  // Ends the current touch for whoever claimed it (a scene change is starting).
  void cancelCurrentTouch();
  bool hasQueuedInput() const { return !queue_.empty(); }

  void clear();

 private:
  struct QueuedEvent {
    bool isKey;
    TouchPhase phase;
    Vec2 location;
    int keyCode;
  };
  void dispatchTouch(Node* scene, TouchPhase phase, Vec2 location);
  void dispatchKey(Node* scene, int keyCode);
  std::vector<Node*> ownersTopFirst(Node* scene) const;
  // Each node holds its own listeners, one chain per kind in the order of
  // registration, so a screen of thousands of listening buttons finds a
  // node's listeners without a lookup. Removal only marks a listener; the
  // chains shrink once no dispatch is walking them.
  template <class Listener>
  static Listener*& chainOf(Node* owner);
  template <class Listener>
  Listener* add(Node* owner, Listener* listener);
  template <class Listener>
  static bool takeOff(Listener* listener);
  template <class Listener>
  void markRemoved(Listener* listener);
  template <class Listener>
  bool isLive(const Listener& listener) const {
    return !listener.removed_ && listener.serial_ >= firstLiveSerial_;
  }
  void noteUntidy(Node* owner);
  template <class Listener>
  static void detachChain(Listener*& chain, std::vector<Listener*>& out);
  template <class Listener>
  static void detachRemoved(Listener*& chain, std::vector<Listener*>& out);
  template <class Listener>
  static void deleteChain(Listener*& chain);
  template <class Listener>
  static void destroyAll(std::vector<Listener*>& listeners);
  void compact();

  std::vector<Node*> untidy_;  // nodes whose chains hold removed listeners
  // Listeners of nodes destroyed during a dispatch, freed once it is over.
  std::vector<TouchListener*> retiredTouch_;
  std::vector<KeyListener*> retiredKey_;
  std::vector<QueuedEvent> queue_;
  std::vector<TouchListener*> claimed_;
  bool touchActive_ = false;
  Touch touch_;
  int nextTouchId_ = 0;
  int dispatching_ = 0;
  std::uint64_t nextSerial_ = 1;
  // Listeners registered before the last clear are gone, wherever their nodes are.
  std::uint64_t firstLiveSerial_ = 1;
};

}  // namespace engine
