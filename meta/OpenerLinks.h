#pragma once

#include "engine/core/Node.h"

// The call-backs that popups make on the screen that opened them, one small
// interface per set. An opener adds the popup to itself, so the
// popup finds it as its parent; the window type the popup copied when it was
// built says which set it wants, and the link is checked before the call: a
// parent that does not offer the set is not called.

// A screen with a coin counter that a popup over it refreshes after it has
// changed the balance (map heads-up display, result popup, continue offer,
// lucky wheel, ad-free offer).
class CoinCounterOpener {
 public:
  virtual ~CoinCounterOpener() = default;
  virtual void SetCoinNewNum() = 0;
};

// A screen that pays the coin reward the collect-or-double popup hands back
// (coin store, result popup): as offered, or doubled after the popup's video.
class CoinRewardOpener {
 public:
  virtual ~CoinRewardOpener() = default;
  virtual void SingleCoinsCallBack() = 0;
  virtual void DoubleCoinsCallBack() = 0;
};

// The map heads-up display as opener of the collect-or-double popup: pays
// `times` times the offered coins.
class MapCoinRewardOpener {
 public:
  virtual ~MapCoinRewardOpener() = default;
  virtual void RewardCoinContinueGame(int times) = 0;
};

// The lucky wheel as opener of the collect-or-double popup: pays its prize,
// of the kind (0 coins, else a BoosterType) and amount given.
class LuckyGiftOpener {
 public:
  virtual ~LuckyGiftOpener() = default;
  virtual void DoubleTheLuckyGift(int rewardType, int amount) = 0;
};

// The map heads-up display as opener of the gift offer: pays the gift pack.
class GiftPackOpener {
 public:
  virtual ~GiftPackOpener() = default;
  virtual void GiftRewardsCallBack() = 0;
};

// The level scene under a coin store it opened for lack of coins: re-reads
// the booster counts after boosters were credited, and resumes play when the
// store closes.
class LevelStoreOpener {
 public:
  virtual ~LevelStoreOpener() = default;
  virtual void GetCoinContinuePlayGame() = 0;
  virtual void ToolFreshNumCall() = 0;
};

// The map heads-up display as opener of the seven-day bonus: refreshes its
// coin counter after the day's coins were added, and takes the touches back
// when the bonus has gone.
class DailyBonusOpener {
 public:
  virtual ~DailyBonusOpener() = default;
  virtual void RebackWindowCoin(int amount) = 0;
  virtual void SetTheTouch() = 0;
};

// The map heads-up display as opener of the coins-by-video popup: pays the
// coins of the video that closed it.
class MapVideoCoinOpener {
 public:
  virtual ~MapVideoCoinOpener() = default;
  virtual void GetCoinContinuePlayGame() = 0;
};

// The level scene under the continue-by-video popup: a watched video
// continues the level with the moves given; otherwise the continue offer for
// coins opens.
class LevelContinueOpener {
 public:
  virtual ~LevelContinueOpener() = default;
  virtual void ContinueGameStart(int moves) = 0;
  virtual void MovesZeroToOver(float dt) = 0;
};

// The level scene under the popups it opens itself: the gift popup hands over
// to the target introduction, the pause popup and the booster purchase give
// play back, the purchase hands over what was bought or sends the player to
// the coin store.
class LevelPopupOpener {
 public:
  virtual ~LevelPopupOpener() = default;
  virtual void ShowTargetLayer(float dt) = 0;
  virtual void TargetShowOut() = 0;
  virtual void ContinuePlayGame() = 0;
  virtual void BuyOverContinuePlayGame(int boosters) = 0;
  virtual void NoCoinContinuePlayGame() = 0;
};

// The parent of `popup` as the link, or null when it does not offer it.
template <class Link>
Link* openerLink(const engine::Node* popup) {
  return popup ? dynamic_cast<Link*>(popup->getParent()) : nullptr;
}
