#pragma once

// What each product of the coin store grants. Coins fly in coins of one value;
// a bundle's boosters (that many of each kind) follow its coins; a coin pack
// doubles its coins the first time it is granted.
namespace ShopProducts {

inline constexpr int None = -1;
inline constexpr int Video = 0;
inline constexpr int FirstBundle = 1;
inline constexpr int LastBundle = 6;
inline constexpr int FirstPack = 8;
inline constexpr int LastPack = 13;

// The video reward flies in coins worth this much.
inline constexpr int VideoCoinValue = 2;
// The coins the video reward offers.
inline constexpr int VideoCoins = 10;

struct Grant {
  int coins;
  int coinValue;
  int boostersOfEachKind;
};

// Products 1..6 and 8..13; anything else grants nothing.
inline Grant grantOf(int product) {
  switch (product) {
    case 1: return {150, 30, 1};
    case 2: return {600, 60, 3};
    case 3: return {1300, 100, 6};
    case 4: return {2900, 100, 12};
    case 5: return {7800, 600, 20};
    case 6: return {15000, 1000, 40};
    case 8: return {100, 20, 0};
    case 9: return {600, 50, 0};
    case 10: return {1300, 100, 0};
    case 11: return {2900, 100, 0};
    case 12: return {7800, 600, 0};
    case 13: return {15000, 1000, 0};
    default: return {0, 1, 0};
  }
}

// The first-purchase flag (GlobalData::GetFirstGouMai) of coin pack 8..13.
inline constexpr int firstPurchaseFlag(int product) { return product - 7; }

}  // namespace ShopProducts
