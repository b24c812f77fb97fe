#include "engine/media/widgets/Menu.h"

#include "engine/media/widgets/TouchArea.h"

namespace engine {

bool Menu::init() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  addTouchListener(touchStepsOf(this), true);
  return true;
}

bool Menu::init(std::initializer_list<MenuItem*> items) {
  if (!init()) return false;
  for (MenuItem* item : items)
    if (item) addChild(item);
  return true;
}

Menu::~Menu() = default;

void Menu::setEnabled(bool enabled) { enabled_ = enabled; }

bool Menu::holdsItem(const MenuItem* item) const { return item && item->getParent() == this; }

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
  const auto& children = getChildren();
  // Top-most first: the last drawn is the one the finger sees.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isEnabled() && isTouchOn(*item, worldPoint)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
  releasePressed();  // one finger at a time: a new touch starts afresh
  if (!enabled_ || !isRunning() || !isVisibleInTree()) return false;
  MenuItem* item = itemAt(touch.getLocation());
  if (!item) return false;
  tracking_ = true;
  pressed_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(Touch& touch) {
  if (!tracking_ || !pressed_) return;
  // The pressed look follows the finger on and off the item the touch began on.
  bool over = holdsItem(pressed_.get()) && pressed_->isEnabled() && isTouchOn(*pressed_, touch.getLocation());
  if (over && !pressed_->isSelected())
    pressed_->selected();
  else if (!over && pressed_->isSelected())
    pressed_->unselected();
}

void Menu::touchEnded(Touch& touch) {
  if (!tracking_) return;
  RefPtr<MenuItem> item = pressed_;
  releasePressed();
  if (!item || !enabled_ || !holdsItem(item.get()) || !item->isEnabled()) return;
  if (!isTouchOn(*item, touch.getLocation())) return;
  RefPtr<Menu> keepAlive(this);
  item->activate();
}

void Menu::touchCancelled(Touch&) { releasePressed(); }

void Menu::releasePressed() {
  tracking_ = false;
  if (pressed_) pressed_->unselected();
  pressed_ = nullptr;
}

void Menu::onExit() {
  // A group leaving the screen lets go of its touch and of the pressed look.
  releasePressed();
  Node::onExit();
}

}  // namespace engine
