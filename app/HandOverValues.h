#pragma once

// The small integer value sets that screens hand to each other through
// GlobalData. The integers are the game's own codes; screens store and compare
// them as plain ints.

// Who opened the popup or screen change that several screens can open. The
// opener stores it just before; nothing resets it afterwards.
namespace WindowType {
// Level-map heads-up display (balloon board, coin store, gift offer, lucky
// wheel), the map's daily check, the coin store before its video reward.
inline constexpr int LevelMapHud = 0;
// Level-map ad-free button; the level scene's store for lack of coins.
inline constexpr int MapAdFreeOrLevelStore = 1;
// Launch, result popup Close and ad-free, pause Home, booster offer buy:
// the loading screen goes to the level map.
inline constexpr int ToLevelMap = 2;
// Level-map level button, result popup Next: the loading screen goes to a level.
inline constexpr int ToLevelScene = 3;
inline constexpr int ContinueOfferStore = 4;
inline constexpr int LuckyWheelStore = 5;
inline constexpr int LuckyWheelPrize = 8;
inline constexpr int ResultBonusVideo = 11;
inline constexpr int AdFreeOfferStore = 13;
}  // namespace WindowType

// The pre-level gift, applied when play starts.
namespace GiftType {
inline constexpr int None = -1;
inline constexpr int ExtraMoves = 0;
inline constexpr int HorizontalLine = 1;
inline constexpr int VerticalLine = 2;
inline constexpr int ColourBall = 3;
}  // namespace GiftType

// Kind of the last loss.
namespace FailType {
inline constexpr int Bomb = 0;
// Out of moves, the last bramble gone with a bramble target left, a pest out.
inline constexpr int OutOfMoves = 1;
}  // namespace FailType

// Result of the level just played. The level scene passes MarkWon to
// GlobalData::SetPlayChance, which stores Won.
namespace PlayChance {
inline constexpr int Lost = 0;
inline constexpr int Won = 2;
inline constexpr int MarkWon = 3;
}  // namespace PlayChance

// The three boosters; also the BuyType (0 before the first purchase) and the
// index of the "TOOLNUM_%d" keys.
namespace BoosterType {
inline constexpr int None = 0;
inline constexpr int Lollipop = 1;
inline constexpr int RainbowBomb = 2;
inline constexpr int Reorder = 3;
inline constexpr int Count = 3;
}  // namespace BoosterType

// Kind of the reward the collect-or-double popup offers: coins, or a BoosterType.
namespace DoubleType {
inline constexpr int Coins = 0;
}  // namespace DoubleType

// The advertisement switch ("m_iShowGuangGao"). Callers treat 1 or more as on.
namespace AdShow {
inline constexpr int OffForGood = -1;
inline constexpr int AdFreePeriod = 0;
inline constexpr int On = 1;
}  // namespace AdShow

// Second argument of GlobalData::SetLevelCount.
namespace LevelCountStatus {
inline constexpr int Started = 0;
inline constexpr int Won = 1;
inline constexpr int Failed = 2;
}  // namespace LevelCountStatus
