/*
 * Pays out products while keeping a record of everything still on its way, so that a coin or
 * booster is credited either when it lands or by settleRewards. A product becomes a coin grant;
 * the last coin of a bundle's grant queues its boosters, and a timed step launches them one kind
 * at a time. The lists grants, boostersWaiting and boostersFlying hold the three stages, and an
 * entry must leave its list when it is paid or it would be paid twice.
 */
#include <algorithm>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "meta/CoinFlyIn.h"
#include "meta/flyins/RewardFlights.h"
#include "meta/PopupParts.h"
#include "meta/ShopLayerTable.h"
#include "meta/ShopProducts.h"
#include "meta/ToolNumShowLayer.h"
#include "meta/WatchVideoDoubleLayer.h"

// What the coin store grants and how it reaches the player: coins fly to the
// store's counter and are credited one by one as they land, then a bundle's
// boosters fly into the booster bar and are credited as they land.

namespace {

// The store's coins: to its counter at the top left, a little faster than the map's.
const CoinFlyIn kStoreCoins{0.12f, 5, 160, 30, 0.5f, 0.1f, {60, 760}, 0.2f, 10, 0.3f, 100, 0.4f, 0.5f};
constexpr const char* kBoosterStep = "ToolNumCall";
constexpr float kBoosterStepSeconds = 0.6f;
constexpr int kBoosterZ = 2;
constexpr int kSharedCountPictures = 3;
constexpr int kMaxCountPicture = 49;

// setToolNum takes the new total, so the current number is read first and the count added to it.
void creditBoosters(int booster, int count) {
  GlobalData& data = GlobalData::instance();
  data.setToolNum(booster, data.getToolNum(booster) + count);
}

}  // namespace

// Grants whatever currentProduct names and then resets it to None, so a second call without a new
// press grants nothing. Product 7 and None match no branch. The float is ignored; it lets the
// method be used as a timed step.
void ShopLayerTable::SetNewCoinNum(float) {
  const int product = currentProduct;
  GlobalData& data = GlobalData::instance();
  if (product == ShopProducts::Video) {
    data.setDoubleType(DoubleType::Coins);
    // SingleCoinsCallBack and DoubleCoinsCallBack read this amount back when the player has
    // chosen.
    data.setDoubleCoin(ShopProducts::VideoCoins);
    data.setWindowType(WindowType::LevelMapHud);
    if (WatchVideoDoubleLayer* popup = WatchVideoDoubleLayer::create()) {
      popup->setPosition(0, 0);
      addChild(popup, 1, RewardPopupTag);
      // Counted only when the popup exists. Until the player chooses, this sum is what
      // settleRewards still owes for the video.
      videoRewardOffered += ShopProducts::VideoCoins;
    }
  } else if (product >= ShopProducts::FirstBundle && product <= ShopProducts::LastBundle) {
    const ShopProducts::Grant grant = ShopProducts::grantOf(product);
    startCoinGrant(grant.coinValue, grant.coins, product);
  } else if (product >= ShopProducts::FirstPack && product <= ShopProducts::LastPack) {
    const ShopProducts::Grant grant = ShopProducts::grantOf(product);
    const int flag = ShopProducts::firstPurchaseFlag(product);
    int coins = grant.coins;
    // The first grant of a pack pays twice: product 9 has flag 2 and gives 1200 instead of 600,
    // still in coins of 50.
    if (data.GetFirstGouMai(flag) == 0) {
      if (pageBoard)
        pageBoard->removeChildByTag(flag);
      else if (tableCell)
        tableCell->removeChildByTag(flag);
      // Set before any coin lands, so a second press during the flight pays the plain amount.
      data.setFirstGouMai(flag, 1);
      coins *= 2;
    }
    startCoinGrant(grant.coinValue, coins, 0);
  }
  currentProduct = ShopProducts::None;
}

void ShopLayerTable::SingleCoinsCallBack() {
  const int offered = GlobalData::instance().getDoubleCoin();
  // The offer moves from the popup to a coin grant. Without this subtraction settleRewards would
  // pay it a second time.
  videoRewardOffered = std::max(0, videoRewardOffered - offered);
  SetCoinFlyNum(ShopProducts::VideoCoinValue, offered);
}

void ShopLayerTable::DoubleCoinsCallBack() {
  const int offered = GlobalData::instance().getDoubleCoin();
  // Only the offered amount is taken off, although twice as much flies: with 10 offered, 10 leaves
  // the debt and 20 goes to the counter.
  videoRewardOffered = std::max(0, videoRewardOffered - offered);
  SetCoinFlyNum(ShopProducts::VideoCoinValue, 2 * offered);
}

