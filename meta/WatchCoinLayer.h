#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Label;
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// Offers coins for rewarded videos. It pays nothing itself: when it goes
// after a video it hands over to its opener, told apart by the window type it
// copied when built. The map's heads-up display (window type 0) pays for one
// video; in a level (window type 1) the popup stays for three videos and the
// level then resumes play. No screen opens it yet. It takes no touch beyond
// its buttons and handles no key.
class WatchCoinLayer : public engine::Layer {
 public:
  static constexpr int FromMap = 0;
  static constexpr int FromLevel = 1;
  // In a level the popup closes itself after this many videos.
  static constexpr int LevelVideos = 3;
  // The analytics event of the video: this code and the highest unlocked level.
  static constexpr int VideoEvent = 4;

  static WatchCoinLayer* create() { return engine::create<WatchCoinLayer>(); }
  bool init() override;

  void ToolBuyCallBack(engine::Node* sender);    // watch
  void NextSceneCallBack(engine::Node* sender);  // close
  // The watch button follows a video becoming ready (every 5 s).
  void CheckTheWatchButton(float dt);
  // One answer of the video poll; true ends the poll.
  bool CheckTheRewardNum(int playStatus);
  void BuyOverRemoveItself(engine::Node* node);
  void RemoveItself(engine::Node* node);

  int getWindowType() const { return windowType; }
  int getCoins() const { return coins; }
  int getVideosEnded() const { return videosEnded; }
  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getBoard() const { return board; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::MenuItemImage* getWatchButton() const { return watchButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }

 private:
  int windowType = 0;
  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
  engine::Layer* counterLayer = nullptr;
  engine::Label* coinLabel = nullptr;
  int coins = 0;
  int videosEnded = 0;
  engine::MenuItemImage* watchButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  engine::Menu* buttons = nullptr;
  // Set when the popup starts to go (after a video or by Close): nothing
  // hands over a second time.
  bool leaving = false;
};
