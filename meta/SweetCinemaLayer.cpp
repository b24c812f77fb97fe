/*
 * Draws the balloon board from the stored cell data and decides what a tap on it may do. A tap
 * normally leads to the video offer; when choicePending is 1, the next tap on an unpopped balloon
 * pops it instead and its prize grows in its place. choicePending and prizeOnItsWay together keep
 * the popup open until a watched video has been paid out. The tip and the rules picture are
 * children of the board, so their pointers must be cleared whenever the board is replaced.
 */
#include "meta/SweetCinemaLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"
#include "meta/cinema/CinemaParts.h"
#include "popups/PopupParts.h"

namespace {

constexpr const char* kBalloon = "Cinema/SweetCinema_Ballon.png";
constexpr int kCellZ = 2;
constexpr float kOpeningOffer = 0.3f;

// The tilt of an unpopped balloon by a draw of rand() mod 5.
float tiltOf(int draw) {
  switch (draw) {
    case 0: return 30;
    case 1: return -30;
    default: return 0;
  }
}

}  // namespace

engine::Vec2 SweetCinemaLayer::CellPosition(int j) {
  // Three columns and three rows, 125 apart: cell 5 is column 2 of row 1 and stands at (365, 335).
  return {static_cast<float>(115 + 125 * (j % 3)), static_cast<float>(460 - 125 * (j / 3))};
}

std::uint32_t SweetCinemaLayer::now() { return static_cast<std::uint32_t>(engine::unixTime()); }

bool SweetCinemaLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  visibleSize = engine::Director::instance().getVisibleSize();
  openerWindowType = GlobalData::instance().getWindowType();
  // The remainder is 0, 1 or 2, which gives an allowance of 2 to 4 videos.
  videoAllowance = 2 + engine::rand() % 3;
  dim = addPopupSprite(this, "QX_Win_Black.png", {visibleSize.width / 2, visibleSize.height / 2}, -3);
  ShowBoardContent(nullptr);
  // Without a board there is nothing to show, so creation fails before any touch handling or timer
  // is set up.
  if (!board) return false;
  setSwallowsTouches(true);
  setTouchEnabled(true);
  // While this step is pending, WatchBoardButtonCall ignores taps, so the offer cannot open twice.
  scheduleOnce("ShowVideoBoard", [this](float dt) { ShowVideoBoard(dt); }, kOpeningOffer);
  return true;
}

void SweetCinemaLayer::ShowBoardContent(engine::Node* oldBoard) {
  // The tip hangs on the old board, so it is removed and its pointer cleared before that board
  // goes.
  removeNoAdsTip();
  if (oldBoard) oldBoard->removeFromParent();
  rulesPicture = nullptr;
  board = engine::Sprite::create("Cinema/SweetCinema_Board.png");
  if (!board) {
    // A new board that cannot be drawn leaves nothing to play on.
    if (oldBoard) removeFromParent();
    return;
  }
  board->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 50);
  addChild(board, 0, BoardTag);
  const engine::Size size = board->getContentSize();
  if (oldBoard) cinema_parts::addAnimation(board, "Animation4", {size.width / 2, size.height / 2}, 3);
  if (PlatformBridge::GetVideoADStatus() == 0) showNoAdsTip();

  // A newly dealt board starts the count again, but against the same videoAllowance, which is
  // drawn only in init.
  videosThisVisit = 0;
  board->setScale(0.7f);
  popup_parts::scaleThrough(board, {{1.1f, 0.17f}, {1, 0.12f}});
  // Both states belong to a balloon of the previous board and would block or misdirect taps on
  // this one.
  choicePending = 0;
  prizeOnItsWay = false;
  ShowBonusReward();

  engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
  engine::MenuItemImage* rules = engine::MenuItemImage::create(
      "Safe/RuleDisplay_Btn_0.png", "Safe/RuleDisplay_Btn_1.png", [this](engine::Node* sender) { TipButtonCall(sender); });
  if (close) close->setPosition(size.width - 25, size.height - 100);
  if (rules) {
    rules->setScale(1.1f);
    rules->setPosition(40, size.height - 120);
  }
  if (engine::Menu* buttons = engine::Menu::create({close, rules})) {
    buttons->setPosition(0, 0);
    board->addChild(buttons, 1);
  }
}

// For cell j, value 0 of the stored data is the prize, with 0 for an empty cell, and value 1 is 1
// once the balloon is popped. Popped cells show what was under them, so a board left half played
// looks the same on the next visit.
void SweetCinemaLayer::ShowBonusReward() {
  const GlobalData& data = GlobalData::instance();
  for (int j = 0; j < Cells; ++j) {
    const int prize = data.getCinemaData(j, 0);
    const bool popped = data.getCinemaData(j, 1) == 1;
    const Text64 picture = popped ? cinema_parts::prizePicture(prize) : format64("%s", kBalloon);
    engine::Button* cell = engine::Button::create(picture, picture);
    if (!cell) continue;
    cell->setPosition(CellPosition(j));
    board->addChild(cell, kCellZ, j);
    // Popped cells listen too: a tap on one can still bring up the video offer, but it cannot be
    // chosen for popping.
    cell->addTouchEventListener([this](engine::Node* sender, engine::TouchPhase type) { WatchBoardButtonCall(sender, type); });
    if (popped) {
      if (prize > 0) cell->setScale(0.6f);
      continue;
    }
    const float tilt = tiltOf(engine::rand() % 5);
    cell->setRotation(tilt);
    const engine::Size size = cell->getContentSize();
    if (engine::Sprite* query = addPopupSprite(cell, "Cinema/SweetCinema_Ballon_Query.png",
                                               {size.width / 2, size.height / 2}, 1))
      query->setRotation(-tilt);
  }
}

