#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// Offers a lost level one more go for a rewarded video: a watched video
// continues the level with 3 moves; Close, or a video that ends without its
// reward, hands the level to its continue offer for coins. A child of the
// level scene, which it calls back; no screen opens it yet. It swallows no
// touch and handles no key.
class WatchAdLayer : public engine::Layer {
 public:
  static constexpr int ContinueMoves = 3;
  // The analytics event of the video: this code and the level index.
  static constexpr int VideoEvent = 3;

  static WatchAdLayer* create() { return engine::create<WatchAdLayer>(); }
  bool init() override;

  void NextSceneCallBack(engine::Node* sender);   // watch
  void ReturnToolCallBack(engine::Node* sender);  // close
  // One answer of the video poll; true ends the poll.
  bool CheckTheRewardNum(int playStatus);
  void ContinueRemoveItself(engine::Node* node);
  void RemoveItself(engine::Node* node);

  int getFailType() const { return failType; }
  engine::Sprite* getBoard() const { return board; }
  engine::Sprite* getTitle() const { return title; }
  engine::Sprite* getText() const { return text; }
  engine::MenuItemImage* getWatchButton() const { return watchButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }

 private:
  // The popup rises off the screen, then `then` runs. The first way out
  // decides: buttons and the poll do nothing more.
  void leave(void (WatchAdLayer::*then)(engine::Node*));

  int failType = 0;
  engine::Sprite* board = nullptr;
  engine::Sprite* title = nullptr;
  engine::Sprite* text = nullptr;
  engine::Menu* buttons = nullptr;
  engine::MenuItemImage* watchButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  bool leaving = false;
};
