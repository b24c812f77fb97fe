/*
 * Builds the display over the level map and routes its button presses to popups. init reads the
 * saved state first, then lays out the counters and buttons from one shared height, and finally
 * starts the timers. Each popup button goes through openPopup, which leaves a window type in
 * GlobalData; SetTheTouch reads that value when a popup hands control back and decides whether
 * another one follows. The labels and buttons kept as members are children of the display's node
 * tree, so the pointers are borrowed and may be null when a picture could not be loaded.
 */
#include "meta/ChooseLevelUpShow.h"

#include <cstdint>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"
#include "meta/GiftSpecialOfferLayer.h"
#include "meta/LuckyWheelLayer.h"
#include "meta/RemoveAdsLayer.h"
#include "meta/ShopLayerTable.h"
#include "meta/SweetCinemaLayer.h"

namespace {

constexpr const char* kCounterFont = "Select_Font_StarTotal.fnt";
// The app-open advertisement waits this long after the interstitial of the Back button.
constexpr std::uint32_t kInterstitialSplashDelay = 15;

// Gives null when the button cannot be created, so callers test the result before they scale, tag
// or hide it.
engine::MenuItemImage* imageButton(const char* normal, const char* pressed, engine::Vec2 at,
                                   engine::MenuCallback callback) {
  engine::MenuItemImage* button = engine::MenuItemImage::create(normal, pressed, std::move(callback));
  if (button) button->setPosition(at);
  return button;
}

// A board picture with its counter beside it, on the boards layer.
engine::Label* counterOn(engine::Node* boards, const char* board, engine::Vec2 at, engine::Vec2 labelOffset,
                         int value) {
  // A missing picture does not stop the counter: the label is created and placed on its own. Its
  // position is the picture's centre plus the offset, so the coin label at 325 with offset 6
  // stands at x 331.
  if (engine::Sprite* picture = engine::Sprite::create(board)) {
    picture->setPosition(at);
    boards->addChild(picture);
  }
  engine::Label* label = engine::Label::createWithBMFont(kCounterFont, format64("%d", value));
  if (label) {
    label->setPosition(at + labelOffset);
    boards->addChild(label);
  }
  return label;
}

}  // namespace

bool ChooseLevelUpShow::init() {
  if (!engine::Layer::init()) return false;
  engine::Layer* boards = engine::Layer::create();
  if (!boards) return false;
  // The boards lie at z 1, the menu at 2 and popups at 4, so a popup covers both.
  addChild(boards, 1);

  // The top board touches the top of the screen; the counters and the Back
  // button sit a little above its middle.
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  // Stays at the screen's upper edge if the board picture is missing, so the counters and buttons
  // still get a height.
  float top = visible.height;
  if (engine::Sprite* topBoard = engine::Sprite::create("mode_Topboard.png")) {
    top = visible.height - topBoard->getContentSize().height / 2;
    topBoard->setPosition(visible.width / 2, top);
    boards->addChild(topBoard);
  }
  // Cut to a whole number. On a screen 800 high with a board 101 high, top is 749.5 and boardsY
  // becomes 757.
  const float boardsY = static_cast<float>(static_cast<int>(top + 8));

  GlobalData& data = GlobalData::instance();
  // Must be read before buildButtons, which uses the flag to hide the super-deal button.
  giftPackFlag = data.getGiftPackShow();
  highestUnlocked = data.GetLevelOfCurrent();
  boosterPanel.reset();
  PlatformBridge::GoogleLoadAds();

  buildBoards(boards, boardsY);
  buildButtons(boardsY);

  scheduleOnce(
      "DailyRewardCheck", [this](float dt) { DailyRewardCheck(dt); }, DailyCheckDelay);
  // Run once by hand so that the marker is right from the start; the timer below would first look
  // after its interval of 3 seconds.
  CheckTheWatchButton(0);
  schedule(
      "CheckTheWatchButton", [this](float dt) { CheckTheWatchButton(dt); }, WatchButtonInterval);
  return true;
}

void ChooseLevelUpShow::buildBoards(engine::Node* boards, float boardsY) {
  const GlobalData& data = GlobalData::instance();
  coinsShown = data.getTotalCoin();
  coinLabel = counterOn(boards, "Select_TotalCoins.png", {325, boardsY - 5}, {6, 4}, coinsShown);
  // The total of best stars is not refreshed while the display is shown.
  starLabel = counterOn(boards, "level_scene_StarBg.png", {155, boardsY - 5}, {10, 5}, data.GetCurrentGroupStars());
}

