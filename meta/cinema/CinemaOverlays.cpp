// The balloon board's overlays (the video offer, the no-video note, the
// prize, the new board) and its rewarded video.

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "meta/SweetCinemaLayer.h"
#include "meta/cinema/CinemaParts.h"
#include "popups/PopupParts.h"

namespace cinema_parts {

Text64 prizePicture(int prize) { return format64("Cinema/SweetCinema_Reward%d.png", prize); }

// The node is attached before its movement starts, and callers may drop the returned pointer
// because the tag is enough to find or remove it later.
engine::Node* addAnimation(engine::Node* parent, const char* movement, engine::Vec2 at, int z, int tag) {
  engine::Node* node = engine::Armature::create("SweetCinemaAnimation");
  if (!node) node = engine::Node::create();
  if (!node) return nullptr;
  node->setPosition(at);
  parent->addChild(node, z, tag);
  // The cast fails for the bare fallback node, which then keeps its place and tag without playing
  // anything.
  if (auto* animation = dynamic_cast<engine::Armature*>(node)) animation->getAnimation()->play(movement);
  return node;
}

}  // namespace cinema_parts

namespace {

constexpr int kOverlayZ = 2;
constexpr std::uint8_t kDimStart = 100;
constexpr float kPollInterval = 0.4f;
constexpr float kVideoStartDelay = 0.9f;
// Longer than the old overlay's closing steps (0.16 + 0.15 = 0.31 s), so the next one does not pop
// up over one that is still shrinking.
constexpr float kNextOfferDelay = 0.45f;
// What a prize credits: coins for prizes 1 and 2, one booster (prize - 2) for 3 to 5.
constexpr int kPrizeCoins[] = {0, 16, 6};

// The menu sits at the overlay's origin, so button positions are in the overlay's own coordinates.
// It must stay a direct child of the overlay, because closeOverlay looks only there for menus to
// disable.
engine::Menu* addButtons(engine::Node* overlay, std::initializer_list<engine::MenuItem*> items) {
  engine::Menu* buttons = engine::Menu::create(items);
  if (!buttons) return nullptr;
  buttons->setPosition(0, 0);
  overlay->addChild(buttons, 1);
  return buttons;
}

}  // namespace

// Null as soon as closeOverlay has begun, even while the old overlay is still shrinking on screen,
// because its tag is cleared first.
engine::Node* SweetCinemaLayer::getOverlay() const { return getChildByTag(OverlayTag); }

// The cover doubles as the sign that an overlay is open: ShowVideoBoard and ShowFreshBoard give up
// while its tag is found. Add it before the overlay, since both use kOverlayZ and the later child
// is drawn on top.
void SweetCinemaLayer::addOverlayDim() {
  engine::Sprite* cover =
      addPopupSprite(this, "QX_Win_Black.png", {visibleSize.width / 2, visibleSize.height / 2}, kOverlayZ);
  if (!cover) return;
  cover->setTag(OverlayDimTag);
  cover->setOpacity(kDimStart);
  const engine::Size size = cover->getContentSize();
  // At most one axis is stretched, height being tried first, and a picture already large enough
  // keeps its size. A visible height of 1200 over a 960 high picture gives a scale of 1.25. The
  // checks for sizes above 0 avoid dividing by zero.
  if (size.height > 0 && visibleSize.height / size.height > 1)
    cover->setScaleY(visibleSize.height / size.height);
  else if (size.width > 0 && visibleSize.width / size.width > 1)
    cover->setScaleX(visibleSize.width / size.width);
  cover->runAction(engine::FadeTo::create(0.2f, 255));
  engine::TouchHandlers swallow;
  // Returning true claims the touch, so the board under the cover does not react while an overlay
  // is up.
  swallow.began = [](engine::Touch&) { return true; };
  cover->addTouchListener(std::move(swallow), true);
}

// With pop the overlay grows from 0.7; without it the caller runs its own scaling.
engine::Sprite* SweetCinemaLayer::addOverlay(const char* picture, bool pop) {
  engine::Sprite* overlay = engine::Sprite::create(picture);
  // An empty sprite still carries the buttons. Without it the cover would block the board with no
  // button to close it.
  if (!overlay) overlay = engine::Sprite::create();
  if (!overlay) return nullptr;
  overlay->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(overlay, kOverlayZ, OverlayTag);
  if (pop) {
    overlay->setScale(0.7f);
    popup_parts::scaleThrough(overlay, {{1.1f, 0.12f}, {1, 0.1f}});
  }
  return overlay;
}

void SweetCinemaLayer::closeOverlay() {
  if (engine::Node* cover = getChildByTag(OverlayDimTag)) {
    // Clearing both tags at once, rather than when the animations end, lets a new cover and
    // overlay open under the same tags and keeps a second close from touching these nodes.
    cover->setTag(-1);
    cover->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.1f, 0), engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));
  }
  if (engine::Node* overlay = getChildByTag(OverlayTag)) {
    overlay->setTag(-1);
    // Its buttons take nothing more while it shrinks away.
    for (engine::Node* child : overlay->getChildren())
      if (auto* buttons = dynamic_cast<engine::Menu*>(child)) buttons->setEnabled(false);
    popup_parts::scaleThrough(overlay, {{1.1f, 0.16f}, {0.7f, 0.15f}},
                              [](engine::Node* node) { node->removeFromParent(); });
  }
}

