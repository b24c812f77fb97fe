// The result popup's first seconds: the stars light up one by one, the rating
// text, the character and a coin per star follow, a rating prompt may open,
// an interstitial is asked for on some levels, and a level ended without a
// star shows a failure tip, sometimes with a discounted booster offer.

#include <string>
#include <vector>

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Animation.h"
#include "engine/media/Sprite.h"
#include "engine/media/particles/ParticleSystem.h"
#include "engine/media/widgets/Menu.h"
#include "meta/RateStarsLayer.h"
#include "popups/CompleteGameLayer.h"
#include "popups/PopupParts.h"
#include "popups/ToolSpecialOffLayer.h"

namespace {

// The look and sound of one star as it lights. hitAngle is the rotation given to the hit
// animation, so the left star's splash leans one way, the middle one stays upright and the right
// one leans the other way.
struct StarLook {
  const char* sound;
  const char* picture;
  float hitAngle;
};
// Read with star - 1, like the picture lists below, so the order of the entries must stay that of
// the stars: star 3 takes entry 2.
const StarLook kStars[] = {{"Music/StarShin1.mp3", "QX_Win_WinStar.png", -30},
                           {"Music/StarShin2.mp3", "QX_Win_WinStar2.png", 0},
                           {"Music/StarShin3.mp3", "QX_Win_WinStar3.png", 30}};
const char* const kGreySlots[] = {"QX_Fail_FailStar.png", "QX_Fail_FailStar2.png", "QX_Fail_FailStar3.png"};
const char* const kRatingTexts[] = {"QX_Win_NotBadTxt.png", "QX_Win_GreatTxt.png", "QX_Win_AwesomeTxt.png"};
const char* const kBoosterPictures[] = {"Booster_GetLollipop.png", "Booster_GetRainbow.png", "Booster_GetReorder.png"};
// When each star lights, counted from the start of the star show.
const float kStarDelays[] = {0.2f, 0.6f, 1.1f};
// The pictures of the hit animation run from Star_Hit_0.png to Star_Hit_12.png; at 0.06 s each the
// splash lasts 0.78 s.
constexpr int kStarHitPictures = 13;
// The booster offer follows the tips about boosters 1..3 from these level indexes on.
constexpr int kOfferFromLevelIndex[] = {13, 20, 29};
constexpr int kInterstitialFromLevelIndex = 10;
// The interstitial's arguments, passed on as they are.
constexpr int kInterstitialArgs[] = {1, 2, 0};

// Guards the lookups by star - 1: a star count of 0, or one above 3, would read outside the
// three-entry tables.
bool isStar(int star) { return star >= 1 && star <= 3; }

}  // namespace

void CompleteGameLayer::ShowHuiStarPic() {
  for (int star = 1; star <= 3; ++star) addPopupSprite(this, kGreySlots[star - 1], starSlot(star), 2);
}

// Sets up the whole show with one-shot timers that all count from this call. With three stars the
// first star and the rating text come at 0.2 s, the second star at 0.6 s and the third at 1.1 s;
// with none, ShowPingjia alone runs, at 0.1 s.
void CompleteGameLayer::ShowStarSchedule(float) {
  // Only 1..3 light stars; the rating text comes with the first.
  if (isStar(starCount)) {
    scheduleOnce(
        "ShowStarShin1", [this](float dt) { ShowStarShin1(dt); }, kStarDelays[0]);
    if (starCount >= 2)
      scheduleOnce(
          "ShowStarShin2", [this](float dt) { ShowStarShin2(dt); }, kStarDelays[1]);
    if (starCount >= 3)
      scheduleOnce(
          "ShowStarShin3", [this](float dt) { ShowStarShin3(dt); }, kStarDelays[2]);
  }
  // Scheduled for a lost level too, because ShowPingjia also brings in the failing character and
  // the failure tip.
  scheduleOnce(
      "ShowPingjia", [this](float dt) { ShowPingjia(dt); }, starCount > 0 ? 0.2f : 0.1f);
  // Odd level indexes from 11 on ask for the interstitial: 11 and 13 do, 10 and 12 do not.
  if (levelIndex >= kInterstitialFromLevelIndex && levelIndex % 2 == 1)
    AdProtocol::ShowInterstitial(kInterstitialArgs[0], kInterstitialArgs[1], kInterstitialArgs[2]);
}

