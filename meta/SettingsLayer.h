#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The language chooser: five language buttons on a board, the chosen one
// marked. A language button stores its language and sends the popup away;
// Close does too, choosing the first language when none was chosen yet. On
// leaving it enables its opener's button group of tag 7 again. It takes no
// touches beyond its buttons and handles no key.
class SettingsLayer : public engine::Layer {
 public:
  static constexpr int Languages = 5;
  // The opener's button group that the popup gives back.
  static constexpr int OpenerGroupTag = 7;

  // Where the button of a language 0..4 stands on the board.
  static engine::Vec2 ButtonPosition(int language);

  static SettingsLayer* create() { return engine::create<SettingsLayer>(); }
  bool init() override;

  void ReturnToolCallBack(engine::Node* sender);  // a language button
  void CloseCallBack(engine::Node* sender);
  void RemoveItself(engine::Node* node);

  int getLanguageAtOpening() const { return languageAtOpening; }
  engine::Sprite* getBoard() const { return board; }
  engine::Sprite* getMarker() const { return marker; }
  engine::Menu* getButtonGroup() const { return buttonGroup; }
  engine::MenuItemImage* getLanguageButton(int language) const;
  engine::MenuItemImage* getCloseButton() const { return closeButton; }

 private:
  void markLanguage(int language);
  // Waits `wait` seconds, rises off the screen and goes.
  void leave(float wait);

  engine::Sprite* board = nullptr;
  int languageAtOpening = -1;
  engine::Sprite* marker = nullptr;
  engine::Menu* buttonGroup = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
};