void SweetCinemaLayer::ShowVideoBoard(float) {
  if (getChildByTag(OverlayDimTag)) return;
  addOverlayDim();
  // GetRewardCallNext stores this time when the visit's videos are used up. Until
  // RunOutWaitSeconds have passed the player gets the no-video note, even if a video is ready.
  const std::uint32_t sinceRunOut = now() - GlobalData::instance().getCinemaOverTime();
  if (sinceRunOut >= RunOutWaitSeconds && PlatformBridge::GetVideoADStatus() != 0) {
    engine::Sprite* offer = addOverlay("Cinema/SweetCinema_Reward.png", true);
    if (!offer) return;
    const engine::Size size = offer->getContentSize();
    engine::Sprite* title = addPopupSprite(offer, "Cinema/SweetCinema_Board_Title.png", {size.width / 2, 350}, 1);
    // The negative z draws the light behind the offer picture.
    if (engine::Sprite* light = addPopupSprite(offer, "Light.png", {size.width / 2, size.height / 2}, -2))
      light->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, -270)));
    engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
    // Hangs the close button 20 units outside the title's top right area: a 400 wide title at x
    // 300 puts it at 300 + 200 + 20 = 520.
    if (close && title)
      close->setPosition(title->getPositionX() + title->getContentSize().width / 2 + 20, title->getPositionY() + 20);
    engine::MenuItemImage* watch =
        engine::MenuItemImage::create("Cinema/SweetCinema_Watch_Btn0.png", "Cinema/SweetCinema_Watch_Btn1.png",
                                      [this](engine::Node* sender) { ToolBuyCallBack(sender); });
    // Child positions count from the picture's lower left corner, so -90 is below its bottom edge.
    if (watch) watch->setPosition(size.width / 2, -90);
    addButtons(offer, {close, watch});
    return;
  }
  engine::Sprite* note = addOverlay("Gift_blankArea.png", true);
  if (!note) return;
  const float x = note->getContentSize().width / 2;
  addPopupSprite(note, "Cinema/SweetCinema_Tip_No_ads_1.png", {x, 180}, 1);
  engine::MenuItemImage* ok = engine::MenuItemImage::create(
      "Cinema/SweetCinema_OK_Btn0.png", "Cinema/SweetCinema_OK_Btn1.png",
      [this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (ok) {
    // This button and the offer's close button share NextSceneCallBack, and the tag is what tells
    // the senders apart.
    ok->setTag(NoVideoOkTag);
    ok->setPosition(x, 0);
  }
  addButtons(note, {ok});
}

void SweetCinemaLayer::ToolBuyCallBack(engine::Node*) {
  // The waiting animation is also the lock against a second tap: while a node with its tag exists,
  // no further video is scheduled. The bare fallback node of addAnimation keeps this working
  // without the animation.
  if (getChildByTag(WaitingTag)) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  cinema_parts::addAnimation(this, "Animation5", {visibleSize.width / 2, visibleSize.height / 2}, 3, WaitingTag);
  scheduleOnce("StartShowVideoAds", [this](float dt) { StartShowVideoAds(dt); }, kVideoStartDelay);
}

void SweetCinemaLayer::StartShowVideoAds(float) {
  AdProtocol::StartRewardedVideo(VideoAdPlacement::BalloonBoard);
  // CheckTheRewardNum answers true once the video has a final status and false while the poll has
  // to go on.
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", kPollInterval,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

bool SweetCinemaLayer::CheckTheRewardNum(int playStatus) {
  // Ended without reward: nothing changes, and the waiting animation stays
  // for the rest of the visit.
  if (playStatus == VideoPlayStatus::EndedWithoutReward) return true;
  if (playStatus != VideoPlayStatus::Watched) return false;
  choicePending = 1;
  if (getChildByTag(OverlayDimTag)) closeOverlay();
  removeChildByTag(WaitingTag);
  cinema_parts::addAnimation(board, "Animation1", {board->getContentSize().width / 2, 0}, 1, ChooseTag);
  return true;
}

// Reveals the prize of the tapped balloon and credits it at once, not when OK is pressed. The
// crediting stands outside the overlay check, so the prize is paid even if no overlay could be
// built.
void SweetCinemaLayer::ShowRewardResult(engine::Node* prizeButton) {
  const int cell = prizeButton ? prizeButton->getTag() : -1;
  GlobalData& data = GlobalData::instance();
  // Column 0 of a cell holds its prize; column 1 is set to 1 here, once the balloon has been
  // opened.
  const int prize = data.getCinemaData(cell, 0);
  data.setCinemaData(cell, 1, 1);
  addOverlayDim();
  // The temporary text behind c_str() lives until the end of this whole statement, long enough for
  // addOverlay to load the picture. Keeping the pointer in a variable first would leave it
  // dangling.
  engine::Sprite* overlay =
      addOverlay(prize >= 1 ? cinema_parts::prizePicture(prize).c_str() : "Gift_blankArea.png", false);
  if (overlay) {
    const engine::Size size = overlay->getContentSize();
    if (prize >= 1) {
      addPopupSprite(overlay, "Cinema/SweetCinema_Tip_GetReward.png", {size.width / 2, 330}, 1);
      cinema_parts::addAnimation(overlay, "Animation3", {size.width / 2, size.height / 2}, -2);
    } else {
      addPopupSprite(overlay, "Cinema/SweetCinema_Tip_Empty.png", {size.width / 2, 180}, 1);
    }
    popup_parts::scaleThrough(overlay, {{1.1f, 0.12f}, {1, 0.1f}});
    engine::MenuItemImage* ok = engine::MenuItemImage::create(
        "Cinema/SweetCinema_OK_Btn0.png", "Cinema/SweetCinema_OK_Btn1.png",
        [this](engine::Node* sender) { GetRewardCallNext(sender); });
    if (ok) ok->setPosition(size.width / 2, prize >= 1 ? -90 : 0);
    addButtons(overlay, {ok});
  }
  board->removeChildByTag(PopTag);
  // Empty balloons count too; GetRewardCallNext compares this with videoAllowance.
  videosThisVisit += 1;

  if (prize == 1 || prize == 2) {
    // setTotalCoin is given the amount won, while setToolNum below needs the new total. Prize 2
    // passes 6 coins; prize 4 raises booster 2 from, say, 3 to 4. Prize 0 matches neither branch.
    data.setTotalCoin(kPrizeCoins[prize]);
  } else if (prize >= 3 && prize <= 5) {
    const int booster = prize - 2;
    data.setToolNum(booster, data.getToolNum(booster) + 1);
  }
  prizeOnItsWay = false;
  if (prize >= 1 && openerWindowType == WindowType::LevelMapHud) {
    if (CoinCounterOpener* opener = openerLink<CoinCounterOpener>(this)) opener->SetCoinNewNum();
  }
}

// Serves both the OK button of a prize and the refresh button of ShowFreshBoard, told apart by
// RefreshTag on the sender.
void SweetCinemaLayer::GetRewardCallNext(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (getChildByTag(OverlayDimTag)) closeOverlay();
  if (videosThisVisit < videoAllowance && PlatformBridge::GetVideoADStatus() == 1)
    scheduleOnce("ShowVideoBoard", [this](float dt) { ShowVideoBoard(dt); }, kNextOfferDelay);
  // The noAdsTip check keeps later presses from storing a newer time while the tip is up, which
  // would start the wait again.
  if (videosThisVisit >= videoAllowance && !noAdsTip) {
    showNoAdsTip();
    GlobalData::instance().setCinemaOverTime(now());
  }
  if (sender && sender->getTag() == RefreshTag) {
    GlobalData::instance().FreshCinemaData();
    // The old board shrinks first and is then handed to ShowBoardContent. The return below skips
    // the check for a fully opened board, which is meant for the OK button.
    popup_parts::scaleThrough(board, {{1.1f, 0.16f}, {0.7f, 0.15f}},
                              [this](engine::Node* old) { ShowBoardContent(old); });
    return;
  }
  if (allPrizesFound()) {
    // Drops the video offer that this same call may just have scheduled. Both would fire after
    // 0.45 s, and whichever came first would shut out the other through the cover's tag. Pressing
    // refresh comes back through GetRewardCallNext, which schedules the offer again if videos
    // remain.
    unschedule("ShowVideoBoard");
    scheduleOnce("ShowFreshBoard", [this](float dt) { ShowFreshBoard(dt); }, kNextOfferDelay);
  }
}

void SweetCinemaLayer::ShowFreshBoard(float) {
  if (getChildByTag(OverlayDimTag)) return;
  addOverlayDim();
  engine::Sprite* tip = engine::Sprite::create("Cinema/SweetCinema_Tip_Refresh.png");
  if (!tip) tip = engine::Sprite::create();
  if (!tip) return;
  tip->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 70);
  // Built without addOverlay because it sits 70 higher and does not pop, but it carries the same
  // tag so that closeOverlay can find it.
  addChild(tip, kOverlayZ, OverlayTag);
  engine::MenuItemImage* refresh = engine::MenuItemImage::create(
      "Cinema/SweetCinema_Refresh_Btn0.png", "Cinema/SweetCinema_Refresh_Btn1.png",
      [this](engine::Node* sender) { GetRewardCallNext(sender); });
  if (refresh) {
    refresh->setTag(RefreshTag);
    refresh->setPosition(tip->getContentSize().width / 2, -90);
  }
  addButtons(tip, {refresh});
}
