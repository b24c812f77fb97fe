/*
 * Builds the popup in init from the level state in GlobalData, then waits for one of up to three
 * buttons. Buying and a fully watched video end in ContinueRemoveItself, while closing and an
 * unrewarded video end in RemoveItself. Both routes run through decide and then slideOut, so a
 * later tap or poll answer finds the offer settled. The shared amount is grantMoves: init sets it,
 * a watched video overwrites it, and ContinueRemoveItself hands it to the level. Coins leave the
 * balance at the tap, but paidPrice remembers them until onExit in case the level never took the
 * moves.
 */
#include "popups/RelifeTimeLayer.h"

#include <algorithm>

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ShopLayerTable.h"
#include "play/BlastPlayingScene.h"
#include "play/boosters/ContinueGifts.h"
#include "popups/PopupParts.h"

namespace {

constexpr int kLastPricedOffer = 5;
// Indexed by offer number minus one, so the table must keep kLastPricedOffer entries.
constexpr int kPrices[kLastPricedOffer] = {40, 80, 150, 220, 300};
constexpr int kBaseMoves = 5;
constexpr int kVideoMoves = 3;
// The base of 5 plus the largest bonus of 28, so a change to either of those has to move this cap
// too.
constexpr int kMostMoves = 33;
constexpr int kMostBonus = 28;
constexpr int kBonusPerStep = 8;
constexpr int kCoinIconTag = 77;
constexpr float kBoardScale = 1.1f;
constexpr float kCounterX = 110;
constexpr float kCounterBelowBoardTop = 105;
constexpr int kBuyTag = 1;
constexpr int kVideoTag = 2;
constexpr float kVideoPollSeconds = 0.5f;
constexpr const char* kMovesPicture = "RelifeVideo/ContinueAni0_didi.png";
constexpr const char* kMovesFont = "RelifeVideo/ContinueAni_ZITI-export.fnt";
constexpr int kBombMovement = 5;

// How often the newest level must have been lost in a row before the first
// continue brings extra moves; later levels wait longer.
int difficultyThreshold(int levelIndex) {
  // Levels 0 to 49 get 7, 50 to 99 get 8, 100 to 199 get 9 and the rest 10. The caller compares
  // with a strict greater-than, so at level 30 the bonus begins at a count of 8.
  if (levelIndex < 50) return 7;
  if (levelIndex < 100) return 8;
  if (levelIndex < 200) return 9;
  return 10;
}

// The "+n" on a moves picture.
engine::Label* addPlusLabel(engine::Sprite* picture, int moves) {
  engine::Label* label = engine::Label::createWithBMFont(kMovesFont, format64("%s%d", "+", moves));
  if (!label) return nullptr;
  const engine::Size size = picture->getContentSize();
  label->setPosition(size.width / 2, size.height / 2 + 5);
  label->setScale(0.85f);
  picture->addChild(label, 3);
  return label;
}

engine::Armature* addArmature(engine::Node* parent, const char* name, engine::Vec2 at, int movement) {
  return addPopupArmature(parent, name, at, 2, movement);
}

void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

}  // namespace

// Offers outside the table are clamped instead of rejected: 0 costs 40 like the first offer, 3
// costs 150, and 9 costs 300 like the fifth.
int RelifeTimeLayer::priceOf(int offer) { return kPrices[std::clamp(offer, 1, kLastPricedOffer) - 1]; }

