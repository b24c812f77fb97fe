#pragma once

#include <array>

class BlastPlayingScene;
namespace engine {
class MenuItemImage;
}


// The pause button and the booster bar of a level (build steps 13 to 19).
namespace control_buttons {

struct BoosterButtonSpec {
  int booster;              // BoosterType, also the button's tag
  const char* normal;       // normal and pressed picture
  const char* disabled;
  float x;
  int unlockedFrom;         // highest unlocked level needed
  std::array<int, 2> freeOn;  // level indexes on which it is free (-1 none)
};

inline constexpr std::array<BoosterButtonSpec, 3> BoosterButtons{{
    {1, "Booster_lollipop_1.png", "Booster_lollipop_0.png", 140, 6, {5, 21}},
    {2, "Booster_Rainbow_1.png", "Booster_Rainbow_0.png", 240, 9, {8, 26}},
    {3, "Booster_Reorder_1.png", "Booster_Reorder_0.png", 340, 12, {17, -1}},
}};

// Free boosters are for players up to this highest unlocked level.
inline constexpr int FreeBoostersUpToLevel = 49;
inline constexpr int BadgeTag = 22;

// The badge a booster button shows for an owned count (-1 unlimited on this level).
const char* badgePicture(int count);
// Puts the badge on a button, centred and lifted by lift points; a missing picture puts none.
void putBadge(engine::MenuItemImage* button, int count, float lift = 0);

// Reads the booster counts, makes the pause button, the bar, the three
// booster buttons with their badges, and the disabled button group.
void build(BlastPlayingScene& scene);

}  // namespace control_buttons
