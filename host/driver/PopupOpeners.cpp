#include "host/driver/PopupOpeners.h"

#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "host/driver/GameSteps.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/DailyBonusLayer.h"
#include "meta/SettingsLayer.h"
#include "meta/WatchAdLayer.h"
#include "meta/WatchCoinLayer.h"
#include "play/BlastPlayingScene.h"

namespace host {
namespace {

// The level's popups stand on it under this tag at this z-order.
constexpr int kLevelPopupTag = 102;
constexpr int kLevelPopupZ = 4;

ChooseLevelUpShow* runningDisplay(std::string& error) {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (scene)
    for (engine::Node* child : scene->getChildren())
      if (auto* display = dynamic_cast<ChooseLevelUpShow*>(child)) return display;
  error = "the level map is not running";
  return nullptr;
}

BlastPlayingScene* playingLevel(std::string& error) {
  BlastPlayingScene* level = runningLevel();
  if (!level) error = "no level is running";
  return level;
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

bool openSettings(std::string& error) {
  engine::Node* screen = runningScreen(error);
  return screen && addPopup<SettingsLayer>(screen, GlobalData::instance().getWindowType(), ChooseLevelUpShow::PopupZ,
                                           ChooseLevelUpShow::PopupTag, error);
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

bool openPause(std::string& error) {
  BlastPlayingScene* level = playingLevel(error);
  if (level) level->PlayPause(nullptr);
  return level != nullptr;
}

struct Entry {
  std::string_view className;
  bool (*open)(std::string& error);
};

const Entry kOpeners[] = {
    {"LuckyWheelLayer", fromDisplayButton<&ChooseLevelUpShow::GetLuckyWheelCall>},
    {"SweetCinemaLayer", fromDisplayButton<&ChooseLevelUpShow::CinemaButtonCall>},
    {"ShopLayerTable", fromDisplayButton<&ChooseLevelUpShow::BuyCoinButtonCall>},
    {"GiftSpecialOfferLayer", fromDisplayButton<&ChooseLevelUpShow::GetGiftButtonCall>},
    {"RemoveAdsLayer", fromDisplayButton<&ChooseLevelUpShow::DailyIconCall>},
    {"DailyBonusLayer", openDailyBonus},
    {"SettingsLayer", openSettings},
    {"WatchAdLayer", openWatchAd},
    {"WatchCoinLayer", openWatchCoin},
    {"PausePlayLayer", openPause},
};

}  // namespace

bool openPopup(std::string_view className, std::string& error) {
  for (const Entry& entry : kOpeners)
    if (entry.className == className) return entry.open(error);
  error = "no opener for '" + std::string(className) + "'; one of:";
  for (std::string_view name : openablePopups()) error += " " + std::string(name);
  return false;
}

std::vector<std::string_view> openablePopups() {
  std::vector<std::string_view> names;
  for (const Entry& entry : kOpeners) names.push_back(entry.className);
  return names;
}

}  // namespace host