bool RelifeTimeLayer::init() {
  if (!engine::Layer::init()) return false;
  GlobalData& data = GlobalData::instance();
  visibleSize = engine::Director::instance().getVisibleSize();
  const int levelIndex = data.GetCurrentLevel();
  dynamicDifficulty = data.getDynamicDifficult();
  dim = addPopupDim(this, -3, -1, 1.8f);

  // Set before the moves picture is built, because its label prints this value. A difficulty bonus
  // raises it further down.
  grantMoves = kBaseMoves;
  const int threshold = difficultyThreshold(levelIndex);
  board = addPopupSprite(this, "Continue_Board.png", {visibleSize.width / 2, visibleSize.height / 2 + 30}, 0);
  if (board) board->setScale(kBoardScale);
  const engine::Size boardSize = board ? board->getContentSize() : engine::Size{};
  counterLayer = engine::Layer::create();
  if (counterLayer) addChild(counterLayer, 2);

  failType = data.GetFailType();
  // The level counts its offers from 1; anything else is priced as the nearest offer.
  offerNumber = std::clamp(data.getRelifeTime(), 1, kLastPricedOffer);
  coins = data.getTotalCoin();

  // The counter stands inside the board's top left, under its title: 70
  // points above the board it would lie on the level's target bar and run
  // into its numbers. The balance is drawn over the coin picture, which is
  // opaque so that nothing beneath shows through it.
  if (counterLayer) {
    // The content size is unscaled, so half of it is multiplied by the board's scale to find the
    // visible top edge. With a visible height of 800 and a board 500 high, the top is 400 + 30 +
    // 275 = 705 and the counter stands at 600.
    const float boardTop = visibleSize.height / 2 + 30 + boardSize.height / 2 * kBoardScale;
    const float counterY = boardTop - kCounterBelowBoardTop;
    if (engine::Sprite* icon = addPopupSprite(counterLayer, "Select_TotalCoins.png", {kCounterX, counterY}, 2))
      icon->setTag(kCoinIconTag);
    coinLabel = engine::Label::createWithBMFont("Select_Font_StarTotal.fnt", format64("%d", coins));
    if (coinLabel) {
      coinLabel->setPosition(kCounterX + 25, counterY);
      counterLayer->addChild(coinLabel, 3);
    }
  }
  if (!board) return true;

  title = addPopupSprite(board, failType == FailType::Bomb ? "Continue_Title2.png" : "Continue_Title1.png",
                         {boardSize.width / 2, boardSize.height - 30}, 0);

  // The video is offered on the first offer only, and only when a draw comes out even.
  bool twoButtons = false;
  if (offerNumber == 1 && engine::rand() % 2 == 0) twoButtons = PlatformBridge::GetVideoADStatus() == 1;
  // The moves show exactly when the first continue will bring them.
  if (offerNumber == 1 && continue_gifts::firstContinueGrantsMoves(failType, data.GetLimitMoves())) addMovesPicture();
  buildButtons(twoButtons);
  // Needs the moves picture, since the bonus flies onto it, so this runs after addMovesPicture. At
  // level 30 a count of 9 gives 8 * 2 = 16 extra moves, and a count of 11 gives 32, which is cut
  // to 28.
  if (movesPicture && failType == FailType::OutOfMoves && dynamicDifficulty > threshold)
    addDifficultyBonus(std::min(kBonusPerStep * (dynamicDifficulty - threshold), kMostBonus));

  if (buyButton) {
    // The picture is chosen by the offer number, not by the price. The earlier clamp to 1..5
    // therefore also limits which picture names can be asked for, and keeps the price shown in
    // step with priceOf.
    pricePicture = engine::Sprite::create(format64("Continue_BuyNum_%d.png", offerNumber));
    if (pricePicture) {
      // Anchored at its left edge, so a wider number grows to the right and keeps its starting
      // point on the button.
      pricePicture->setAnchorPoint({0, 0.5f});
      pricePicture->setPosition(190, buyButton->getContentSize().height / 2 + 2);
      if (offerNumber == 1 && failType == FailType::OutOfMoves) pricePicture->setScale(1.2f);
      buyButton->addChild(pricePicture, 1);
    }
  }
  // The first offer has no such animation; its place on the board belongs to the moves picture.
  if (offerNumber >= 2)
    scheduleOnce(
        "ShowRelifeNum", [this](float dt) { ShowRelifeNum(dt); }, 0.7f);

  setSwallowsTouches(true);
  setTouchEnabled(true);
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

void RelifeTimeLayer::addMovesPicture() {
  const engine::Size boardSize = board->getContentSize();
  movesPicture = addPopupSprite(board, kMovesPicture, {boardSize.width / 2, boardSize.height / 2 - 27}, 2);
  if (!movesPicture) return;
  movesPicture->setScale(0.85f);
  // Prints the base amount even when a bonus follows; AddMoveFlyOverItself rewrites the label once
  // the bonus picture has landed.
  grantLabel = addPlusLabel(movesPicture, grantMoves);
}

void RelifeTimeLayer::buildButtons(bool twoButtons) {
  const engine::Size boardSize = board->getContentSize();
  const float centreX = boardSize.width / 2;
  buyButton = engine::MenuItemImage::create("Continue_BuyBtn_0.png", "Continue_BuyBtn_1.png",
                                            [this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (buyButton) {
    buyButton->setTag(kBuyTag);
    // With two buttons the buy button stands 30 points higher, which leaves room for the video
    // button at 30.
    buyButton->setPosition(centreX, twoButtons ? 130 : 100);
    if (twoButtons && failType == FailType::OutOfMoves) buyButton->setScale(0.9f);
  }
  if (twoButtons) {
    const char* picture = failType == FailType::OutOfMoves ? "Continue_WatchADBtn_0.png" : "Continue_Ads.png";
    videoButton =
        engine::MenuItemImage::create(picture, picture, [this](engine::Node* sender) { WatchVideoCallBack(sender); });
  }
  if (videoButton) {
    videoButton->setTag(kVideoTag);
    videoButton->setPosition(centreX, 30);
    // Swells to 1.06 and back in a 2.4 second cycle for as long as the button exists.
    videoButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.2f, 1.06f), engine::ScaleTo::create(1.2f, 1))));
    const engine::Size size = videoButton->getContentSize();
    if (engine::Sprite* tip =
            addPopupSprite(videoButton, "RelifeVideo/Relife_VideoTip.png", {size.width / 2, size.height / 2 - 50}, 0))
      tip->setScale(0.8f);
  }
  closeButton = engine::MenuItemImage::create("QX_CloseBtn_1.png", "QX_CloseBtn_2.png",
                                              [this](engine::Node* sender) { ReturnToolCallBack(sender); });
  if (closeButton) closeButton->setPosition(boardSize.width - 25, boardSize.height - 40);
  // The video button is still null here in the one-button layout, and isTwoButtonLayout reads that
  // same pointer. The menu sits at the board's origin, so the button positions above are board
  // coordinates.
  buttonGroup = engine::Menu::create({closeButton, buyButton, videoButton});
  if (buttonGroup) {
    buttonGroup->setPosition(0, 0);
    board->addChild(buttonGroup, 2);
  }
}

