/*
 * Holds the fixed table that turns an egg item number into a recipe: picture, code, layers, mark
 * and board flags. EggGenerateSpecial draws a number, looks its row up through find and builds the
 * piece from it, so a new item is mostly a new row. Rows with a perColour get their code from the
 * drawn colour: with colour 3, item 34 gives 50 + 3 = 53 and item 43 gives -20 - 3 = -23. The rows
 * are constant and shared by every hatching.
 */
#include "play/specials/EggItems.h"

#include <iterator>

#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"

namespace egg_items {

namespace {

using namespace ElementCode;

// For brambles, which are laid over the cell before any code is written to the board.
constexpr int kNoCode = 0;
// The negative z draws the animation behind the fruit; movement 4 is the index handed to
// playByIndex.
constexpr Mark kSpecialMark{.animation = "SpecialElement_Effect", .tag = PieceTag::SpecialMark, .z = -1, .movement = 4};
constexpr Mark kShell{.picture = "WaiPiece.png", .tag = PieceTag::Shell, .z = 2};
constexpr Mark kLock{.picture = "Lock.png", .tag = PieceTag::Lock, .z = 2};
// Same animation as kSpecialMark, but in front of the piece and playing movement 0, the default.
// Fire-flies won't land on a piece with a child of this tag.
constexpr Mark kBallEffect{.animation = "SpecialElement_Effect", .tag = PieceTag::Effect, .z = 2};
// Shares the Inner tag with the layers, so a row using it should have no layers of its own.
constexpr Mark kSnail{.animation = "SnailAnimation", .tag = PieceTag::Inner, .z = 1};

// With perColour left at 0 no colour is drawn and the code fills the "%d": fruit(3) shows
// Fruit3.png and has code 3.
constexpr Item fruit(int colour) { return {.picture = "Fruit%d.png", .code = colour}; }
// A layer left null is skipped when the piece is built.
constexpr Item obstacle(const char* picture, int code, const char* second = nullptr, const char* third = nullptr) {
  return {.picture = picture, .code = code, .layers = {second, third}, .flags = Obstacles};
}

// Indexed by item - 1.
constexpr Item kItems[] = {
    /* 1 */ {.kind = Kind::LineFruit, .picture = "Fruit%d.png", .perColour = 1},
    /* 2 */ {.picture = "Fruit%d.png", .perColour = 1, .mark = kSpecialMark},
    /* 3 */ {.kind = Kind::BeeFruit, .picture = "Fruit%d.png", .perColour = 1},
    /* 4 */ {.picture = "Fruit%d.png", .perColour = 1, .mark = kShell},
    /* 5 */ {.picture = "Fruit%d.png", .perColour = 1, .mark = kLock},
    /* 6 */ {.kind = Kind::BombFruit, .picture = "Bomb%d.png", .perColour = 1, .flags = Bombs},
    /* 7 */ {.kind = Kind::Brambles, .picture = "Brambles_1.png", .code = kNoCode, .flags = Brambles},
    /* 8 */ obstacle("obstacleDrop1.png", BarrelFirst),
    /* 9 */ obstacle("obstale1.png", JuiceJarFirst),
    /* 10 */ {.picture = "Ore_2.png", .code = Ore, .layers = {"Ore_1.png"}},
    /* 11 */ {.picture = "Diffuse.png", .code = ElementCode::Honey, .flags = Obstacles | Flag::Honey},
    /* 12 */ obstacle("obstacleDrop1.png", -2, "obstacleDrop2.png"),
    /* 13 */ obstacle("obstacleDrop1.png", BarrelLast, "obstacleDrop2.png", "obstacleDrop3.png"),
    /* 14 */ obstacle("obstale1.png", -6, "obstale2.png"),
    /* 15 */ obstacle("obstale1.png", -7, "obstale2.png", "obstale3.png"),
    /* 16 */ obstacle("Ore_2.png", -19),
    /* 17 */ {.picture = "InvisibleGrid.png", .code = ColorBall, .mark = kBallEffect},
    /* 18..23 */ fruit(1), fruit(2), fruit(3), fruit(4), fruit(5), fruit(6),
    /* 24 */ {.picture = "Coconut_1.png", .code = Coconut},
    /* 25 */ {.picture = "special15.png", .code = Key},
    /* 26 */ {.kind = Kind::Ice, .picture = "ice_cube.png"},
    /* 27 */ {.kind = Kind::Ice, .picture = "ice_cube.png", .layers = {"ice_cube_double.png"}},
    /* 28 */ obstacle("DropGem_1.png", BoxFirst),
    /* 29 */ obstacle("DropGem_1.png", -12, "DropGem_2.png"),
    /* 30 */ obstacle("DropGem_1.png", BoxLast, "DropGem_2.png", "DropGem_3.png"),
    /* 31 */ obstacle("DropGem_4.png", RadishBoxFirst),
    /* 32 */ obstacle("DropGem_4.png", -16, "DropGem_2.png"),
    /* 33 */ obstacle("DropGem_4.png", RadishBoxLast, "DropGem_2.png", "DropGem_3.png"),
    /* 34 */ {.picture = "Pest_%d.png", .code = 50, .perColour = 1, .fallbackSlot = 0, .flags = Pests},
    /* 35 */ {.picture = "InvisibleGrid.png", .code = Snail, .mark = kSnail, .flags = Obstacles},
    /* 36 */ {.kind = Kind::EnergyDrink, .picture = "EnergyDrink.png", .code = EnergyDrink, .flags = Obstacles, .worth = 3},
    /* 37 */ {.kind = Kind::EnergyDrink, .picture = "EnergyDrink.png", .code = EnergyDrink, .flags = Obstacles, .worth = 5},
    /* 38 */ obstacle("JuiceCup_0.png", JuiceCup),
    /* 39 */ obstacle("PlantStatue_3.png", PlantStatue, "PlantStatue_2.png", "PlantStatue_1.png"),
    /* 40 */ obstacle("PlantStatue_3.png", PlantStatue, "PlantStatue_2.png"),
    /* 41 */ obstacle("PlantStatue_3.png", PlantStatue),
    /* 42 */ obstacle("StreetLight_0.png", StreetLight, "StreetLight_1.png"),
    /* 43 */ {.picture = "Mushroom_%d.png", .code = -20, .perColour = -1, .fallbackSlot = 0, .flags = Obstacles},
    /* 44 */ {.picture = "Chameleon_%d.png", .code = 40, .perColour = 1, .flags = Chameleons},
    /* 45 */ {.kind = Kind::Bear, .picture = "InvisibleGrid.png", .code = SmallAnchor},
    /* 46 */ {.kind = Kind::Bear, .picture = "InvisibleGrid.png", .code = BigAnchor},
};
// find trusts this count for its bounds. It catches a missing or extra row, but not two rows
// swapped.
static_assert(std::size(kItems) == LastItem);

}  // namespace

// The 0 of a failed draw ends up as null here, and the egg then hatches nothing.
const Item* find(int item) { return item >= FirstItem && item <= LastItem ? &kItems[item - 1] : nullptr; }

}  // namespace egg_items
