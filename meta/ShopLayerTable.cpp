/*
 * Builds the store's sliding boards, watches for a rewarded video and handles closing. The title
 * board carries the counter, the first page and the close button, so moving it moves them all. A
 * video press leads to a poll of its play status, and a watched video becomes a product for
 * SetNewCoinNum to grant. On closing, rewards that have not landed are settled first, then the
 * opener is told, and the layer is removed last.
 */
#include "meta/ShopLayerTable.h"

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"

namespace {
constexpr std::uint8_t kDimAlpha = 140;
constexpr float kVideoCheckSeconds = 5;
constexpr float kVideoPollSeconds = 0.3f;
}  // namespace

bool ShopLayerTable::init() {
  if (!initWithColor({0, 0, 0, kDimAlpha})) return false;
  GlobalData& data = GlobalData::instance();
  // The opener has to store its window type before create; this copy later decides whom the
  // closing store notifies.
  openerType = data.getWindowType();

  const engine::Size visible = engine::Director::instance().getVisibleSize();
  titleBoard = engine::Sprite::create("CoinShop_Title.png");
  if (!titleBoard) return false;
  const engine::Size title = titleBoard->getContentSize();
  titleBoard->setPosition(visible.width / 2, visible.height + title.height + 400);
  addChild(titleBoard, 0);

  if (engine::Layer* counter = engine::Layer::create()) {
    titleBoard->addChild(counter);
    coinCount = data.getTotalCoin();
    coinLabel = popup_parts::addCoinCounter(counter, {80, 50}, {96, 50}, coinCount);
    if (coinLabel) coinLabel->setScale(0.9f);
  }

  pageBoard = engine::Sprite::create("CoinShop_Board_2.png");
  if (!pageBoard) return false;
  // The page hangs under the title with its top edge at y 10 of the title board: a page 400 high
  // gets its centre at -190.
  pageBoard->setPosition(title.width / 2, 10 - pageBoard->getContentSize().height / 2);
  titleBoard->addChild(pageBoard, 1);
  engine::Layer* buttonLayer = engine::Layer::create();
  if (!buttonLayer) return false;
  titleBoard->addChild(buttonLayer, 1, ButtonLayerTag);
  FirstAddButtonGame(buttonLayer);

  engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { GuanbiCallback(sender); });
  engine::Menu* closeGroup = engine::Menu::create({close});
  if (!close || !closeGroup) return false;
  close->setPosition(435, title.height - 40);
  titleBoard->addChild(closeGroup, 1);

  // At rest the title's top edge lies at y 800: a title 200 high rests at 700, after swinging
  // through 690 and 705.
  const float rest = 800 - title.height / 2;
  popup_parts::moveThrough(titleBoard, {{{240, rest - 10}, 0.25f}, {{240, rest + 5}, 0.15f}, {{240, rest}, 0.1f}});
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");

  setKeyboardEnabled(true);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  // The first check runs at once, since the schedule would leave the button's state open for five
  // seconds.
  CheckTheWatchButton(0);
  schedule("CheckTheWatchButton", [this](float dt) { CheckTheWatchButton(dt); }, kVideoCheckSeconds);
  return true;
}

void ShopLayerTable::CheckTheWatchButton(float) {
  if (!videoButton) return;
  if (PlatformBridge::GetVideoADStatus() == 1) {
    videoButton->setEnabled(true);
    return;
  }
  // With no video ready each check asks for one to load, and the button stays off until a later
  // check finds it.
  PlatformBridge::GoogleLoadAds();
  videoButton->setEnabled(false);
}

void ShopLayerTable::VideoWatchCallBack() {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // Only a video that this press starts can pay: with none ready nothing is
  // polled, so an earlier video's status is never paid a second time.
  if (PlatformBridge::GetVideoADStatus() != 1) return;
  videoStarted = 1;
  AdProtocol::StartRewardedVideo(VideoAdPlacement::Store);
  schedule("CheckVideoTheRewardNum", [this](float dt) { CheckVideoTheRewardNum(dt); }, kVideoPollSeconds);
}

// Polled every 0.3 s. A status that is neither of the two handled here leaves the poll running.
void ShopLayerTable::CheckVideoTheRewardNum(float) {
  const int status = PlatformBridge::GetVideoADPlayStatus();
  if (status == VideoPlayStatus::EndedWithoutReward) {
    unschedule("CheckVideoTheRewardNum");
    currentProduct = -1;
    return;
  }
  if (status != VideoPlayStatus::Watched) return;
  unschedule("CheckVideoTheRewardNum");
  // The button stays off until CheckTheWatchButton finds a video ready again.
  if (videoButton) videoButton->setEnabled(false);
  // The product has to be set before SetNewCoinNum runs, which grants whatever currentProduct
  // holds.
  currentProduct = 0;
  scheduleOnce("SetNewCoinNum", [this](float dt) { SetNewCoinNum(dt); }, 0.01f);
}

void ShopLayerTable::GuanbiCallback(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // Rewards still flying hold back the close button, whereas Back skips this test and leaves their
  // settling to RemoveitselfCallBack.
  if (rewardsInFlight()) return;
  onKeyReleased(engine::KeyCode::Back);
}

void ShopLayerTable::onKeyReleased(int keyCode) {
  // The flag stops a second press during the slide from starting another exit.
  if (keyCode != engine::KeyCode::Back || closing) return;
  closing = true;
  popup_parts::moveThrough(titleBoard, {{{240, 1600}, 0.3f}},
                           [this](engine::Node* node) { RemoveitselfCallBack(node); });
  runAction(engine::FadeTo::create(0.3f, 0));
}

void ShopLayerTable::RemoveitselfCallBack(engine::Node*) {
  // Settling comes first so that the openers called below read a balance that already includes
  // these rewards.
  const Settled settled = settleRewards();
  if (settled.coins) refreshOpener();
  // The booster offer hears nothing while coins land; it reads the balance once the store has closed.
  if (openerType == WindowType::ToLevelMap) {
    if (CoinCounterOpener* offer = openerLink<CoinCounterOpener>(this)) offer->SetCoinNewNum();
  }
  // The booster numbers are refreshed before the level is told to go on.
  if (settled.boosters && openerType == WindowType::MapAdFreeOrLevelStore) {
    if (LevelStoreOpener* level = openerLink<LevelStoreOpener>(this)) level->ToolFreshNumCall();
  }
  if (openerType == WindowType::MapAdFreeOrLevelStore) {
    if (LevelStoreOpener* level = openerLink<LevelStoreOpener>(this)) level->GetCoinContinuePlayGame();
  }
  // The banner comes back unless advertisements are off.
  if (GlobalData::instance().getAdShow() > 0) PlatformBridge::GoogleShowBanner();
  removeFromParent();
}

// This path credits the rewards but notifies no opener.
void ShopLayerTable::onExit() {
  // Leaving with the scene: what is still in the air is credited all the same.
  settleRewards();
  engine::LayerColor::onExit();
}