// The extra moves belong to the continue from the start; their picture flies
// onto the moves picture a moment later.
void RelifeTimeLayer::addDifficultyBonus(int bonus) {
  // Raised at once, not when the picture lands, so a player who buys during the flight still gets
  // the full amount. A bonus of 16 gives 21 moves.
  grantMoves = std::min(kBaseMoves + bonus, kMostMoves);
  const engine::Size boardSize = board->getContentSize();
  engine::Sprite* extra = addPopupSprite(board, kMovesPicture, {boardSize.width / 2, boardSize.height / 2 + 50}, 2);
  if (!extra) return;
  extra->setScale(0);
  addPlusLabel(extra, bonus);
  // The picture pops up after half a second, rests, and reaches the moves picture 1.5 seconds
  // after the start. Only then does the callback change the number shown.
  extra->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.25f, 0.85f), engine::DelayTime::create(0.6f),
      engine::MoveTo::create(0.15f, movesPicture->getPosition()),
      engine::CallFuncN::create([this](engine::Node* node) { AddMoveFlyOverItself(node); })));
}

void RelifeTimeLayer::AddMoveFlyOverItself(engine::Node* node) {
  grantMoves = std::min(grantMoves, kMostMoves);
  if (grantLabel) grantLabel->setString(format64("%s%d", "+", grantMoves));
  // The arrow takes its place from the flying node, so this has to come before that node is
  // removed.
  if (node && board) addArmature(board, "Moves_Arrow", node->getPosition(), 1);
  if (node) node->removeFromParent();
  if (grantLabel)
    grantLabel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.7f, 0.85f), engine::ScaleTo::create(0.6f, 0.9f))));
}

void RelifeTimeLayer::ShowRelifeNum(float) {
  if (!board) return;
  const engine::Size size = board->getContentSize();
  // Offers 2 to 5 play movements 1 to 4 of the armature, because init schedules this only from the
  // second offer on. Movement 5 is left for the bomb below.
  offerAnimation = addArmature(board, "ContinueAni", {size.width / 2, size.height / 2 - 30}, offerNumber - 1);
  if (failType != FailType::Bomb) return;
  if (engine::Armature* bomb = addArmature(board, "ContinueAni", {size.width / 2, size.height / 2 + 10}, kBombMovement))
    bomb->setScale(0.5f);
  if (offerAnimation) {
    offerAnimation->setScale(0.8f);
    offerAnimation->setPosition(size.width / 2, size.height / 2 - 40);
  }
}

// Keeps the cached balance current while the coin store is open. NextSceneCallBack tests that
// cached value, so without this call new coins would not count towards the price.
void RelifeTimeLayer::SetCoinNewNum() {
  coins = GlobalData::instance().getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coins));
}