void CompleteGameLayer::ShowStarShin1(float) { showStar(1); }
void CompleteGameLayer::ShowStarShin2(float) { showStar(2); }
void CompleteGameLayer::ShowStarShin3(float) { showStar(3); }

// Needs a star from 1 to 3, since the sound is looked up before ShowShinPic makes its own range
// check. The timers set by ShowStarSchedule pass just those numbers.
void CompleteGameLayer::showStar(int star) {
  MusicPlayManager::instance().PlaySoundEffect(kStars[star - 1].sound);
  ShowShinPic(starSlot(star), star);
}

// Lays the effects of one star over its slot: a growing burst, sparks, a splash and the lit star.
// The first three are temporary and remove themselves when they finish; the lit star stays. Each
// is built independently, so a missing picture drops that effect and leaves the others running.
void CompleteGameLayer::ShowShinPic(engine::Vec2 slot, int star) {
  if (!isStar(star)) return;
  // Makes a new action at each call, because the burst and the splash each need their own instance
  // to end their sequence with.
  auto removeItself = [this] { return engine::CallFuncN::create([this](engine::Node* node) { RemoveItSelf(node); }); };

  if (engine::Sprite* burst = addPopupSprite(this, "starshin.png", slot, 0)) {
    burst->setScale(0.1f);
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.3f, 200), engine::ScaleTo::create(0.3f, 3)), removeItself()));
  }
  if (engine::ParticleSystem* sparks = engine::ParticleSystem::create("Star_Hit.plist")) {
    sparks->setPosition(slot);
    sparks->setAutoRemoveOnFinish(true);
    addChild(sparks, 3);
  }
  if (engine::Sprite* hit = addPopupSprite(this, "Star_Hit_0.png", slot, 2)) {
    hit->setRotation(kStars[star - 1].hitAngle);
    std::vector<std::string> pictures;
    for (int n = 0; n < kStarHitPictures; ++n) pictures.push_back(format64("Star_Hit_%d.png", n).str());
    // Without the frames no sequence would run to remove the sprite, and the first splash picture
    // would stay on the star, so the sprite is taken off at once.
    if (engine::Animation* frames = engine::Animation::createWithPictures(pictures, 0.06f))
      hit->runAction(engine::Sequence::create(engine::Animate::create(frames), removeItself()));
    else
      hit->removeFromParent();
  }
  if (engine::Sprite* lit = addPopupSprite(this, kStars[star - 1].picture, slot, 2)) {
    // The star pops in: it grows from 0.2 to 1.3 in 0.2 s and settles at 1 in another 0.1 s, which
    // ends together with the 0.3 s fade to full opacity.
    lit->setOpacity(50);
    lit->setScale(0.2f);
    lit->runAction(engine::Spawn::create(
        engine::FadeTo::create(0.3f, 255),
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.1f, 1))));
  }
}

// Shows the outcome as a whole. One to three stars bring a rating text, perhaps the rating prompt,
// and coins; the character appears either way, and zero stars lead on to the failure tip.
void CompleteGameLayer::ShowPingjia(float) {
  GlobalData& data = GlobalData::instance();
  if (isStar(starCount)) {
    if (engine::Sprite* rating = addPopupSprite(this, kRatingTexts[starCount - 1], {240, 600}, 2)) {
      rating->setScale(0);
      rating->runAction(engine::ScaleTo::create(0.3f, 0.9f));
    }
    const bool signedIn = PlatformBridge::GoogleLoginStatus() == 1;
    // The prompt waits 1.2 s from here, about 1.4 s into the show, so that it opens after the
    // third star has lit at 1.1 s.
    if (signedIn && data.getIsRate() == 1 && starCount >= 2)
      scheduleOnce(
          "RateStarShow", [this](float dt) { RateStarShow(dt); }, 1.2f);
    // The first three levels pay no coins for their stars.
    if (levelIndex > 2) SetCoinFlyNum(1, starCount);
  }
  const bool anyStar = starCount > 0;
  if (engine::Sprite* character =
          addPopupSprite(this, anyStar ? "Win_Character.png" : "Fail_Character.png", {240, 410}, 1)) {
    // The character grows from a fifth of its size while rising from y 410, to 470 after a win and
    // to 520 after a loss.
    character->setScale(0.2f);
    character->runAction(engine::Spawn::create(engine::MoveTo::create(0.3f, {240, anyStar ? 470.0f : 520.0f}),
                                               engine::ScaleTo::create(0.3f, 1)));
  }
  if (starCount == 0) showFailTip();
}

