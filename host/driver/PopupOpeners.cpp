#include "host/driver/PopupOpeners.h"

#include "account/DeleteAccountLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "app/GlobalData.h"
#include "app/VideoAd.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/widgets/Menu.h"
#include "host/driver/GameSteps.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/DailyBonusLayer.h"
#include "meta/EntryGameLayer.h"
#include "meta/SettingsLayer.h"
#include "meta/ToolNumShowLayer.h"
#include "meta/WatchAdLayer.h"
#include "meta/WatchCoinLayer.h"
#include "meta/WatchVideoDoubleLayer.h"
#include "play/BlastPlayingScene.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/BeginLevelLayer.h"
#include "popups/CompleteGameLayer.h"

namespace host {
namespace {

// The level's popups stand on it under this tag at this z-order.
constexpr int kLevelPopupTag = scene_tags::LevelPopup;
constexpr int kLevelPopupZ = 4;
// The gift popup and the target introduction stand lower, under the pause button's popups.
constexpr int kLevelStartPopupZ = 3;
// The collect-or-double popup of the map's heads-up display.
constexpr int kDisplayDoubleZ = 2;
constexpr int kDisplayVideoCoins = 10;

// The first node of the class in the running scene, drawing order, depth first.
template <class T>
T* findIn(engine::Node* node) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
    if (T* deeper = findIn<T>(child)) return deeper;
  }
  return nullptr;
}

template <class T>
T* running(const char* whatIsMissing, std::string& error) {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  T* found = scene ? findIn<T>(scene) : nullptr;
  if (!found) error = whatIsMissing;
  return found;
}

ChooseLevelUpShow* runningDisplay(std::string& error) {
  return running<ChooseLevelUpShow>("the level map is not running", error);
}
BlastPlayingScene* playingLevel(std::string& error) {
  return running<BlastPlayingScene>("no level is running", error);
}
CompleteGameLayer* runningResult(std::string& error) {
  return running<CompleteGameLayer>("no result popup is open", error);
}
EntryGameLayer* runningTitle(std::string& error) {
  return running<EntryGameLayer>("the title screen is not running", error);
}

// The running screen's main layer: the scene's first child.
engine::Node* runningScreen(std::string& error) {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (scene && !scene->getChildren().empty()) return scene->getChildren().front();
  error = "no screen is running";
  return nullptr;
}

// Stores the window type, as openers do before building, and adds the popup
// at the origin; a popup that cannot be built is reported.
template <class Popup>
bool addPopup(engine::Node* opener, int windowType, int z, int tag, std::string& error) {
  GlobalData::instance().setWindowType(windowType);
  Popup* popup = Popup::create();
  if (!popup) {
    error = "the popup could not be built";
    return false;
  }
  popup->setPosition(0, 0);
  opener->addChild(popup, z, tag);
  return true;
}

// ---- the level map

// A popup the map's heads-up display opens with one of its buttons.
template <void (ChooseLevelUpShow::*button)(engine::Node*)>
bool fromDisplayButton(std::string& error) {
  ChooseLevelUpShow* display = runningDisplay(error);
  if (!display) return false;
  (display->*button)(nullptr);
  return true;
}

bool openDailyBonus(std::string& error) {
  ChooseLevelUpShow* display = runningDisplay(error);
  return display && addPopup<DailyBonusLayer>(display, DailyBonusLayer::Grant, ChooseLevelUpShow::PopupZ,
                                              ChooseLevelUpShow::PopupTag, error);
}

// The booster panel rises on the display as a booster fly-in brings it.
bool openBoosterPanel(std::string& error) {
  ChooseLevelUpShow* display = runningDisplay(error);
  if (!display) return false;
  if (!ToolNumShowLayer::riseOn(display, ChooseLevelUpShow::PopupZ)) error = "the popup could not be built";
  return error.empty();
}

bool openSettings(std::string& error) {
  engine::Node* screen = runningScreen(error);
  return screen && addPopup<SettingsLayer>(screen, GlobalData::instance().getWindowType(), ChooseLevelUpShow::PopupZ,
                                           ChooseLevelUpShow::PopupTag, error);
}

// ---- the running level

bool openGift(std::string& error) {
  BlastPlayingScene* level = playingLevel(error);
  return level && addPopup<BeginLevelLayer>(level, GlobalData::instance().getWindowType(), kLevelStartPopupZ,
                                            kLevelPopupTag, error);
}

bool openTargets(std::string& error) {
  BlastPlayingScene* level = playingLevel(error);
  if (level) level->ShowTargetLayer(0);
  return level != nullptr;
}

bool openPause(std::string& error) {
  BlastPlayingScene* level = playingLevel(error);
  if (level) level->PlayPause(nullptr);
  return level != nullptr;
}

bool openContinueOffer(std::string& error) { return offerContinue(FailType::OutOfMoves, error); }

// The booster being bought, or the lollipop when none is.
bool openBoosterPurchase(std::string& error) {
  const int stored = GlobalData::instance().getBuyType();
  const bool valid = stored >= BoosterType::Lollipop && stored <= BoosterType::Reorder;
  return host::openBoosterPurchase(valid ? stored : BoosterType::Lollipop, error);
}

// With the outcome, stars and score the level holds now.
bool openResult(std::string& error) {
  BlastPlayingScene* level = playingLevel(error);
  if (level) level->TransToGameOver(0);
  return level != nullptr;
}

bool openWatchAd(std::string& error) {
  BlastPlayingScene* level = playingLevel(error);
  return level && addPopup<WatchAdLayer>(level, GlobalData::instance().getWindowType(), kLevelPopupZ,
                                         kLevelPopupTag, error);
}