void SweetCinemaLayer::WatchBoardButtonCall(engine::Node* balloon, engine::TouchPhase type) {
  if (type != engine::TouchPhase::Ended || !balloon) return;
  // Taps are dropped while an offer is about to open, a video's answer is awaited, a pop animation
  // is playing or a prize is still coming.
  if (isScheduled("ShowVideoBoard") || isScheduled("CheckTheRewardNum") || board->getChildByTag(PopTag) ||
      prizeOnItsWay)
    return;
  const int cell = balloon->getTag();
  GlobalData& data = GlobalData::instance();
  if (choicePending == 1) {
    // A tap on an already popped cell does not use up the choice.
    if (data.getCinemaData(cell, 1) != 1) popBalloon(balloon, cell);
    return;
  }
  // With an allowance of 3, taps lead to an offer while 0, 1 or 2 videos are counted.
  if (videosThisVisit < videoAllowance) {
    if (PlatformBridge::GetVideoADStatus() == 1) {
      ShowVideoBoard(0);
      removeNoAdsTip();
    } else {
      showNoAdsTip();
    }
    return;
  }
  // The time is stored only when the tip first appears, so repeated taps do not push the next
  // offer further away.
  if (!noAdsTip) {
    showNoAdsTip();
    data.setCinemaOverTime(now());
  }
}

void SweetCinemaLayer::popBalloon(engine::Node* balloon, int cell) {
  board->removeChildByTag(ChooseTag);
  const engine::Vec2 at = balloon->getPosition();
  cinema_parts::addAnimation(board, "Animation2", at + engine::Vec2(20, 0), 3, PopTag);
  balloon->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.3f), engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));

  const int prize = GlobalData::instance().getCinemaData(cell, 0);
  const Text64 picture = cinema_parts::prizePicture(prize);
  if (engine::Button* shown = engine::Button::create(picture, picture)) {
    shown->setPosition(at);
    // Starts at nothing, so the prize stays invisible until the balloon is gone.
    shown->setScale(0);
    shown->setTouchEnabled(false);
    board->addChild(shown, kCellZ, cell);
    shown->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7f), engine::ScaleTo::create(0.3f, prize > 0 ? 0.55f : 1),
        engine::CallFuncN::create([this](engine::Node* node) { ShowRewardResult(node); })));
    // Set only when an animation will end in ShowRewardResult; otherwise taps and closing would
    // stay blocked with nothing on its way.
    prizeOnItsWay = true;
  }
  choicePending = 0;
}

void SweetCinemaLayer::showNoAdsTip() {
  // One tip at a time; WatchBoardButtonCall also reads noAdsTip to tell whether the player has
  // been told.
  if (noAdsTip || !board) return;
  noAdsTip = addPopupSprite(board, "Cinema/SweetCinema_Tip_No_ads.png", {board->getContentSize().width / 2, 80}, 1);
  if (noAdsTip) noAdsTip->setTag(NoAdsTipTag);
}

void SweetCinemaLayer::removeNoAdsTip() {
  if (noAdsTip) noAdsTip->removeFromParent();
  noAdsTip = nullptr;
}

bool SweetCinemaLayer::allPrizesFound() const {
  const GlobalData& data = GlobalData::instance();
  for (int j = 0; j < Cells; ++j)
    if (data.getCinemaData(j, 0) > 0 && data.getCinemaData(j, 1) != 1) return false;
  return true;
}

void SweetCinemaLayer::TipButtonCall(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (rulesPicture) {
    rulesPicture->removeFromParent();
    rulesPicture = nullptr;
    return;
  }
  // Without a sender the rules open where the rules button stands on the board.
  const engine::Vec2 button = sender ? sender->getPosition() : engine::Vec2(40, board->getContentSize().height - 120);
  rulesPicture = addPopupSprite(board, "Cinema/SweetCinema_Rule.png", button - engine::Vec2(0, 20), 3);
  if (!rulesPicture) return;
  // Anchored near its top left corner, the picture hangs down and to the right from the button.
  rulesPicture->setAnchorPoint({0.1f, 1});
  // The next touch anywhere takes the rules away and goes no further.
  engine::TouchHandlers handlers;
  handlers.began = [](engine::Touch&) { return true; };
  handlers.ended = [this](engine::Touch&) {
    // The rules may have been closed another way between touch and release.
    if (!rulesPicture) return;
    rulesPicture->removeFromParent();
    rulesPicture = nullptr;
  };
  rulesPicture->addTouchListener(std::move(handlers), true);
}

void SweetCinemaLayer::NextSceneCallBack(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // An open overlay is closed first, and the board stays. Only the OK of the no-video overlay goes
  // on to close the whole popup.
  if (getChildByTag(OverlayDimTag)) {
    closeOverlay();
    if (!sender || sender->getTag() != NoVideoOkTag) return;
  }
  // A watched video's balloon is still to be chosen, or its prize still to be paid.
  if (choicePending == 1 || prizeOnItsWay) return;
  // Pending steps are cancelled so that neither opens on a board that is shrinking away.
  unschedule("ShowVideoBoard");
  unschedule("ShowFreshBoard");
  if (dim) dim->runAction(engine::FadeTo::create(0.08f, 0));
  popup_parts::scaleThrough(board, {{1.1f, 0.16f}, {0.7f, 0.15f}}, [this](engine::Node* node) { RemoveItself(node); });
}

void SweetCinemaLayer::RemoveItself(engine::Node* node) {
  if (!node) return;
  // The tag is read before removal, as the node may not outlive it.
  const bool wholePopup = node->getTag() == BoardTag;
  node->removeFromParent();
  if (wholePopup) removeFromParent();
}