void ChooseLevelUpShow::buildButtons(float boardsY) {
  // Turns a member function into a menu callback. The callback holds a plain `this`, which works
  // because the menu is a child of this display.
  auto handler = [this](void (ChooseLevelUpShow::*method)(engine::Node*)) {
    return [this, method](engine::Node* sender) { (this->*method)(sender); };
  };
  engine::MenuItemImage* back = imageButton("QX_Level_BackBtn_1.png", "QX_Level_BackBtn_2.png", {40, boardsY - 4},
                                            handler(&ChooseLevelUpShow::ExitToMainScreen));
  engine::MenuItemImage* vip =
      imageButton("VIP_Btn_1.png", "VIP_Btn_2.png", {440, 580}, handler(&ChooseLevelUpShow::DailyIconCall));
  if (vip) vip->setScale(1.1f);
  cinemaButton = imageButton("Cinema/SweetCinema_Icon_1.png", "Cinema/SweetCinema_Icon_2.png", {440, 480},
                             handler(&ChooseLevelUpShow::CinemaButtonCall));
  if (cinemaButton) cinemaButton->setTag(CinemaButtonTag);
  engine::MenuItemImage* store = imageButton("CoinShop_Open_0.png", "CoinShop_Open_1.png", {330, 765},
                                             handler(&ChooseLevelUpShow::BuyCoinButtonCall));
  superDealButton = imageButton("SuperDeal_Btn_1.png", "SuperDeal_Btn_2.png", {40, 670},
                                handler(&ChooseLevelUpShow::GetGiftButtonCall));
  // Hidden rather than left out, so the button stays in the menu and the member keeps pointing at
  // it.
  if (superDealButton && giftPackFlag == 0) superDealButton->setVisible(false);
  luckyWheelButton = imageButton("LuckyWheel_Btn_1.png", "LuckyWheel_Btn_2.png", {440, 680},
                                 handler(&ChooseLevelUpShow::GetLuckyWheelCall));

  buttonGroup = engine::Menu::create({back, cinemaButton, store, superDealButton, luckyWheelButton, vip});
  if (!buttonGroup) return;
  buttonGroup->setPosition(0, 0);
  addChild(buttonGroup, 2);
}

void ChooseLevelUpShow::SetCoinNewNum() {
  // Reads the whole balance again instead of adding a difference, so repeated calls cannot count a
  // reward twice. The caller must have changed the balance before it calls.
  coinsShown = GlobalData::instance().getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coinsShown));
}

void ChooseLevelUpShow::RebackWindowCoin(int) { SetCoinNewNum(); }

// The window type stays changed even when the popup cannot be built. The template is defined in
// this source file, so only code here can use it for a new popup class.
template <class Popup>
void ChooseLevelUpShow::openPopup(int windowType) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // Stored first: the popup copies it when it is built.
  GlobalData::instance().setWindowType(windowType);
  Popup* popup = Popup::create();
  if (!popup) return;
  popup->setPosition(0, 0);
  addChild(popup, PopupZ, PopupTag);
}

// This handler alone passes MapAdFreeOrLevelStore. SetTheTouch looks for that value and opens
// nothing after the ad-free offer.
void ChooseLevelUpShow::DailyIconCall(engine::Node*) { openPopup<RemoveAdsLayer>(WindowType::MapAdFreeOrLevelStore); }
void ChooseLevelUpShow::CinemaButtonCall(engine::Node*) { openPopup<SweetCinemaLayer>(WindowType::LevelMapHud); }
void ChooseLevelUpShow::BuyCoinButtonCall(engine::Node*) { openPopup<ShopLayerTable>(WindowType::LevelMapHud); }
void ChooseLevelUpShow::GetGiftButtonCall(engine::Node*) { openPopup<GiftSpecialOfferLayer>(WindowType::LevelMapHud); }
void ChooseLevelUpShow::GetLuckyWheelCall(engine::Node*) { openPopup<LuckyWheelLayer>(WindowType::LevelMapHud); }

// The window type must be tested before a popup opens here, because openPopup overwrites it. With
// the flag at 1 an even draw opens the gift offer and an odd one the lucky wheel; with another
// flag value the wheel opens and no random number is drawn, which matters to runs that depend on
// the seed. The handlers ignore their sender, so null will do.
void ChooseLevelUpShow::SetTheTouch() {
  if (buttonGroup) buttonGroup->setEnabled(true);
  if (GlobalData::instance().getWindowType() == WindowType::MapAdFreeOrLevelStore) return;
  if (giftPackFlag == 1 && engine::rand() % 2 == 0)
    GetGiftButtonCall(nullptr);
  else
    GetLuckyWheelCall(nullptr);
}

void ChooseLevelUpShow::ExitToMainScreen(engine::Node*) {
  // Ignores the button while a reward is still on its way, since leaving would lose it.
  if (IsPayingOut()) return;
  GlobalData& data = GlobalData::instance();
  if (data.getAdShow() >= AdShow::On) {
    // The time is stored before the interstitial is requested: the current second plus 15.
    data.setSplashTimeRecord(static_cast<std::uint32_t>(engine::unixTime()) + kInterstitialSplashDelay);
    PlatformBridge::GoogleShowInterstitial2(1, 2, 0);
  }
  // If the title scene cannot be built, the map stays on screen.
  if (engine::Scene* title = EntryGameLayer::scene())
    engine::Director::instance().replaceScene(title, TitleFadeSeconds);
}

// Brings the marker into line with the current state, so it can run any number of times. The
// comparison is strict: 30 seconds after the allowance ran out there is still no marker, after 31
// there is, provided a video is ready.
void ChooseLevelUpShow::CheckTheWatchButton(float) {
  if (!cinemaButton) return;
  const std::int64_t now = engine::unixTime();
  const std::int64_t ranOut = GlobalData::instance().getCinemaOverTime();
  const bool ready = PlatformBridge::GetVideoADStatus() == 1;
  engine::Node* marker = cinemaButton->getChildByTag(VideoMarkerTag);
  if (ready && now - ranOut > CinemaWaitSeconds) {
    // An existing marker is kept, so its animation is not restarted at each check and markers do
    // not pile up.
    if (marker) return;
    engine::Armature* remind = engine::Armature::create("Level_Remind");
    if (!remind) return;
    const engine::Size size = cinemaButton->getContentSize();
    remind->setPosition(size.width - 18, size.height - 10);
    cinemaButton->addChild(remind, 1, VideoMarkerTag);
    remind->getAnimation()->play("gantanhao");
  } else if (marker) {
    marker->removeFromParent();
  }
}
