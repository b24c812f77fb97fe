#pragma once

#include "play/board/ElementCode.h"

// Target codes that are not simply the ElementCode of what is collected;
// fruits of colour 1..9 are their colour, the other obstacles their own code.
namespace TargetCode {

constexpr int Brambles = 10;
constexpr int Coconut = 11;
constexpr int Key = ElementCode::Key;  // 15: keys brought to an exit
constexpr int BlueMonster = 16;
constexpr int SmallBox = 17;           // 2x2 boom boxes
constexpr int BigBox = 18;             // 3x3 boom boxes
constexpr int Bear = 19;
constexpr int Ice = 20;
constexpr int LineBlast = 21;
constexpr int Pest = 51;
constexpr int Gem = ElementCode::DropGem;  // -14
constexpr int Bomb = 200;

}  // namespace TargetCode
