#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/media/widgets/StatePictures.h"

namespace engine {

// Told which item was pressed. Game handlers also run with a null sender when
// the game calls them itself.
using MenuCallback = std::function<void(Node* sender)>;

// An entry of a button group (Menu). The group decides when it is pressed; the
// item keeps its enabled and selected state and runs the callback.
class MenuItem : public Node {
 public:
  bool init() override { return init(MenuCallback{}); }
  bool init(MenuCallback callback);

  void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
  // A disabled item takes no presses and shows its disabled look.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The finger is on the item (pressed look) or has left it.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }

  // Runs the callback with this item as the sender, when enabled.
  virtual void activate();

 private:
  MenuCallback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An image button: a normal, a pressed (selected) and an optional disabled
// picture, each a frame of the cache or a file. Its content size is the
// normal picture's.
class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(std::string_view normal, std::string_view selected, MenuCallback callback = {}) {
    return engine::create<MenuItemImage>(normal, selected, std::string_view{}, std::move(callback));
  }
  static MenuItemImage* create(std::string_view normal, std::string_view selected, std::string_view disabled,
                               MenuCallback callback = {}) {
    return engine::create<MenuItemImage>(normal, selected, disabled, std::move(callback));
  }
  // Fails when a named picture does not exist.
  bool init(std::string_view normal, std::string_view selected, std::string_view disabled, MenuCallback callback);

  ButtonLook currentLook() const;
  // The name of the picture on show now.
  const std::string& getShownPictureName() const { return pictures_.pictureName(currentLook()); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  using MenuItem::init;
  StatePictures pictures_;
};

}  // namespace engine
