// The result popup: building and recording the result, its buttons, the Back
// key and leaving the scene.

#include "popups/CompleteGameLayer.h"

#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"
#include "meta/RemoveAdsLayer.h"
#include "play/BlastPlayingScene.h"
#include "popups/CompleteTimeShow.h"
#include "popups/PopupParts.h"

namespace {

constexpr int kDimTag = 1;
constexpr float kLeaveFade = 0.2f;
constexpr float kBackFade = 0.3f;
constexpr float kStarShowDelay = 0.3f;
// Next beyond this level index goes back to the map: play unlocks no further.
constexpr int kLastPlayableLevelIndex = 9999;
constexpr int kChildPopupTag = 800;
constexpr float kBonusScale = 0.8f;

// When the next scene could not be created, the current one stays on screen.
void leaveTo(engine::Scene* next, float fade) {
  if (next) engine::Director::instance().replaceScene(next, fade);
}

void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

}  // namespace

// Stars 1 and 2 have their own places; every other number gets the right-hand place of the third
// star.
engine::Vec2 CompleteGameLayer::starSlot(int star) {
  switch (star) {
    case 1: return {122, 640};
    case 2: return {240, 660};
    default: return {355, 640};
  }
}

bool CompleteGameLayer::init() {
  if (!engine::Layer::init()) return false;
  addPopupDim(this, 0, kDimTag, 2.0f);
  if (engine::Sprite* board = addPopupSprite(this, "QX_Win_Board.png", {240, 410}, 0)) board->setScale(0.95f);

  GlobalData& data = GlobalData::instance();
  const bool won = data.GetChance() == PlayChance::Won;
  levelIndex = data.GetCurrentLevel();
  // Read before the result is recorded, because the stars set in recordWin can unlock a level and
  // raise this value. Both record methods need the old one to tell whether this was the newest
  // level.
  const int highestBefore = data.GetLevelOfCurrent();
  starCount = data.GetStarOfLevel();
  if (starCount >= 1) ShowHuiStarPic();

  titlePicture = engine::Sprite::create(won ? "QX_Win_CompleteTxt.png" : "QX_Fail_GameOverTxt.png");
  if (won)
    recordWin(highestBefore);
  else
    recordLoss(highestBefore);

  if (titlePicture) {
    titlePicture->setPosition(240, 740);
    addChild(titlePicture, 1);
  }
  // Kept in a member because SetCoinNewNum passes each landed coin's update on to this panel.
  scorePanel = CompleteTimeShow::create();
  if (scorePanel) {
    scorePanel->setPosition(0, 0);
    addChild(scorePanel, 2);
  }
  buildButtons(won);

  isLeaving = 0;
  setSwallowsTouches(true);
  setTouchEnabled(true);
  // Needed for onKeyReleased, which handles the Back key.
  setKeyboardEnabled(true);
  return true;
}

// Setting the record first stores the unlocked level as it stood; the stars
// then unlock the next level when this was the newest.
void CompleteGameLayer::recordWin(int highestBefore) {
  GlobalData& data = GlobalData::instance();
  data.setTheRecord();
  data.SetLevelStar(starCount);
  scheduleOnce(
      "ShowStarSchedule", [this](float dt) { ShowStarSchedule(dt); }, kStarShowDelay);
  MusicPlayManager::instance().PlaySoundEffect("Music/GameWin.mp3");
  // Level counts are kept by the level number from 1, hence the index plus one.
  data.SetLevelCount(levelIndex + 1, LevelCountStatus::Won);
  // The index counts from 0 and highestBefore from 1: index 4 with a highest level of 5 was the
  // newest. Winning it clears the difficulty that losses had built up, while winning an older
  // level leaves it alone.
  if (levelIndex == highestBefore - 1) data.setDynamicDifficult(0);
}

// A loss records no stars and unlocks nothing; losing the newest level makes
// the next continue offers more generous.
void CompleteGameLayer::recordLoss(int highestBefore) {
  GlobalData& data = GlobalData::instance();
  scheduleOnce(
      "ShowStarSchedule", [this](float dt) { ShowStarSchedule(dt); }, kStarShowDelay);
  data.SetLevelCount(levelIndex + 1, LevelCountStatus::Failed);
  // A first loss at index 4 with a highest level of 5 raises the value from 0 to 1. That is also
  // enough for BeginLevelLayer::giftVideoDue to count the next try as a retry of the newest level.
  if (levelIndex == highestBefore - 1) data.setDynamicDifficult(data.getDynamicDifficult() + 1);
}

