/*
 * Answers by exact, case-sensitive class name whether a node counts as a popup; a name outside the
 * fixed set gives false.
 */
#include "host/driver/PopupClasses.h"

#include <set>

namespace host {

bool isPopupClass(std::string_view className) {
  // Built once, on the first call. The views point at string literals, which outlive the set.
  static const std::set<std::string_view> kPopups = {
      // in-level popups
      "BeginLevelLayer", "TargetShowLayer", "PausePlayLayer", "RelifeTimeLayer", "CompleteGameLayer",
      "ToolBuyLayer", "ToolSpecialOffLayer",
      // meta-game popups
      "LuckyWheelLayer", "SweetCinemaLayer", "WatchVideoDoubleLayer", "ToolNumShowLayer", "ShopLayerTable",
      "GiftSpecialOfferLayer", "RemoveAdsLayer", "RateStarsLayer", "DailyBonusLayer", "SettingsLayer",
      "WatchAdLayer", "WatchCoinLayer",
      // account popups
      "SignInLayer", "SignRegisterLayer", "SignChangeCodeLayer", "SignForgotCodeLayer", "DeleteAccountLayer",
      "SignOutLayer"};
  return kPopups.count(className) > 0;
}

}  // namespace host