void RelifeTimeLayer::NextSceneCallBack(engine::Node*) {
  if (decided) return;
  playButtonSound();
  const int price = priceOf(offerNumber);
  // Being short of coins does not settle the offer: decided stays false, so after the store the
  // player can still buy, watch or close.
  if (coins < price) {
    GlobalData::instance().setWindowType(WindowType::ContinueOfferStore);
    if (ShopLayerTable* store = ShopLayerTable::create()) {
      store->setPosition(0, 0);
      addChild(store, 2);
    }
    return;
  }
  decide();
  coins -= price;
  if (coinLabel) coinLabel->setString(format64("%d", coins));
  // The argument is a change to the balance, not a new total; onExit gives the same amount back
  // with a positive sign.
  GlobalData::instance().setTotalCoin(-price);
  // Held through the half-second slide, during which the coins are gone but the level has not yet
  // resumed.
  paidPrice = price;
  slideOut(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::MoveTo::create(0.2f, {0, 700})), 0.1f,
           true);
}

// Starting the video does not settle the offer, so the other buttons stay live while the poll
// runs. Whichever choice comes first calls decide, which also removes the poll by its key.
void RelifeTimeLayer::WatchVideoCallBack(engine::Node*) {
  if (decided) return;
  playButtonSound();
  AdProtocol::StartRewardedVideo(VideoAdPlacement::Store);
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", kVideoPollSeconds,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

bool RelifeTimeLayer::CheckTheRewardNum(int videoPlayStatus) {
  // Answering true ends the poll without touching the result when another button has already
  // settled the offer.
  if (decided) return true;
  if (videoPlayStatus == VideoPlayStatus::Watched) {
    decide();
    // A watched video brings its own moves, whatever the picture shows.
    grantMoves = kVideoMoves;
    slideOut(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::MoveTo::create(0.2f, {0, 700})), 0.1f,
             true);
    return true;
  }
  // A video that ends without its reward counts as giving up: the offer does not return, and the
  // level fails once the slide is over.
  if (videoPlayStatus == VideoPlayStatus::EndedWithoutReward) {
    decide();
    slideOut(engine::MoveBy::create(0.3f, {0, 600}), -1, false);
    return true;
  }
  // Any other status means the video is still undecided, so the poll asks again half a second
  // later.
  return false;
}

void RelifeTimeLayer::ReturnToolCallBack(engine::Node*) {
  if (decided) return;
  playButtonSound();
  decide();
  slideOut(engine::MoveBy::create(0.3f, {0, 800}), 0.08f, false);
}

void RelifeTimeLayer::decide() {
  decided = true;
  if (buttonGroup) buttonGroup->setEnabled(false);
  // The key must match the one given to PollVideoPlayStatus, or the poll would go on after the
  // offer is settled.
  unschedule("CheckTheRewardNum");
}

// The slide runs on the whole layer, so the node passed to the callback is the popup itself. A
// negative dimSeconds leaves the dim unfaded, and continues picks which of the two endings reports
// to the level.
void RelifeTimeLayer::slideOut(engine::FiniteTimeAction* slide, float dimSeconds, bool continues) {
  runAction(engine::Sequence::create(slide, engine::CallFuncN::create([this, continues](engine::Node* node) {
                                       if (continues)
                                         ContinueRemoveItself(node);
                                       else
                                         RemoveItself(node);
                                     })));
  if (dim && dimSeconds >= 0) {
    fadePopupDimOut(dim, dimSeconds);
  }
}

void RelifeTimeLayer::ContinueRemoveItself(engine::Node* node) {
  auto* level = dynamic_cast<BlastPlayingScene*>(getParent());
  if (level && outcome == Outcome::None) {
    // Recorded before the level is called, so that if the call takes the popup off the scene,
    // onExit already sees a delivered continue and does not refund it.
    outcome = Outcome::Continued;
    outcomeMoves = std::min(grantMoves, kMostMoves);
    level->ContinueGameStart(outcomeMoves);
  }
  // Comes last because removal can destroy this layer; nothing after it may touch a member.
  if (node) node->removeFromParent();
}

void RelifeTimeLayer::RemoveItself(engine::Node* node) {
  auto* level = dynamic_cast<BlastPlayingScene*>(getParent());
  // The outcome check keeps a level that has already been answered from being failed as well.
  if (level && outcome == Outcome::None) {
    outcome = Outcome::GaveUp;
    level->LevelFailShow(0);
  }
  if (node) node->removeFromParent();
}

void RelifeTimeLayer::onExit() {
  if (paidPrice > 0 && outcome != Outcome::Continued) {
    GlobalData::instance().setTotalCoin(paidPrice);
    // Cleared so that a second exit cannot pay the same price back again.
    paidPrice = 0;
  }
  engine::Layer::onExit();
}
