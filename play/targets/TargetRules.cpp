/*
 * Works out, from plain numbers, what a target slot asks for, where its icon stands and which
 * picture it wears. The functions share no state: the level set-up passes in the board's supply,
 * the level index and the screen size, caps the amounts first and then asks for a place and a
 * picture per slot. Capping can lower an amount but not raise it, and a code without a cap keeps
 * its amount.
 */
#include "play/targets/TargetRules.h"

#include "play/PictureName.h"
#include "play/targets/TargetCode.h"

namespace target_rules {

namespace {

// Caps a wanted amount by what the board holds, unless the board holds none of it.
int capBy(int amount, int onBoard) { return onBoard >= 1 && onBoard < amount ? onBoard : amount; }

// Barrel targets are capped only on the levels whose records were written for it.
bool barrelsCapped(int levelIndex) { return levelIndex < 49 || (levelIndex >= 316 && levelIndex <= 915); }

}  // namespace

int cappedAmount(int code, int amount, const BoardSupply& supply, int levelIndex) {
  if (code == TargetCode::BlueMonster) return capBy(amount, supply.blueMonsterCells);
  if (code == TargetCode::Ice) return capBy(amount, supply.iceCovers);
  // The index is the code's distance from -5: -5 reads entry 0 and -7 entry 2. The range test
  // before it keeps the index inside the three entries.
  if (code <= -5 && code >= -7) return capBy(amount, supply.jarLayers[-code - 5]);
  if (code <= -1 && code >= -3 && barrelsCapped(levelIndex)) return capBy(amount, supply.barrelLayers[-code - 1]);
  return amount;
}

float iconLineY(engine::Size visible) { return visible.height * 6 / 7 + 30; }

engine::Vec2 scoreGoalPosition(engine::Size visible) { return {visible.width / 4 - 30, iconLineY(visible)}; }

engine::Vec2 iconPosition(int slot, int valueCount, engine::Size visible) {
  const float y = iconLineY(visible);
  const float pairs = static_cast<float>(valueCount / 2);
  // On a screen 480 wide, four values make two pairs and base = 120 - 66 - 50 = 4, which puts the
  // icons at x 54 and 124. Six values give base -29, so the upper two stand at 51 and 121 and the
  // third, below, at 90.
  const float base = visible.width / 4 - 33 * pairs - 50;
  const float step = 70 * static_cast<float>(slot);
  if (valueCount < 5) return {base + step + 50, y};
  if (slot <= 1) return {base + step + 80, y + 20};
  // The lower line: the third icon between the two above, a fourth beside it.
  return {visible.width / 4 - 30 + 70 * static_cast<float>(slot - 2), y - 20};
}

TargetIcon iconOf(int code) {
  if (code >= 1 && code <= 9) return {pictureName("Fruit%d.png", code)};
  if (code >= -3 && code <= -1) return {pictureName("obstacleDrop%d.png", -code)};
  // Codes -5 to -7 become picture numbers 1 to 3.
  if (code >= -7 && code <= -5) return {pictureName("obstale%d.png", -code - 4)};
  if (code >= -56 && code <= -50) return {"Target_JuiceCup.png"};
  switch (code) {
    case 10: return {"Brambles_1.png"};
    case 11: return {"Coconut_2.png"};
    case 13:
    case 14: return {"Bee_1.png", 254};
    case 15: return {"Game_Key_Gold.png"};
    case 16: return {"Target_Stick.png"};
    case 17:
    case 18: return {"ColorObstacle_Target.png"};
    case 19: return {"Target_Bear.png"};
    case 20: return {"ice_cube.png"};
    case 21: return {"Target_Arrow.png"};
    case 51: return {"Target_Pest.png"};
    case 200: return {"Target_Bomb.png"};
    case -10: return {"Diffuse.png"};
    case -11: return {"DropGem_1.png"};
    case -14: return {"DropGem_Gem.png"};
    case -18: return {"Ore_2.png"};
    case -21: return {"Mushroom_7.png"};
    case -38: return {"Target_PlantStatue.png"};
    case -44: return {"StreetLight_0.png"};
    case -45: return {"Fishbowl_CollectIcon.png"};
    case -46: return {"Snail_1.png"};
    default: return {};
  }
}

}  // namespace target_rules
