#pragma once

#include <array>

// The pictures of the three boosters (BoosterType 1 Lollipop, 2 RainbowBomb,
// 3 Reorder) beyond their buttons, and the cell the booster tutorial points at.
namespace booster_pictures {

struct Pictures {
  const char* shade;    // the button's bright spot under the selection's spotlight
  const char* caption;  // what the selected booster does
  const char* flyIn;    // bought boosters on their way to the button
};

inline constexpr std::array<Pictures, 3> Boosters{{
    {"Booster_lollipop_shade.png", "Booster_Desc_Lollipop.png", "Reward_Booster_Hammer.png"},
    {"Booster_Rainbow_shade.png", "Booster_Desc_Rainbow.png", "Reward_Booster_RainbowBomb.png"},
    {"Booster_Reorder_shade.png", "Booster_Desc_Reorder.png", "Reward_Booster_Rearrange.png"},
}};

// k is a BoosterType 1..3.
inline const Pictures& of(int booster) { return Boosters[static_cast<std::size_t>(booster - 1)]; }

// The cell the booster tutorial of a free-booster level shows; -1 on other levels.
constexpr int tutorialCell(int levelIndex) {
  switch (levelIndex) {
    case 5:
    case 17: return 35;
    case 8: return 21;
    case 21: return 38;
    case 26: return 27;
    default: return -1;
  }
}

}  // namespace booster_pictures
