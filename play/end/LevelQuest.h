#pragma once

// The daily-quest ids under which the level counts its events
// (`levelQuestCounters`); a won level copies ids 3..22 but 18 to the player data.
namespace LevelQuest {

constexpr int FirstCopied = 3;
constexpr int IceBroken = 3;
constexpr int BlueMonster = 5;
constexpr int LineBlast = 12;
constexpr int Bee = 13;
constexpr int RedCircle = 14;
constexpr int Jar = 15;
constexpr int Barrel = 16;
constexpr int Honey = 20;
constexpr int BombBlast = 21;
constexpr int RadishBox = 22;

}  // namespace LevelQuest
