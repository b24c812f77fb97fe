#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/media/LayerColor.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// What every account popup shows: the title screen dimmed (black at 140), a
// board at (w / 2, h / 2 + 100) that pops in, a button group on the board at
// (0, 0) holding the close button, one message picture at a time on the
// board, and the shrink-out that ends with the board and the popup removed.
// Everything else is the board's child.
class AccountBoardLayer : public engine::LayerColor {
 public:
  // How a popup shows its message pictures: grown from startScale to 1, held,
  // then removed; raised above the board's centre by `raise`.
  struct TipStyle {
    float startScale;
    float growSeconds;
    float showSeconds;
    float raise;
  };

  // The close button, and the popup's own ways of closing (sender null).
  virtual void CloseCallBack(engine::Node* sender) = 0;
  // Shows the picture on the board, replacing the one on show.
  void TipShowOnBoard(std::string_view picture);
  // Removes the message picture on show, whatever node it is given.
  void TipRemoveItself(engine::Node* node);
  // The end of the closing: removes the node (the board), then the popup.
  virtual void RemoveItself(engine::Node* node);
  void SingleRemoveItself(engine::Node* node);

  engine::Sprite* getBoard() const { return boardSprite; }
  engine::Menu* getButtonMenu() const { return buttonMenu; }
  engine::Sprite* getTip() const { return tipSprite; }

 protected:
  // The dim, the board (tag -1 for none) popping in, and the group with the close button.
  bool initBoard(std::string_view boardPicture, TipStyle tip, int boardTag = -1);
  // An image button in the group at a board position.
  engine::MenuItemImage* addButton(std::string_view normal, std::string_view pressed, engine::Vec2 position,
                                   std::function<void(engine::Node*)> onRelease);
  // The popup's own listener, under everything on the board: it claims and
  // swallows every touch that nothing above it claimed, after onTouch.
  void holdEveryTouch(std::function<void()> onTouch = {});
  // Runs on the board: the pause (none when 0), 1.11 in 0.16 s, 0.6 in 0.15 s, then RemoveItself.
  void shrinkBoardAway(float pause);
  // Forgets a node the popup points at once it has left the tree; the board
  // takes everything on it along.
  virtual void forget(engine::Node* removed);
  engine::Vec2 boardCentre() const;

  engine::Size visibleSize;
  engine::Sprite* boardSprite = nullptr;
  engine::Menu* buttonMenu = nullptr;
  engine::Sprite* tipSprite = nullptr;

 private:
  TipStyle tipStyle_{};
};