void ShopLayerTable::SetCoinFlyNum(int value, int total) { startCoinGrant(value, total, 0); }

// Several grants can be in the air together, so the coins carry an id that ties each landing to
// its own grant. The ids must be above zero, because settleRewards recognises coins by that. A
// bundle of 0 means that no boosters follow.
void ShopLayerTable::startCoinGrant(int value, int total, int bundle) {
  const int id = nextGrant++;
  const int coins = kStoreCoins.start(this, value, total, id, [this](engine::Node* coin) { CoinFlyOverCall(coin); });
  // With no coin started there would be no landing to close the record, and rewardsInFlight would
  // stay true.
  if (coins > 0) grants.push_back({id, value, coins, 0, bundle});
}

// Reads the coin's worth from its tag and its grant id from its user data; both must be read
// before the coin is removed.
void ShopLayerTable::CoinFlyOverCall(engine::Node* coin) {
  const int value = coin->getTag();
  auto grant = std::find_if(grants.begin(), grants.end(),
                            [coin](const CoinGrant& g) { return g.id == coin->getUserData(); });
  if (grant != grants.end() && ++grant->coinsLanded >= grant->coinsExpected) {
    // Copied out first, because erasing the grant invalidates the iterator.
    const int bundle = grant->bundle;
    grants.erase(grant);
    // The sound is shared by all grants, so it stops only when the last one is complete.
    if (grants.empty()) CoinFlyIn::stopSound(this);
    if (bundle >= ShopProducts::FirstBundle) queueBundleBoosters(bundle);
  }
  // Unlike setToolNum, this is handed just the amount of the one coin, not a new total.
  GlobalData::instance().setTotalCoin(value);
  coin->removeFromParent();
  SetNewCoinChange();
}

void ShopLayerTable::queueBundleBoosters(int bundle) {
  const int count = ShopProducts::grantOf(bundle).boostersOfEachKind;
  // Bundle 2 queues 3 of each kind. Reorder has to stay last, because its landing is what sends
  // the bar away.
  for (int booster = BoosterType::Lollipop; booster <= BoosterType::Reorder; ++booster)
    boostersWaiting.push_back({booster, count});
  // The first kind flies at once; the others follow step by step, after any
  // boosters of an earlier bundle still waiting.
  if (isScheduled(kBoosterStep)) return;
  ToolNumCall(0);
  schedule(kBoosterStep, [this](float dt) { ToolNumCall(dt); }, kBoosterStepSeconds);
}

void ShopLayerTable::ToolNumCall(float) {
  // The step ends one tick after the last launch, so a bundle arriving in between simply joins it.
  if (boostersWaiting.empty()) {
    unschedule(kBoosterStep);
    return;
  }
  const BoosterFlight next = boostersWaiting.front();
  boostersWaiting.pop_front();
  SetToolNewNum(next.booster, next.count);
}

// Handles three states: a standing bar is left alone, a missing one rises, and a leaving one is
// called back.
void ShopLayerTable::showBoosterBar() {
  if (boosterBar && !barLeaving) return;
  if (!boosterBar) {
    boosterBar = ToolNumShowLayer::riseOn(this, kBoosterZ);
    return;
  }
  // More boosters come while the bar leaves: it comes back for them.
  boosterBar->stopAllActions();
  barLeaving = false;
  popup_parts::moveThrough(boosterBar, {{{0, 20}, 0.2f}, {{0, 0}, 0.2f}});
}

void ShopLayerTable::SetToolNewNum(int booster, int count) {
  MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
  showBoosterBar();
  reward_flights::BoosterFlight flight;
  flight.kind = booster;
  flight.count = count;
  // Each kind has its own column: kind 2 starts at x = 240.
  const float x = static_cast<float>(80 * booster + 80);
  flight.start = {x, 320};
  flight.startScale = 0.3f;
  flight.middle = {x, 500};
  flight.growSeconds = 0.3f;
  flight.middleWait = 0.5f;
  flight.end = ToolNumShowLayer::GetTheToolPosition(booster);
  flight.endScale = 0.5f;
  flight.endSeconds = 0.3f;
  engine::Node* picture = reward_flights::launchBooster(this, kBoosterZ, flight,
                                                        [this](engine::Node* node) { ToolFlyOverCall(node); });
  if (!picture) return;
  // The shared flight shows counts up to 3; a bundle gives up to 40 of a kind.
  if (count > kSharedCountPictures && count <= kMaxCountPicture) {
    if (engine::Sprite* number = engine::Sprite::create(format64("Reward_Booster_%d.png", count))) {
      const engine::Size size = picture->getContentSize();
      number->setPosition(size.width / 2 + 40, size.height / 2 - 50);
      // As a child of the picture, the number moves, shrinks and disappears with it.
      picture->addChild(number, 1);
    }
  }
  boostersFlying.push_back(picture);
}

