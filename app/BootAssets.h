/*
 * Holds the boot screen's preload lists as compile-time tables: animations, background music and
 * sound effects. Animation entries are parts from which several file names are formed, while music
 * and effect entries are complete paths. The order of the entries is the loading order, so moving
 * a line changes when its files load.
 */
#pragma once

#include <array>

// What the boot screen loads ahead of use, in the order it loads it.
namespace BootAssets {

// A skeletal animation registered from folder + base: the texture
// base"0.png", the sprite sheet base"0.plist" and the animation data
// base".ExportJson". A data-only entry names its texture and sheet inside
// the animation data.
struct Animation {
  // Ends with a slash because the base name is joined straight onto it: "Export/" and "Hand" give
  // "Export/Hand0.png", "Export/Hand0.plist" and "Export/Hand.ExportJson".
  const char* folder;
  // Carries no extension and no trailing 0. A base that ends in a digit still gets the 0, so
  // "anim1" gives the texture "anim10.png" but the data file "anim1.ExportJson".
  const char* base;
  // True when no texture or sheet name is to be formed from the base; "Mushroom_sui" is the one
  // such entry.
  bool dataOnly;
};

// The size is written out and has to change with the list: one entry too many does not compile,
// while one too few leaves a last element whose folder and base are null.
inline constexpr std::array<Animation, 41> Animations{{
    {"Export/", "LoadingTxtAnimation", false},
    {"Export/", "PurpleMonsterAnimation", false},
    {"Export/", "dh_ziti", false},
    {"Export/", "TargetEffect", false},
    {"Export/", "xnh_guangquan", false},
    {"Export/", "BeeAnimation", false},
    {"Export/", "BeeBlast", false},
    {"Export/", "JuicyTimeAnimation", false},
    {"Export/", "FairyAnimation", false},
    {"Export/", "BlueMonsterAnimation", false},
    {"Export/", "RedMonsterAnimation", false},
    {"Export/", "BurstWaveAnimation", false},
    {"Export/", "ColorObstacleAnimation", false},
    {"Export/", "ColorObstacleAnimation_1", false},
    {"Export/", "FruitTreeAnimation", false},
    {"Export/", "SpecialElement_Effect", false},
    {"Export/", "SnailAnimation", false},
    {"Export/", "ColorChangeAni", false},
    {"Export/", "MachineEnergyAdd", false},
    {"Export/", "BrambleAnimation", false},
    {"Export/", "BasicBlast", false},
    {"Export/", "ContinueAni", false},
    {"Export/", "SuperDealAni", false},
    {"Export/", "CoinGetAni", false},
    {"Export/", "DoubleCoinAnimation", false},
    {"Export/", "CoinIconAnimation", false},
    {"Export/", "TutorialArrowAni", false},
    {"Export/", "BoosterTutorial", false},
    {"Export/", "Hand", false},
    {"Export/", "HoneyMonster", false},
    {"Export/", "DropGemItem", false},
    {"Cinema/", "SweetCinemaAnimation", false},
    {"Export/", "Touch_To_Skip", false},
    {"Export/", "Moves_Arrow", false},
    {"Export/", "Level_Remind", false},
    {"RelifeVideo/", "Continue_Ads_NextAnimation", false},
    {"Export/", "SpacePortal_Ani", false},
    {"Export/", "SpecialRay", false},
    {"Export/", "BeeEnergy", false},
    {"Export/", "anim1", false},
    {"Export/", "Mushroom_sui", true},
}};

// These texts and the effects below must match the files' paths exactly. The account popups pass
// "Music/buttonSub.mp3" to PlaySoundEffect as well, so a renamed file has to be changed there too.
inline constexpr std::array<const char*, 2> Music{"Music/MainBGM.mp3", "Music/GameBGM.mp3"};

// Preloaded in this order, before the chain tones.
inline constexpr std::array<const char*, 25> Effects{
    "Music/buttonSub.mp3",     "Music/BlastTime.mp3",   "Music/BoardSlide.mp3",  "Music/Star_Achieved.mp3",
    "Music/StarShin1.mp3",     "Music/StarShin2.mp3",   "Music/StarShin3.mp3",   "Music/Bow-timefruit.mp3",
    "Music/GameWin.mp3",       "Music/Great.mp3",       "Music/Cool.mp3",        "Music/Awesome.mp3",
    "Music/WowAwesome.mp3",    "Music/Red_Select.mp3",  "Music/Red_Spin.mp3",    "Music/Red_Bomb.mp3",
    "Music/GetCoin.mp3",       "Music/GetReward.mp3",   "Music/QY_juiceSound_3.mp3", "Music/Bee_Flying.mp3",
    "Music/Bee_Bow.mp3",       "Music/MovesCount.mp3",  "Music/IceBreak.mp3",    "Music/Lock.mp3",
    "Music/StonePiece.mp3"};

}  // namespace BootAssets