// On the map for its coins, in a level to resume play.
bool openWatchCoin(std::string& error) {
  if (BlastPlayingScene* level = runningLevel())
    return addPopup<WatchCoinLayer>(level, WatchCoinLayer::FromLevel, kLevelPopupZ, -1, error);
  ChooseLevelUpShow* display = runningDisplay(error);
  if (!display) error = "neither the level map nor a level is running";
  return display && addPopup<WatchCoinLayer>(display, WatchCoinLayer::FromMap, ChooseLevelUpShow::PopupZ,
                                             ChooseLevelUpShow::PopupTag, error);
}

// ---- the result popup

bool openRating(std::string& error) {
  CompleteGameLayer* result = runningResult(error);
  if (result) result->RateStarShow(0);
  return result != nullptr;
}

// As a failure tip that offers its booster: the tip's booster (the lollipop
// when the stored tip offers none), the result's buttons off meanwhile.
bool openBoosterOffer(std::string& error) {
  CompleteGameLayer* result = runningResult(error);
  if (!result) return false;
  GlobalData& data = GlobalData::instance();
  if (data.getThelevelTip() < BoosterType::Lollipop || data.getThelevelTip() > BoosterType::Reorder)
    data.setThelevelTip(BoosterType::Lollipop);
  if (result->getButtonGroup()) result->getButtonGroup()->setEnabled(false);
  result->ShowToolSpecialOff(0);
  return true;
}

// After the result popup's bonus video, as its watched answer brings it;
// on the map as the display's video coins bring it when another video is ready.
bool openCollectOrDouble(std::string& error) {
  if (engine::Scene* scene = engine::Director::instance().getRunningScene())
    if (CompleteGameLayer* result = findIn<CompleteGameLayer>(scene)) {
      result->CheckTheRewardNum(VideoPlayStatus::Watched);
      result->SetNewCoinNum(0);
      return true;
    }
  ChooseLevelUpShow* display = runningDisplay(error);
  if (!display) {
    error = "neither a result popup nor the level map is open";
    return false;
  }
  GlobalData& data = GlobalData::instance();
  data.setDoubleType(DoubleType::Coins);
  data.setDoubleCoin(kDisplayVideoCoins);
  return addPopup<WatchVideoDoubleLayer>(display, WindowType::MapAdFreeOrLevelStore, kDisplayDoubleZ,
                                         ChooseLevelUpShow::PopupTag, error);
}

// ---- the title screen and the account popups

template <class Popup>
bool onTitle(std::string& error) {
  EntryGameLayer* title = runningTitle(error);
  return title && addPopup<Popup>(title, GlobalData::instance().getWindowType(), 3, EntryGameLayer::PopupTag, error);
}

// The popups that the sign-in popup's buttons open on top of it.
template <void (SignInLayer::*button)(engine::Node*)>
bool onSignIn(std::string& error) {
  SignInLayer* signIn = running<SignInLayer>("the sign-in popup is not open", error);
  if (signIn) (signIn->*button)(nullptr);
  return signIn != nullptr;
}

struct Entry {
  std::string_view className;
  bool (*open)(std::string& error);
};

const Entry kOpeners[] = {
    // the level map
    {"LuckyWheelLayer", fromDisplayButton<&ChooseLevelUpShow::GetLuckyWheelCall>},
    {"SweetCinemaLayer", fromDisplayButton<&ChooseLevelUpShow::CinemaButtonCall>},
    {"ShopLayerTable", fromDisplayButton<&ChooseLevelUpShow::BuyCoinButtonCall>},
    {"GiftSpecialOfferLayer", fromDisplayButton<&ChooseLevelUpShow::GetGiftButtonCall>},
    {"RemoveAdsLayer", fromDisplayButton<&ChooseLevelUpShow::DailyIconCall>},
    {"DailyBonusLayer", openDailyBonus},
    {"ToolNumShowLayer", openBoosterPanel},
    {"SettingsLayer", openSettings},
    // the running level
    {"BeginLevelLayer", openGift},
    {"TargetShowLayer", openTargets},
    {"PausePlayLayer", openPause},
    {"RelifeTimeLayer", openContinueOffer},
    {"ToolBuyLayer", openBoosterPurchase},
    {"CompleteGameLayer", openResult},
    {"WatchAdLayer", openWatchAd},
    {"WatchCoinLayer", openWatchCoin},
    // over the result popup
    {"RateStarsLayer", openRating},
    {"ToolSpecialOffLayer", openBoosterOffer},
    {"WatchVideoDoubleLayer", openCollectOrDouble},
    // the title screen
    {"SignInLayer", onTitle<SignInLayer>},
    {"SignOutLayer", onTitle<SignOutLayer>},
    {"DeleteAccountLayer", onTitle<DeleteAccountLayer>},
    {"SignRegisterLayer", onSignIn<&SignInLayer::RegisterCodeShow>},
    {"SignForgotCodeLayer", onSignIn<&SignInLayer::ForgotCodeShow>},
    {"SignChangeCodeLayer", onSignIn<&SignInLayer::ChangeCodeShow>},
};

}  // namespace

bool openPopup(std::string_view className, std::string& error) {
  for (const Entry& entry : kOpeners)
    if (entry.className == className) return entry.open(error);
  error = "no opener for '" + std::string(className) + "'; one of:";
  for (std::string_view name : openablePopups()) error += " " + std::string(name);
  return false;
}

bool isPopupClass(std::string_view className) {
  for (const Entry& entry : kOpeners)
    if (entry.className == className) return true;
  return false;
}

std::vector<std::string_view> openablePopups() {
  std::vector<std::string_view> names;
  for (const Entry& entry : kOpeners) names.push_back(entry.className);
  return names;
}

}  // namespace host
