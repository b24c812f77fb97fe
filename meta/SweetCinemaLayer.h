#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace engine {
class Sprite;
}  // namespace engine

// The balloon board of the level map: nine balloons hide five prizes (16
// coins, 6 coins, a lollipop, a rainbow bomb, a reorder). Each watched
// rewarded video pops one balloon of the player's choice, and the prize
// under it is shown and credited at once. A visit allows 2 to 4 videos; once
// they are used up, or when no video is ready, a tip says so, and the next
// video is offered 30 s after the allowance ran out. The board is kept
// between visits; when all five prizes are found a new one is dealt. Opened
// by the map's heads-up display, whose coin counter it refreshes. It swallows
// every touch and handles no key.
class SweetCinemaLayer : public engine::Layer {
 public:
  static constexpr int Cells = 9;
  static constexpr int Prizes = 5;
  // Tags on the popup and on the board.
  static constexpr int OverlayDimTag = 66;
  static constexpr int OverlayTag = 67;
  static constexpr int BoardTag = 222;
  static constexpr int WaitingTag = 333;
  static constexpr int NoAdsTipTag = 555;
  static constexpr int NoVideoOkTag = 556;
  static constexpr int ChooseTag = 666;
  static constexpr int PopTag = 667;
  static constexpr int RefreshTag = 999;
  // A video is offered again this long after the allowance ran out.
  static constexpr std::uint32_t RunOutWaitSeconds = 30;

  // Where cell j (0..8, row by row from the top left) stands on the board.
  static engine::Vec2 CellPosition(int j);

  static SweetCinemaLayer* create() { return engine::create<SweetCinemaLayer>(); }
  bool init() override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // ---- buttons
  // The close buttons and the OK of the no-video overlay.
  void NextSceneCallBack(engine::Node* sender);
  void TipButtonCall(engine::Node* sender);    // rules
  void ToolBuyCallBack(engine::Node* sender);  // watch a video
  // The OK of the prize overlay and the refresh button.
  void GetRewardCallNext(engine::Node* sender);
  // The balloons; they act on touch-ended only.
  void WatchBoardButtonCall(engine::Node* balloon, engine::TouchPhase type);

  // ---- steps (cinema/CinemaOverlays.cpp for the overlays and the video)
  // Builds the board; with a node, that old board goes first.
  void ShowBoardContent(engine::Node* oldBoard);
  void ShowBonusReward();
  void ShowVideoBoard(float dt);
  void ShowRewardResult(engine::Node* prizeButton);
  void ShowFreshBoard(float dt);
  void StartShowVideoAds(float dt);
  // One answer of the video poll; true ends the poll.
  bool CheckTheRewardNum(int playStatus);
  // Removes the node; the board takes the popup with it.
  void RemoveItself(engine::Node* node);

  int getVideoAllowance() const { return videoAllowance; }
  int getVideosThisVisit() const { return videosThisVisit; }
  bool isChoicePending() const { return choicePending == 1; }
  bool isPrizeOnItsWay() const { return prizeOnItsWay; }
  engine::Sprite* getBoard() const { return board; }
  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getNoAdsTip() const { return noAdsTip; }
  engine::Sprite* getRulesPicture() const { return rulesPicture; }
  // The open overlay's picture, or null.
  engine::Node* getOverlay() const;

 private:
  // The dim every overlay lays over the popup (tag 66), with its own
  // swallowing listener.
  void addOverlayDim();
  // The overlay picture at the screen centre (tag 67), popping in from 0.7 when asked.
  engine::Sprite* addOverlay(const char* picture, bool pop);
  // Fades the dim and shrinks the overlay away; they count as closed at once.
  void closeOverlay();
  void showNoAdsTip();
  void removeNoAdsTip();
  bool allPrizesFound() const;
  void popBalloon(engine::Node* balloon, int cell);
  static std::uint32_t now();

  engine::Size visibleSize;
  std::int32_t videosThisVisit = 0;
  std::int32_t openerWindowType = 0;
  std::int32_t choicePending = 0;
  engine::Sprite* noAdsTip = nullptr;
  engine::Sprite* rulesPicture = nullptr;
  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
  std::int32_t videoAllowance = 2;
  // From the pop of a balloon until its prize has been shown and credited:
  // the watched video is spent but its prize not yet paid.
  bool prizeOnItsWay = false;
};
