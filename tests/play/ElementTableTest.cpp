/*
 * Builds a one-element level for each row of a table and compares the resulting cell, sprite,
 * children, fruit map entry and board counters with that row. elementRows holds the inputs
 * together with the expected results, and small helpers make its counter presets. The main test
 * writes the inputs into a level record, reads it, and passes the built piece to checkChild and
 * the layer to checkCounts. Fields a row leaves out are still compared with their defaults, so an
 * unexpected side effect fails the row too. The random source has to be set before each level is
 * read, because building can draw from it. A last test covers a box that spans four cells.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "play/PictureName.h"
#include "engine/media/Label.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"

// The table names only the fields each row sets; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace play_testing;

// Row 3, column 3 on a board eight cells wide. It must not be 0, because a colour machine that was
// not entered also reports cell 0 and checkCounts could not tell the two apart.
constexpr int kCell = 27;

// Chooses the checks made in checkChild. Frame and File both compare a picture name and are told
// apart by isFrame; the other kinds also require a particular node class.
enum class Kind { Frame, File, Armature, Particle, Label, Bar };

// A child of the piece sprite: where it hangs (tags from the piece down), its
// z-order, what it shows and, for animations, the movement playing.
struct Child {
  // Each number is looked up among the direct children of the node before it, so {22, 22} means
  // the child tagged 22 inside the child tagged 22. A path of {-1} finds an untagged child.
  std::vector<int> path;
  int z;
  Kind kind;
  std::string name;
  // Compared for armatures only. There -1 is a real expectation, that no movement is current, as
  // in the row for code -41.
  int movement = -1;
  // Empty means the name is not compared; the index is checked either way.
  std::string movementName = "";
  engine::Vec2 offset = {0, 0};  // from the parent's centre
};

// Everything board building counts, so that each row also shows what it leaves alone.
struct Counts {
  // In the order the level lists them, without the unused tail of the board's array.
  std::vector<int> colours;
  int obstacles = 0;
  int butterflyKind = 0;
  int bombsOnBoard = 0;
  int honeyOnBoard = 0;
  int snailsOnBoard = 0;
  int bearCount = 0;
  std::map<int, int> bearHitPoints;
  // One number per layer, outermost first. Code -2, a barrel with one more inside, expects {1, 1,
  // 0}: it adds one to each layer it has.
  std::array<int, 3> barrels{};
  std::array<int, 3> jars{};
  int firstHoneyMonster = -1;
  int machineColour = 0;  // the colour machine entered, 0 none
};

// The first three fields go into the level and the rest is what must come out. The element's code
// can end up as two different values: code 93 leaves colour 3 in the cell but 93 in the fruit map,
// while the locked fruit 9 leaves 3 in both.
struct Row {
  int code;
  int ground = 0;
  int extra = 0;
  // An occupied cell. Code 0 is the row that expects 0.
  int state = 1;
  int cellCode = 0;
  const char* picture = "";  // "" no sprite
  Kind kind = Kind::File;
  // The piece starts at scale 0 with one action running; otherwise it is at full size with none.
  bool growsIn = false;
  std::vector<Child> children = {};
  // Left empty when the sprite must have no fruit map entry, as for the colour machines and for
  // codes 16 and 20 on ground 0. That differs from an entry holding code 0.
  std::optional<int> recordCode = std::nullopt;
  Counts counts = {};
  float rotation = 0;
  // Kept apart from extra because building may change it: code -48 limits an extra of 9 to 3 but
  // leaves 4 as it is.
  int cellExtra = 0;
};

Counts colour(int c) {
  Counts counts;
  counts.colours = {c};
  return counts;
}
Counts obstacle() {
  Counts counts;
  counts.obstacles = 1;
  return counts;
}
// Starts from obstacle(), since a barrel counts as one obstacle however many layers it has.
Counts barrels(int a, int b, int c) {
  Counts counts = obstacle();
  counts.barrels = {a, b, c};
  return counts;
}
Counts jars(int a, int b, int c) {
  Counts counts = obstacle();
  counts.jars = {a, b, c};
  return counts;
}
// Works on its own copy and returns it, so a preset can be adjusted inside a row's initializer
// without touching other rows.
template <class Change>
Counts with(Counts counts, Change change) {
  change(counts);
  return counts;
}

// Parts are numbered from 1 and tagged 30 + part, so four parts have tags 31 to 34. Picture 0 of
// the same pattern belongs to the piece itself.
std::vector<Child> parts(const char* pattern, int count) {
  std::vector<Child> children;
  for (int part = 1; part <= count; ++part)
    children.push_back({{30 + part}, 1, Kind::File, pictureName(pattern, part)});
  return children;
}

std::vector<Row> elementRows() {
  const std::vector<Child> none;
  // Codes 16 and 20 are bears only on ground 1. Code 16 then has 40 hit points and code 20 has 60,
  // stored under the anchor cell. On ground 0 the same codes give a box with visible parts that
  // counts as an obstacle.
  Counts bear2 = with(Counts{}, [](Counts& c) { c.bearCount = 1, c.bearHitPoints = {{kCell, 40}}; });
  Counts bear3 = with(Counts{}, [](Counts& c) { c.bearCount = 1, c.bearHitPoints = {{kCell, 60}}; });
  // What extra does depends on the code. It turns a colour machine: 0 leaves it upright, 2 gives
  // 180 degrees, 3 gives -90 and 4 gives 90. The bow of code -40 stores it without turning. For
  // code -45 it picks the movement of the child tagged 22: 3 plays movement 4, while 11 and -2 end
  // at the limits, 0 and 6. The cell keeps the unlimited number there, unlike code -48.
  return {
      {.code = 0, .state = 0},
      {.code = 3, .cellCode = 3, .picture = "Fruit3.png", .kind = Kind::Frame, .growsIn = true, .recordCode = 3,
       .counts = colour(3)},
      {.code = 9, .cellCode = 3, .picture = "Fruit3.png", .kind = Kind::Frame, .growsIn = true,
       .children = {{{300}, 2, Kind::Frame, "Lock.png"}}, .recordCode = 3, .counts = colour(3)},
      {.code = 13, .cellCode = 13, .picture = "QX_EmptyCube.png", .kind = Kind::Frame, .growsIn = true,
       .children = {{{33}, 2, Kind::Armature, "SpecialElement_Effect", 0}}, .recordCode = 13},
      {.code = 14, .cellCode = 14, .picture = "Coconut_1.png", .kind = Kind::Frame, .recordCode = 14},
      {.code = 15, .cellCode = 15, .picture = "InvisibleGrid.png",
       .children = {{{99}, 1, Kind::Armature, "RedMonsterAnimation", 0}}, .recordCode = 15},
      {.code = 16, .cellCode = 16, .picture = "ColorObstacle_Small_0.png",
       .children = parts("ColorObstacle_Small_%d.png", 4), .counts = obstacle()},
      {.code = 16, .ground = 1, .cellCode = 16, .picture = "InvisibleGrid.png", .recordCode = 16, .counts = bear2},
      {.code = 17, .cellCode = 17},
      {.code = 18, .cellCode = 18, .picture = "InvisibleGrid.png", .recordCode = 18},
      {.code = 19, .cellCode = 19, .picture = "InvisibleGrid.png", .recordCode = 19},
      {.code = 20, .cellCode = 20, .picture = "ColorObstacle_Big_0.png",
       .children = parts("ColorObstacle_Big_%d.png", 6), .counts = obstacle()},
      {.code = 20, .ground = 1, .cellCode = 20, .picture = "InvisibleGrid.png", .recordCode = 20, .counts = bear3},
      {.code = 21, .cellCode = 21, .picture = "InvisibleGrid.png", .recordCode = 21},
      {.code = 23, .cellCode = 23, .picture = "InvisibleGrid.png", .recordCode = 23},
      {.code = 28, .cellCode = 28, .picture = "InvisibleGrid.png", .recordCode = 28},
      {.code = 43, .cellCode = 43, .picture = "Chameleon_3.png", .kind = Kind::Frame, .growsIn = true,
       .recordCode = 43, .counts = with(colour(3), [](Counts& c) { c.butterflyKind = 2; })},
      {.code = 53, .cellCode = 53, .picture = "Pest_3.png", .kind = Kind::Frame, .growsIn = true, .recordCode = 53,
       .counts = with(Counts{}, [](Counts& c) { c.butterflyKind = 1; })},
      {.code = 63, .cellCode = 63, .picture = "PaintedEgg_3.png", .kind = Kind::Frame, .growsIn = true,
       .recordCode = 63, .counts = colour(3)},
      // 20 moves: 16 + 0 is more than 20 - 5, so 20 - 3 - 0.
      {.code = 93, .cellCode = 3, .picture = "Bomb3.png", .kind = Kind::Frame, .growsIn = true,
       .children = {{{200}, 1, Kind::Frame, "Bomb_Num_17.png"},
                    {{-1}, 0, Kind::Particle, "BombFrame.plist", -1, "", {52 / 2 - 6, 52 / 2 - 4}}},
       .recordCode = 93, .counts = with(colour(3), [](Counts& c) { c.bombsOnBoard = 1; })},
      {.code = 103, .cellCode = 3, .picture = "Fruit3.png", .kind = Kind::Frame, .growsIn = true,
       .children = {{{12}, 2, Kind::Frame, "WaiPiece.png"}}, .recordCode = 103},
      {.code = -1, .cellCode = -1, .picture = "obstacleDrop1.png", .recordCode = -1, .counts = barrels(1, 0, 0)},
      {.code = -2, .cellCode = -2, .picture = "obstacleDrop1.png", .children = {{{22}, 1, Kind::File, "obstacleDrop2.png"}},
       .recordCode = -2, .counts = barrels(1, 1, 0)},
      {.code = -3, .cellCode = -3, .picture = "obstacleDrop1.png",
       .children = {{{22}, 1, Kind::File, "obstacleDrop2.png"}, {{22, 22}, 1, Kind::File, "obstacleDrop3.png"}},
       .recordCode = -3, .counts = barrels(1, 1, 1)},
      {.code = -5, .cellCode = -5, .picture = "obstale1.png", .recordCode = -5, .counts = jars(1, 0, 0)},
      {.code = -6, .cellCode = -6, .picture = "obstale1.png", .children = {{{22}, 1, Kind::File, "obstale2.png"}},
       .recordCode = -6, .counts = jars(1, 1, 0)},
      {.code = -7, .cellCode = -7, .picture = "obstale1.png",
       .children = {{{22}, 1, Kind::File, "obstale2.png"}, {{22, 22}, 1, Kind::File, "obstale3.png"}},
       .recordCode = -7, .counts = jars(1, 1, 1)},
      {.code = -8, .cellCode = -8, .picture = "obstale1.png", .children = {{{22}, 1, Kind::File, "obstale2.png"}},
       .recordCode = -8, .counts = jars(1, 1, 0)},
      {.code = -9, .cellCode = -9, .picture = "InvisibleGrid.png",
       .children = {{{11}, 1, Kind::Armature, "HoneyMonster", 1, "", {0, -1}}}, .recordCode = -9,
       .counts = with(Counts{}, [](Counts& c) { c.honeyOnBoard = 1, c.firstHoneyMonster = kCell; })},
      {.code = -10, .cellCode = -10, .picture = "Diffuse.png", .recordCode = -10,
       .counts = with(Counts{}, [](Counts& c) { c.honeyOnBoard = 1; })},
      {.code = -11, .cellCode = -11, .picture = "DropGem_1.png", .recordCode = -11, .counts = obstacle()},
      {.code = -12, .cellCode = -12, .picture = "DropGem_1.png", .children = {{{22}, 1, Kind::File, "DropGem_2.png"}},
       .recordCode = -12, .counts = obstacle()},
      {.code = -13, .cellCode = -13, .picture = "DropGem_1.png",
       .children = {{{22}, 1, Kind::File, "DropGem_2.png"}, {{22, 22}, 1, Kind::File, "DropGem_3.png"}},
       .recordCode = -13, .counts = obstacle()},
      {.code = -14, .cellCode = -14, .picture = "DropGem_1.png", .children = {{{22}, 1, Kind::File, "DropGem_2.png"}},
       .recordCode = -14, .counts = obstacle()},
      {.code = -15, .cellCode = -15, .picture = "DropGem_4.png", .recordCode = -15, .counts = obstacle()},
      {.code = -16, .cellCode = -16, .picture = "DropGem_4.png", .children = {{{22}, 1, Kind::File, "DropGem_2.png"}},
       .recordCode = -16, .counts = obstacle()},
      {.code = -17, .cellCode = -17, .picture = "DropGem_4.png",
       .children = {{{22}, 1, Kind::File, "DropGem_2.png"}, {{22, 22}, 1, Kind::File, "DropGem_3.png"}},
       .recordCode = -17, .counts = obstacle()},
      {.code = -18, .cellCode = -18, .picture = "Ore_2.png", .children = {{{22}, 1, Kind::File, "Ore_1.png"}},
       .recordCode = -18, .counts = obstacle()},
      {.code = -23, .cellCode = -23, .picture = "Mushroom_3.png", .recordCode = -23, .counts = obstacle()},
      {.code = -33, .cellCode = -33, .picture = "Machine_3.png",
       .children = {{{33}, 1, Kind::Bar, "Machine_3_Energe.png", -1, "", {-1, -1}},
                    {{-1}, 1, Kind::File, "Machine_3_Cover.png", -1, "", {-1, -1}}},
       .counts = with(Counts{}, [](Counts& c) { c.machineColour = 3; })},
      {.code = -31, .extra = 2, .cellCode = -31, .picture = "Machine_1.png",
       .children = {{{33}, 1, Kind::Bar, "Machine_1_Energe.png", -1, "", {-1, -1}},
                    {{-1}, 1, Kind::File, "Machine_1_Cover.png", -1, "", {-1, -1}}},
       .counts = with(Counts{}, [](Counts& c) { c.machineColour = 1; }), .rotation = 180, .cellExtra = 2},
      {.code = -36, .extra = 3, .cellCode = -36, .picture = "Machine_6.png",
       .children = {{{33}, 1, Kind::Bar, "Machine_6_Energe.png", -1, "", {-1, -1}},
                    {{-1}, 1, Kind::File, "Machine_6_Cover.png", -1, "", {-1, -1}}},
       .counts = with(Counts{}, [](Counts& c) { c.machineColour = 6; }), .rotation = -90, .cellExtra = 3},
      {.code = -34, .extra = 4, .cellCode = -34, .picture = "Machine_4.png",
       .children = {{{33}, 1, Kind::Bar, "Machine_4_Energe.png", -1, "", {-1, -1}},
                    {{-1}, 1, Kind::File, "Machine_4_Cover.png", -1, "", {-1, -1}}},
       .counts = with(Counts{}, [](Counts& c) { c.machineColour = 4; }), .rotation = 90, .cellExtra = 4},
      {.code = -38, .cellCode = -38, .picture = "PlantStatue_3.png",
       .children = {{{22}, 1, Kind::File, "PlantStatue_2.png"}, {{22, 22}, 1, Kind::File, "PlantStatue_1.png"}},
       .recordCode = -38},
      {.code = -40, .extra = 4, .cellCode = -40, .picture = "Bow_10.png",
       .children = {{{101}, -1, Kind::File, "Bow_101.png"},
                    {{102}, -1, Kind::File, "Bow_102.png"},
                    {{103}, -1, Kind::File, "Bow_103.png"}},
       .recordCode = -40, .counts = obstacle(), .cellExtra = 4},
      {.code = -41, .cellCode = -41, .picture = "InvisibleGrid.png",
       .children = {{{22}, 1, Kind::Armature, "FruitTreeAnimation", -1}}, .recordCode = -41,
       .counts = with(Counts{}, [](Counts& c) { c.obstacles = 2; })},
      {.code = -44, .cellCode = -44, .picture = "StreetLight_0.png",
       .children = {{{22}, 1, Kind::File, "StreetLight_1.png"}}, .recordCode = -44, .counts = obstacle()},
      {.code = -45, .extra = 3, .cellCode = -45, .picture = "InvisibleGrid.png",
       .children = {{{21}, 1, Kind::Armature, "FishbowlAnimation", 7, "Animation1_guanzi"},
                    {{22}, 1, Kind::Armature, "FishbowlAnimation", 4}},
       .recordCode = -45, .counts = obstacle(), .cellExtra = 3},
      // Hits beyond the state movements show the nearest one.
      {.code = -45, .extra = 11, .cellCode = -45, .picture = "InvisibleGrid.png",
       .children = {{{21}, 1, Kind::Armature, "FishbowlAnimation", 7, "Animation1_guanzi"},
                    {{22}, 1, Kind::Armature, "FishbowlAnimation", 0}},
       .recordCode = -45, .counts = obstacle(), .cellExtra = 11},
      {.code = -45, .extra = -2, .cellCode = -45, .picture = "InvisibleGrid.png",
       .children = {{{21}, 1, Kind::Armature, "FishbowlAnimation", 7, "Animation1_guanzi"},
                    {{22}, 1, Kind::Armature, "FishbowlAnimation", 6}},
       .recordCode = -45, .counts = obstacle(), .cellExtra = -2},
      {.code = -46, .cellCode = -46, .picture = "InvisibleGrid.png",
       .children = {{{22}, 1, Kind::Armature, "SnailAnimation", 0}}, .recordCode = -46,
       .counts = with(obstacle(), [](Counts& c) { c.snailsOnBoard = 1; })},
      {.code = -48, .extra = 9, .cellCode = -48, .picture = "EnergyDrink.png",
       .children = {{{-1}, 2, Kind::Label, "+3", -1, "", {0, -4}}}, .recordCode = -48, .counts = obstacle(),
       .cellExtra = 3},
      {.code = -48, .extra = 4, .cellCode = -48, .picture = "EnergyDrink.png",
       .children = {{{-1}, 2, Kind::Label, "+4", -1, "", {0, -4}}}, .recordCode = -48, .counts = obstacle(),
       .cellExtra = 4},
      {.code = -50, .cellCode = -50, .picture = "JuiceCup_0.png", .recordCode = -50, .counts = obstacle()},
      // Later stages and unknown codes draw nothing and keep their code.
      {.code = -19, .cellCode = -19},
      {.code = -42, .cellCode = -42},
      {.code = -43, .cellCode = -43},
      {.code = -47, .cellCode = -47},
      {.code = -53, .cellCode = -53},
      {.code = 30, .cellCode = 30},
      {.code = 200, .cellCode = 200},
  };
}

// A missing step gives null instead of a crash, so the caller can report which row and child
// failed. An empty path returns the node itself.
engine::Node* childAt(engine::Node* node, const std::vector<int>& path) {
  for (int tag : path) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

class ElementTableTest : public BoardFixture {
 protected:
  // An ASSERT here leaves only this function, so the test goes on with the row's next child. The
  // row text is passed in to keep each failure traceable to its row.
  void checkChild(engine::Node* piece, const Child& expected, const std::string& row) {
    engine::Node* child = childAt(piece, expected.path);
    ASSERT_NE(child, nullptr) << row << " child " << expected.name;
    // Not necessarily the piece: for a path of {22, 22} the position is measured inside the middle
    // sprite.
    engine::Node* parent = child->getParent();
    EXPECT_EQ(child->getLocalZOrder(), expected.z) << row << " " << expected.name;
    // Offsets are added to half the parent's size. The bomb's particle effect expects 52 / 2 - 6 =
    // 20 and 52 / 2 - 4 = 22 from the centre, while most children sit exactly on it.
    engine::Vec2 centre(parent->getContentSize().width / 2 + expected.offset.x,
                        parent->getContentSize().height / 2 + expected.offset.y);
    EXPECT_EQ(child->getPosition(), centre) << row << " " << expected.name;
    switch (expected.kind) {
      case Kind::Frame:
      case Kind::File:
        EXPECT_EQ(picture(child), expected.name) << row;
        // The names alone would not show whether a picture came from a sprite frame or from its
        // own file.
        EXPECT_EQ(isFrame(child), expected.kind == Kind::Frame) << row << " " << expected.name;
        break;
      case Kind::Armature: {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        ASSERT_NE(armature, nullptr) << row;
        EXPECT_EQ(armature->getArmatureName(), expected.name) << row;
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementIndex(), expected.movement) << row << " " << expected.name;
        if (!expected.movementName.empty()) {
          EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), expected.movementName) << row;
        }
        break;
      }
      case Kind::Particle: {
        auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
        ASSERT_NE(particle, nullptr) << row;
        EXPECT_EQ(particle->getFile(), expected.name) << row;
        break;
      }
      case Kind::Label: {
        auto* label = dynamic_cast<engine::Label*>(child);
        ASSERT_NE(label, nullptr) << row;
        EXPECT_EQ(label->getString(), expected.name) << row;
        EXPECT_EQ(label->getFontName(), "EnergyDrinkFont.fnt") << row;
        break;
      }
      case Kind::Bar: {
        auto* bar = dynamic_cast<engine::ProgressTimer*>(child);
        ASSERT_NE(bar, nullptr) << row;
        EXPECT_EQ(picture(bar->getSprite()), expected.name) << row;
        EXPECT_EQ(bar->getType(), engine::ProgressType::Bar);
        // Together with the change rate of (0, 1), this makes a bar that grows along y only,
        // starting at the lower edge. It is at 0 because the machine has collected nothing yet.
        EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0));
        EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(0, 1));
        EXPECT_FALSE(bar->isReverseDirection());
        EXPECT_EQ(bar->getPercentage(), 0);
        break;
      }
    }
  }

  // Compares every counter with the row, including those expected to stay zero, so an element that
  // also registers as something else is caught.
  void checkCounts(const BlastPlayingScene& layer, const Counts& counts, const std::string& row) {
    const BoardFields& board = layer.board;
    // Only the first levelColourCount entries of the array are in use, so the comparison stops
    // there.
    std::vector<int> colours(board.levelColours.begin(), board.levelColours.begin() + board.levelColourCount);
    EXPECT_EQ(colours, counts.colours) << row;
    EXPECT_EQ(board.obstaclesOnBoard, counts.obstacles) << row;
    EXPECT_EQ(board.butterflyKind, counts.butterflyKind) << row;
    EXPECT_EQ(layer.bombs.bombsOnBoard, counts.bombsOnBoard) << row;
    EXPECT_EQ(layer.turn.honeyOnBoard, counts.honeyOnBoard) << row;
    EXPECT_EQ(board.snailsOnBoard, counts.snailsOnBoard) << row;
    EXPECT_EQ(layer.bears.bearCount, counts.bearCount) << row;
    EXPECT_EQ(layer.bears.bearHitPoints, counts.bearHitPoints) << row;
    EXPECT_EQ(board.barrelLayerCounts, counts.barrels) << row;
    EXPECT_EQ(board.jarLayerCounts, counts.jars) << row;
    EXPECT_EQ(board.honeyMonsterCells[0], counts.firstHoneyMonster) << row;
    // A level with one element can fill the first slot at most; -1 marks a free one.
    EXPECT_EQ(board.honeyMonsterCells[1], -1) << row;
    // Machines are indexed by colour, 1 to 6. All six are checked, so code -33 must set up machine
    // 3 with a need of 20 at kCell and leave the other five at zero.
    for (int c = 1; c <= 6; ++c) {
      const ColourMachine& machine = layer.machines.colourMachines[c];
      bool entered = c == counts.machineColour;
      EXPECT_EQ(machine.count, 0) << row;
      EXPECT_EQ(machine.needed, entered ? 20 : 0) << row << " machine " << c;
      EXPECT_EQ(machine.cell, entered ? kCell : 0) << row << " machine " << c;
    }
    // The fill amount is recorded only when the level has a machine, and it matches the machine's
    // need.
    EXPECT_EQ(layer.record.machineFill, counts.machineColour ? 20 : 0) << row;
    EXPECT_EQ(board.iceCount, 0) << row;
    EXPECT_EQ(board.hasDropPoints, 0) << row;
  }
};

TEST_F(ElementTableTest, EveryElementCodeIsBuiltAsTheTableSays) {
  for (const Row& row : elementRows()) {
    const std::string name = "code " + std::to_string(row.code) + " ground " + std::to_string(row.ground) +
                             " extra " + std::to_string(row.extra);
    // Installed again for each row, so every row starts from the same draw of 0 however many
    // numbers the row before used. With it, code 93 gets the countdown of 17 that the table works
    // out.
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{0}));
    // Five numbers describe a cell: its index, ground, extra, code and a last one that is 0
    // throughout these tests.
    std::string lineData = joined({kCell, row.ground, row.extra, row.code, 0});
    BlastPlayingScene* layer = readLevel(minimalRecord(lineData));
    ASSERT_TRUE(lastReadOk) << name;

    const BoardCell& cell = layer->board.boardCells[kCell];
    EXPECT_EQ(cell.state, row.state) << name;
    EXPECT_EQ(cell.code, row.cellCode) << name;
    EXPECT_EQ(cell.extra, row.cellExtra) << name;
    EXPECT_EQ(cell.ground, row.ground) << name;

    // A piece is tagged with its cell number. The lookup gives null if there is no such node or it
    // is not a sprite, and the comparison below then requires the cell to hold null as well.
    auto* piece = dynamic_cast<engine::Sprite*>(layer->getChildByTag(kCell));
    EXPECT_EQ(cell.sprite, piece) << name;
    // picture is a plain character pointer, so its first character is tested; comparing it with ""
    // would compare addresses.
    if (*row.picture == '\0') {
      EXPECT_EQ(piece, nullptr) << name;
      EXPECT_EQ(layer->board.fruitMap.size(), 0u) << name;
    } else {
      ASSERT_NE(piece, nullptr) << name;
      EXPECT_EQ(picture(piece), row.picture) << name;
      EXPECT_EQ(isFrame(piece), row.kind == Kind::Frame) << name;
      EXPECT_EQ(piece->getLocalZOrder(), -1) << name;
      EXPECT_EQ(piece->getPosition(), engine::Vec2(cell.x, cell.y)) << name;
      EXPECT_EQ(piece->getScale(), row.growsIn ? 0.f : 1.f) << name;
      // No time has passed since the level was read, so a piece that grows in still has its action
      // running.
      EXPECT_EQ(piece->getNumberOfRunningActions(), row.growsIn ? 1u : 0u) << name;
      EXPECT_EQ(piece->getRotation(), row.rotation) << name;
      // Counts expected children directly under the piece; deeper ones belong to their own parent.
      // Code -3 lists two children but only one is direct. Comparing this with the real number
      // catches children the table does not mention.
      std::size_t direct = 0;
      for (const Child& child : row.children) {
        direct += child.path.size() == 1 ? 1 : 0;
        checkChild(piece, child, name);
      }
      EXPECT_EQ(piece->getChildrenCount(), direct) << name;
      const FruitData* record = layer->board.fruitMap.find(piece);
      // First both sides must agree on whether an entry exists. Its contents are read only when
      // both have one, so a mismatch is reported without following a null pointer.
      EXPECT_EQ(record != nullptr, row.recordCode.has_value()) << name;
      if (record && row.recordCode) {
        EXPECT_EQ(record->code, *row.recordCode) << name;
        EXPECT_EQ(record->param, 0) << name;
        EXPECT_EQ(record->x, cell.x) << name;
        EXPECT_EQ(record->y, cell.y) << name;
      }
    }
    EXPECT_EQ(layer->getChildByTag(600 + kCell), nullptr) << name << ": a bear's louver is not shown";
    checkCounts(*layer, row.counts, name);
    // -1 is the countdown of a cell without a bomb. The 17 is also the number in the bomb's
    // picture, Bomb_Num_17.png.
    EXPECT_EQ(layer->bombs.bombCountdown[kCell], row.counts.bombsOnBoard ? 17 : -1) << name;
    // Empties the scene so the next row's level does not share it with this one. It comes last
    // because layer and piece must not be used afterwards.
    scene()->removeAllChildren();
  }
}

TEST_F(ElementTableTest, TheSmallBoomBoxCoversItsBlockFromTheTopLeftCell) {
  // Four groups of five numbers put codes 16 to 19 in cells 0, 1, 8 and 9, a block of two by two
  // with 16 at the top left. All are on ground 0, so this is the box and not the bear.
  BlastPlayingScene* layer = readLevel(minimalRecord("0,0,0,16,0,1,0,0,17,0,8,0,0,18,0,9,0,0,19,0"));
  auto* box = layer->board.boardCells[0].sprite;
  ASSERT_NE(box, nullptr);
  // The picture spans the whole block but is placed at cell 0. A quarter from the left and three
  // quarters up is the centre of the top left cell in a block of two by two.
  EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
  EXPECT_EQ(layer->board.boardCells[1].sprite, nullptr);
  // Codes 18 and 19 each have an entry. Code 16 on ground 0 has a sprite but no entry, and code 17
  // has neither, as in the table.
  EXPECT_EQ(layer->board.fruitMap.size(), 2u);  // the lower cells only
}

}  // namespace