// From level index 20 on, the tips narrow to the first four one time in three.
void CompleteGameLayer::showFailTip() {
  int range = 8;
  if (levelIndex >= 20 && engine::rand() % 3 == 0) range = 4;
  // The tip number starts at 1, as the tip pictures and the booster numbers do. Tips 1 to 3 are
  // about boosters, so narrowing the range from 8 to 4 raises their share from 3 in 8 to 3 in 4.
  failTip = engine::rand() % range + 1;
  if (engine::Sprite* board = addPopupSprite(this, "Fail_Tips_Board.png", {240, 650}, 0)) {
    board->setScale(0.7f);
    const engine::Size size = board->getContentSize();
    // The text is a child of the board, placed at its centre, so it grows together with it.
    addPopupSprite(board, format64("Fail_Tips_%d.png", failTip).str(), {size.width / 2, size.height / 2}, 1);
    board->runAction(engine::ScaleTo::create(0.2f, 1));
  }
  const bool offerDrawn = engine::rand() % 3 == 0;
  const bool boosterTip = failTip >= 1 && failTip <= 3;
  // boosterTip must be tested before the table is read, as failTip - 1 is a valid index only for
  // tips 1 to 3. Tip 2, for example, can bring an offer at level index 20 but not at 19, and then
  // only when the one-in-three draw succeeds.
  if (offerDrawn && boosterTip && levelIndex >= kOfferFromLevelIndex[failTip - 1]) {
    // The tip number doubles as the booster number; BuyOverContinuePlayGame reads it back to know
    // which booster to hand out.
    GlobalData::instance().setThelevelTip(failTip);
    // Keeps the player from leaving during the 0.7 s before the offer opens and while it is up.
    // ContinuePlayGame or BuyOverContinuePlayGame switches the buttons back on.
    if (buttonGroup) buttonGroup->setEnabled(false);
    scheduleOnce(
        "ShowToolSpecialOff", [this](float dt) { ShowToolSpecialOff(dt); }, 0.7f);
  }
}

void CompleteGameLayer::RateStarShow(float) {
  if (RateStarsLayer* rating = RateStarsLayer::create()) {
    rating->setPosition(0, 0);
    addChild(rating, 3);
  }
}

void CompleteGameLayer::ShowToolSpecialOff(float) {
  if (ToolSpecialOffLayer* offer = ToolSpecialOffLayer::create()) {
    offer->setPosition(0, 0);
    addChild(offer, 4);
  } else if (buttonGroup) {
    // Without the offer nothing would switch the buttons back on.
    buttonGroup->setEnabled(true);
  }
}

void CompleteGameLayer::ContinuePlayGame() {
  if (buttonGroup) buttonGroup->setEnabled(true);
}

// Ends the offer after a purchase: control returns to the popup first, then the bought booster is
// shown for 2.5 s and added to the player's stock.
void CompleteGameLayer::BuyOverContinuePlayGame() {
  setTouchEnabled(true);
  if (buttonGroup) buttonGroup->setEnabled(true);
  MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
  GlobalData& data = GlobalData::instance();
  const int booster = data.getThelevelTip();
  // Leaves only after touches and buttons are back on, so an unusable booster number cannot lock
  // the popup.
  if (booster < 1 || booster > 3) return;
  if (engine::Sprite* picture = addPopupSprite(this, kBoosterPictures[booster - 1], {240, 450}, 4)) {
    const engine::Size size = picture->getContentSize();
    // The light turns forever behind the picture. As a child of it, it goes away with the picture
    // and needs no removal of its own.
    if (engine::Sprite* light = addPopupSprite(picture, "Light.png", {size.width / 2, size.height / 2}, -1))
      light->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, -270)));
    picture->runAction(
        engine::Sequence::create(engine::DelayTime::create(2.5f),
                                 engine::CallFuncN::create([this](engine::Node* node) { RemoveItSelf(node); })));
  }
  // Stands outside the picture block, so the three boosters are added even when the picture cannot
  // be loaded.
  data.setToolNum(booster, data.getToolNum(booster) + 3);
}