void ShopLayerTable::ToolFlyOverCall(engine::Node* picture) {
  MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
  const int tag = picture->getTag();
  std::erase(boostersFlying, picture);
  // The tag holds both kind and count, so it is read before the picture goes.
  picture->removeFromParent();
  const int booster = reward_flights::kindOfBoosterTag(tag);
  creditBoosters(booster, reward_flights::countOfBoosterTag(tag));
  if (boosterBar) boosterBar->UpdateToolUsedNum(booster, 0);
  // The bar leaves after the last reorder of what is in the air or waiting.
  if (booster != BoosterType::Reorder || !boosterBar || !boostersWaiting.empty() || !boostersFlying.empty()) return;
  // boosterBar stays set while the bar sinks, so presses keep waiting and showBoosterBar can still
  // bring it back.
  barLeaving = true;
  boosterBar->sinkAway(0.4f, [this](engine::Node* bar) { ToolLayerRemoveIt(bar); });
}

void ShopLayerTable::ToolLayerRemoveIt(engine::Node* bar) {
  if (bar) bar->removeFromParent();
  boosterBar = nullptr;
  barLeaving = false;
  if (openerType != WindowType::MapAdFreeOrLevelStore) return;
  if (LevelStoreOpener* level = openerLink<LevelStoreOpener>(this)) level->ToolFreshNumCall();
}

void ShopLayerTable::SetNewCoinChange() {
  coinCount = GlobalData::instance().getTotalCoin();
  refreshOpener();
  if (!coinLabel) return;
  coinLabel->setString(format64("%d", coinCount));
  coinLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1)));
}

void ShopLayerTable::refreshOpener() {
  // The level (type 1) hears of boosters and of the store closing instead;
  // the booster offer (2) and the lucky wheel (5) get no refresh.
  if (openerType != WindowType::LevelMapHud && openerType != WindowType::AdFreeOfferStore &&
      openerType != WindowType::ContinueOfferStore)
    return;
  if (CoinCounterOpener* opener = openerLink<CoinCounterOpener>(this)) opener->SetCoinNewNum();
}

// The bar counts as a reward in flight even while it is only leaving. A video reward waiting in
// its popup does not count.
bool ShopLayerTable::rewardsInFlight() const {
  return !grants.empty() || boosterBar || !boostersWaiting.empty() || !boostersFlying.empty();
}

// Pays everything outstanding at once and reports which kinds were paid. All records are cleared
// on the way, so calling it again pays nothing more.
ShopLayerTable::Settled ShopLayerTable::settleRewards() {
  GlobalData& data = GlobalData::instance();
  Settled settled;
  for (const CoinGrant& grant : grants) {
    // Only coins that have not landed are paid: with 2 of 5 coins of 30 landed, this adds 90.
    data.setTotalCoin((grant.coinsExpected - grant.coinsLanded) * grant.value);
    settled.coins = true;
    if (grant.bundle >= ShopProducts::FirstBundle) {
      const int count = ShopProducts::grantOf(grant.bundle).boostersOfEachKind;
      for (int booster = BoosterType::Lollipop; booster <= BoosterType::Reorder; ++booster)
        boostersWaiting.push_back({booster, count});
    }
  }
  // The coins still in the air are paid now; they must not land as well.
  const engine::NodeList& children = getChildren();
  // Works on a copy, since removing a child changes the list being walked.
  for (engine::Node* child : std::vector<engine::Node*>(children.begin(), children.end()))
    if (child->getUserData() > 0) child->removeFromParent();
  grants.clear();
  CoinFlyIn::stopSound(this);

  // Must be worked out after unfinished bundles have joined the queue and before both lists are
  // emptied.
  settled.boosters = !boostersFlying.empty() || !boostersWaiting.empty();
  for (engine::Node* picture : boostersFlying) {
    creditBoosters(reward_flights::kindOfBoosterTag(picture->getTag()),
                   reward_flights::countOfBoosterTag(picture->getTag()));
    picture->removeFromParent();
  }
  boostersFlying.clear();
  for (const BoosterFlight& flight : boostersWaiting) creditBoosters(flight.booster, flight.count);
  boostersWaiting.clear();
  unschedule(kBoosterStep);

  // A video reward still waiting in its collect-or-double popup is paid as offered.
  if (videoRewardOffered > 0) {
    data.setTotalCoin(videoRewardOffered);
    settled.coins = true;
  }
  videoRewardOffered = 0;
  // The popup goes as well, so its buttons cannot grant the reward that was just paid.
  removeChildByTag(RewardPopupTag);
  return settled;
}