void CompleteGameLayer::buildButtons(bool won) {
  // Wraps a member function as a menu callback, so the buttons below differ only in their pictures
  // and handler.
  auto button = [this](const char* normal, const char* pressed, void (CompleteGameLayer::*handler)(engine::Node*)) {
    return engine::MenuItemImage::create(normal, pressed,
                                         [this, handler](engine::Node* sender) { (this->*handler)(sender); });
  };
  closeButton = button("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", &CompleteGameLayer::ReturnToolCallBack);
  if (closeButton) {
    closeButton->setPosition(440, won ? 730 : 720);
    closeButton->setScale(0.9f);
  }
  if (won) {
    replayButton = button("QX_Win_ReplayBtn_1.png", "QX_Win_ReplayBtn_2.png", &CompleteGameLayer::ReplayToolCallBack);
    if (replayButton) replayButton->setPosition(140, 280);
  } else {
    // After a loss the long replay button takes the middle of the row, where a win has replay on
    // the left and next on the right.
    replayButton =
        button("QX_Win_ReplayBtnLong_1.png", "QX_Win_ReplayBtnLong_2.png", &CompleteGameLayer::ReplayToolCallBack);
    if (replayButton) replayButton->setPosition(240, 280);
  }
  nextButton = button("QX_Win_NextBtn_1.png", "QX_Win_NextBtn_2.png", &CompleteGameLayer::NextSceneCallBack);
  if (nextButton) {
    nextButton->setPosition(310, 280);
    // Built after a loss too, but hidden, so the menu has the same entries for both results.
    nextButton->setVisible(won);
  }

  // Offered only when a video is ready now; a video that becomes ready later
  // does not bring the button back.
  bonusButton = button("Bonus_Btn_1.png", "Bonus_Btn_2.png", &CompleteGameLayer::GetFreeCoinToolCall);
  if (bonusButton) {
    bonusButton->setPosition(390, 360);
    // The button starts at scale zero and grows to 0.8 only if the status below is 1; otherwise it
    // stays in the menu without being visible. GetFreeCoinToolCall shrinks it back to zero.
    bonusButton->setScale(0);
    const engine::Size size = bonusButton->getContentSize();
    if (engine::Armature* coin = engine::Armature::create("CoinIconAnimation")) {
      coin->setPosition(size.width / 2, size.height / 2 - 10);
      bonusButton->addChild(coin, 1);
      coin->getAnimation()->playByIndex(1);
    }
    addPopupSprite(bonusButton, "Bonus_Btn_001.png", {size.width / 2, size.height / 2}, 1);
    if (PlatformBridge::GetVideoADStatus() == 1) bonusButton->runAction(engine::ScaleTo::create(0.3f, kBonusScale));
  }

  buttonGroup = engine::Menu::create({closeButton, replayButton, nextButton, bonusButton});
  if (buttonGroup) {
    buttonGroup->setPosition(0, 0);
    addChild(buttonGroup, 3);
  }

  addPopupSprite(this, "QX_Win_Google_Board.png", {240, 150}, 1);
  removeAdsButton = engine::MenuItemImage::create("RemoveAds_1.png", "RemoveAds_2.png", "RemoveAds_Completed.png",
                                                  [this](engine::Node* sender) { RemoveADSMenuCall(sender); });
  if (removeAdsButton) {
    removeAdsButton->setPosition(240, 150);
    // This button has a menu of its own because it lies at order 1, below the score panel at 2 and
    // the main buttons at 3. The popups opened from here go to order 4, above them all.
    if (engine::Menu* group = engine::Menu::create({removeAdsButton})) {
      group->setPosition(0, 0);
      addChild(group, 1);
    }
  }
}

void CompleteGameLayer::ReturnToolCallBack(engine::Node*) {
  playButtonSound();
  // The guard follows the sound, so a second press clicks but neither stops the music nor changes
  // the scene again.
  if (isLeaving == 1) return;
  isLeaving = 1;
  MusicPlayManager::instance().StopCurrentBgMusic(true);
  // NextSceneCallBack leaves through the same loading scene with another window type, so the
  // destination is written before that scene is created.
  GlobalData::instance().setWindowType(WindowType::ToLevelMap);
  leaveTo(LoadingTransformLayer::scene(), kLeaveFade);
}

// The same level again; the level index is unchanged.
void CompleteGameLayer::ReplayToolCallBack(engine::Node*) {
  playButtonSound();
  // A replay enters the playing scene directly, without the loading scene that the close and next
  // buttons use.
  leaveTo(BlastPlayingScene::scene(), kLeaveFade);
}

void CompleteGameLayer::NextSceneCallBack(engine::Node*) {
  playButtonSound();
  // Index 9998 still moves on to a next level; 9999 goes to the map.
  if (levelIndex >= kLastPlayableLevelIndex) {
    leaveTo(LevelChooseLayer::scene(), kLeaveFade);
    return;
  }
  GlobalData& data = GlobalData::instance();
  data.SetLevelCurrentNum(1);
  data.setWindowType(WindowType::ToLevelScene);
  leaveTo(LoadingTransformLayer::scene(), kLeaveFade);
}

void CompleteGameLayer::RemoveADSMenuCall(engine::Node*) {
  playButtonSound();
  GlobalData::instance().setWindowType(WindowType::ToLevelMap);
  if (RemoveAdsLayer* offer = RemoveAdsLayer::create()) {
    offer->setPosition(0, 0);
    // The popup uses the same tag and order as the coin offer in SetNewCoinNum, so a lookup by
    // this tag does not tell the two apart.
    addChild(offer, 4, kChildPopupTag);
  }
}

// CoinFlyOverCall ends here for each landed coin, after the coin's worth has been handed to the
// stored total.
void CompleteGameLayer::SetCoinNewNum() {
  if (scorePanel) scorePanel->SetCoinNewNum();
}

void CompleteGameLayer::RemoveItSelf(engine::Node* node) {
  if (node) node->removeFromParent();
}

void CompleteGameLayer::onKeyReleased(int keyCode) {
  // Keys other than Back are ignored. Back leads to the entry scene, not to the map that the close
  // button goes to.
  if (keyCode != engine::KeyCode::Back) return;
  leaveTo(EntryGameLayer::scene(), kBackFade);
}

void CompleteGameLayer::onExit() {
  // Coins still flying, and a bonus the player watched a video for, belong
  // to the player: the upload below must carry them.
  if (coinsInFlight + bonusToCollect > 0) {
    GlobalData::instance().setTotalCoin(coinsInFlight + bonusToCollect);
    coinsInFlight = 0;
    bonusToCollect = 0;
  }
  // Runs even when nothing was owed, and before the base class leaves.
  GlobalData::instance().UpdatePlayerIdData(1);
  engine::Layer::onExit();
}
