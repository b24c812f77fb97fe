#pragma once

#include <array>

// What a painted egg can hatch: the items 1..46 of a level's "Generate" list,
// each as the piece (or overlay) it puts into the egg's cell.
namespace egg_items {

enum class Kind {
  Piece,        // the picture with its layers and mark
  LineFruit,    // a fruit with a line clearer's mark, direction drawn
  BeeFruit,     // a fruit that shows its bee
  BombFruit,    // a bomb with a drawn countdown
  EnergyDrink,  // a drink with its worth on it
  Brambles,     // an overlay over the cell, which stays as it is
  Ice,          // an ice cover over the cell, which stays as it is
  Bear,         // a whole bear monster
};

// Board flags an item raises.
enum Flag : unsigned {
  Obstacles = 1u << 0,
  Bombs = 1u << 1,
  Honey = 1u << 2,
  Brambles = 1u << 3,
  Pests = 1u << 4,
  Chameleons = 1u << 5,
};

// A mark on the piece: a picture, or a skeletal animation playing a movement.
struct Mark {
  const char* picture = nullptr;
  const char* animation = nullptr;
  int tag = 0;
  int z = 0;
  int movement = 0;
};

struct Item {
  Kind kind = Kind::Piece;
  // The main picture; "%d" takes the item's colour.
  const char* picture = nullptr;
  // The code is code + perColour x the drawn colour. An item with a perColour
  // draws a colour; the others show the colour of their own code.
  int code = 0;
  int perColour = 0;
  // Where a drawn colour below 1 is taken from instead: the level's colour of this slot.
  int fallbackSlot = 1;
  // Inner layers, each a child of the one before (tag Inner, z 1).
  std::array<const char*, 2> layers{};
  Mark mark{};
  unsigned flags = 0;
  int worth = 0;  // an energy drink's moves
};

constexpr int FirstItem = 1;
constexpr int LastItem = 46;

// The item of a code, null for codes outside 1..46.
const Item* find(int item);

}  // namespace egg_items
