#pragma once

#include <initializer_list>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/media/widgets/MenuItem.h"

namespace engine {

// A button group. One touch listener, at the group's place in the scene graph,
// claims a touch that begins on an enabled, shown item of an enabled group and
// swallows it. The item shows its pressed picture while the finger is on it and
// runs its callback when the finger is lifted over it. Items may be added and
// removed at any time, also from inside a callback.
class Menu : public Node {
 public:
  static Menu* create() { return engine::create<Menu>(); }
  // Null entries are skipped.
  static Menu* create(std::initializer_list<MenuItem*> items) { return engine::create<Menu>(items); }
  bool init() override;
  bool init(std::initializer_list<MenuItem*> items);

  // The group's touch switch: while off no item can be pressed; the items keep their looks.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The item under the finger of the touch the group holds, or null.
  MenuItem* getPressedItem() const { return pressed_.get(); }

  void onExit() override;

 protected:
  ~Menu() override;

 private:
  template <class Owner>
  friend TouchHandlers touchStepsOf(Owner* owner);
  bool touchBegan(Touch& touch);
  void touchMoved(Touch& touch);
  void touchEnded(Touch& touch);
  void touchCancelled(Touch& touch);
  // The top-most pressable item at the point, or null.
  MenuItem* itemAt(Vec2 worldPoint) const;
  bool holdsItem(const MenuItem* item) const;
  void releasePressed();

  bool enabled_ = true;
  bool tracking_ = false;
  RefPtr<MenuItem> pressed_;  // the item the touch began on
};

}  // namespace engine
