#pragma once

// ElementCode: what a piece is. Board cells, piece records and most target
// codes speak in these integers; the level file writes them as they stand.
namespace ElementCode {

constexpr int None = 0;
constexpr int FruitFirst = 1;  // Fruit of colour = code
constexpr int FruitLast = 6;
constexpr int LockedFruitFirst = 7;  // LockedFruit of colour code - 6
constexpr int LockedFruitLast = 12;
constexpr int ColorBall = 13;
constexpr int Coconut = 14;
constexpr int Key = 15;
// MultiCellPiece cells (bear monsters and boom boxes); play/board/MultiCellPiece.h maps them.
constexpr int SmallAnchor = 16;  // top-left of a 2x2
constexpr int SmallRight = 17;
constexpr int SmallBelow = 18;
constexpr int SmallBelowRight = 19;
constexpr int BigAnchor = 20;  // centre of a 3x3
constexpr int BigPartFirst = 21;
constexpr int BigPartLast = 28;
constexpr int ChameleonFirst = 41;  // colour code - 40
constexpr int ChameleonLast = 49;
constexpr int PestFirst = 51;  // colour code - 50
constexpr int PestLast = 59;
constexpr int PaintedEggFirst = 61;  // colour code - 60
constexpr int PaintedEggLast = 69;
constexpr int BombFruitFirst = 91;  // colour code - 90
constexpr int BombFruitLast = 99;
constexpr int ShelledFruitFirst = 101;  // colour code - 100
constexpr int ShelledFruitLast = 106;

constexpr int BarrelFirst = -1;  // -1..-3: 1..3 layers
constexpr int BarrelLast = -3;
constexpr int JuiceJarFirst = -5;  // -5..-8; -8 has two layers
constexpr int JuiceJarLast = -8;
constexpr int HoneyMonster = -9;
constexpr int Honey = -10;
constexpr int BoxFirst = -11;  // -11..-13: 1..3 layers
constexpr int BoxLast = -13;
constexpr int DropGem = -14;
constexpr int RadishBoxFirst = -15;  // -15..-17: 1..3 layers
constexpr int RadishBoxLast = -17;
constexpr int Ore = -18;
constexpr int OreCracked = -19;  // the second stage, which any hit breaks
constexpr int MushroomFirst = -21;  // colour -code - 20
constexpr int MushroomLast = -26;
constexpr int ColorMachineFirst = -31;  // colour -code - 30
constexpr int ColorMachineLast = -36;
constexpr int PlantStatue = -38;
constexpr int Bow = -40;
constexpr int FruitTree = -41;  // -41..-43: the stages before a throw
constexpr int FruitTreeLast = -43;
constexpr int StreetLight = -44;
constexpr int Fishbowl = -45;
constexpr int Snail = -46;
constexpr int SnailHit = -47;  // hit once; a move without a hit sends it back
constexpr int EnergyDrink = -48;
constexpr int JuiceCup = -50;  // empty; -51..-56 filled
constexpr int JuiceCupLast = -56;

// Ranges run from First to Last in either direction.
constexpr bool inRange(int code, int first, int last) {
  return first <= last ? code >= first && code <= last : code <= first && code >= last;
}

}  // namespace ElementCode
