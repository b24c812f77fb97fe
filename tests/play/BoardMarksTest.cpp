/*
 * Reads one-record levels and checks the nodes that board building adds for a cell's ground, extra
 * and attr values, and for the tiles and frame under the pieces. Nodes on the layer are looked up
 * by a base number plus the cell, for example 800 for ice, 900 for blue monsters, 400 for portals
 * and 9000 for tiles. Locks and line marks hang on the piece instead, while key exits and frame
 * lines hang on the tile. Besides picture, place and z-order, the tests check the counters and
 * tables filled along the way.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"

namespace {

using namespace play_testing;

// Row 3, column 3, away from the edges.
constexpr int kCell = 27;

class BoardMarksTest : public BoardFixture {};

// Extra 1 is a lock; 5, 6 and 7 are a horizontal mark, a vertical mark and both; 8 to 10 are a
// lock on top of 5 to 7. With code 1, extra 9 gives the lock, comes down by 3 to 6, gives the
// vertical mark and ends at 0. With code -1, extra 8 gives the lock and stays at 5.
TEST_F(BoardMarksTest, ExtraAddsLocksAndLineMarksAndSettlesTheCellsExtra) {
  struct Case {
    int code, extra;
    bool lock, horizontal, vertical;
    int finalExtra;
  } cases[] = {
      {1, 0, false, false, false, 0},  {1, 1, true, false, false, 1},   {1, 5, false, true, false, 0},
      {1, 6, false, false, true, 0},   {1, 7, false, true, true, 0},    {1, 8, true, true, false, 0},
      {1, 9, true, false, true, 0},    {1, 10, true, true, true, 0},    {1, 4, false, false, false, 4},
      {13, 5, false, true, false, 0},  {15, 7, false, true, true, 0},
      // Codes 0 and below keep extra, which means something of their own.
      {-40, 1, true, false, false, 1}, {-1, 5, false, false, false, 5}, {-1, 8, true, false, false, 5},
      {-45, 1, true, false, false, 1},
      // A cell without a piece takes no mark; 8..10 still come down by 3.
      {0, 1, false, false, false, 1},  {0, 8, false, false, false, 5},  {17, 7, false, false, false, 7},
      // Colour machines take no mark at all.
      {-33, 1, false, false, false, 1}, {-33, 8, false, false, false, 8},
  };
  for (const Case& c : cases) {
    const std::string name = "code " + std::to_string(c.code) + " extra " + std::to_string(c.extra);
    BlastPlayingScene* layer = readLevel(minimalRecord(joined({kCell, 0, c.extra, c.code, 0})));
    engine::Sprite* piece = layer->board.boardCells[kCell].sprite;
    // Some codes leave the cell without a piece, so a null piece counts as having no marks.
    auto has = [&](int tag) { return piece && piece->getChildByTag(tag) != nullptr; };
    EXPECT_EQ(has(300), c.lock) << name;
    EXPECT_EQ(has(0), c.horizontal) << name;
    EXPECT_EQ(has(1), c.vertical) << name;
    EXPECT_EQ(layer->board.boardCells[kCell].extra, c.finalExtra) << name;
    if (has(300)) {
      engine::Node* lock = piece->getChildByTag(300);
      EXPECT_EQ(picture(lock), "Lock.png") << name;
      EXPECT_EQ(lock->getLocalZOrder(), 2) << name;
    }
    // The child's tag says which mark it is: 0 horizontal, 1 vertical.
    for (int tag : {0, 1}) {
      if (!has(tag)) continue;
      engine::Node* mark = piece->getChildByTag(tag);
      EXPECT_EQ(picture(mark), tag == 0 ? "QX_GameEffect_Horizontal.png" : "QX_GameEffect_Vertical.png") << name;
      EXPECT_TRUE(isFrame(mark)) << name;
      // A negative z-order draws the mark behind its piece, while the lock's 2 puts it in front.
      EXPECT_EQ(mark->getLocalZOrder(), -1) << name;
      EXPECT_EQ(mark->getScale(), 0.8f) << name;
      EXPECT_EQ(mark->getPosition(), engine::Vec2(piece->getContentSize().width / 2, piece->getContentSize().height / 2));
    }
    // Clears this case's layer so that the next one stands alone on the scene.
    scene()->removeAllChildren();
  }
}

TEST_F(BoardMarksTest, ALineMarkPulsesBetweenEightTenthsAndFullSizeForEver) {
  BlastPlayingScene* layer = readLevel(minimalRecord(joined({kCell, 0, 5, 1, 0})));
  engine::Node* mark = layer->board.boardCells[kCell].sprite->getChildByTag(0);
  ASSERT_NE(mark, nullptr);
  // One second up and one second down make a full pulse. Ten seconds later the one action must
  // still be running, which a pulse without repeat would not manage.
  advance(1.0);
  EXPECT_NEAR(mark->getScale(), 1.f, 0.02f);
  advance(1.0);
  EXPECT_NEAR(mark->getScale(), 0.8f, 0.02f);
  advance(10.0);
  EXPECT_EQ(mark->getNumberOfRunningActions(), 1u);
}

// One cell per ground code, in one level.
TEST_F(BoardMarksTest, GroundsAreDrawnUnderThePieceWithTheirTagsAndZOrders) {
  // The tags are a base plus the cell: 600 for the louver, 500 for both crossbars and 2400 for the
  // drop point, so cell 12 gives 2412. dy is the height above the cell's centre, and the drop
  // point alone is raised.
  struct Case {
    int cell, ground;
    const char* picture;
    int tag, z;
    float dy, scale;
  } cases[] = {
      {9, 1, "Louver.png", 609, 2, 0, 1},
      {10, 2, "Crossbar_1.png", 510, 1, 0, 1},
      {11, 3, "Crossbar_2.png", 511, 1, 0, 1},
      {12, 4, "DropPoint.png", 2412, 2, 39, 0.5f},
  };
  // Cell 13 has ground 0 and serves as the counter-example: the last check finds no node tagged
  // 513.
  std::vector<int> lineData = {13, 0, 0, 1, 0};
  for (const Case& c : cases) lineData.insert(lineData.end(), {c.cell, c.ground, 0, 1, 0});
  BlastPlayingScene* layer = readLevel(minimalRecord(joined(lineData)));
  for (const Case& c : cases) {
    const BoardCell& cell = layer->board.boardCells[c.cell];
    engine::Node* ground = layer->getChildByTag(c.tag);
    ASSERT_NE(ground, nullptr) << c.picture;
    EXPECT_EQ(picture(ground), c.picture);
    EXPECT_FALSE(isFrame(ground));
    EXPECT_EQ(ground->getLocalZOrder(), c.z) << c.picture;
    EXPECT_EQ(ground->getPosition(), engine::Vec2(cell.x, cell.y + c.dy)) << c.picture;
    EXPECT_EQ(ground->getScale(), c.scale) << c.picture;
    EXPECT_EQ(cell.ground, c.ground);
  }
  EXPECT_EQ(layer->board.hasDropPoints, 1);
  EXPECT_EQ(layer->getChildByTag(513), nullptr);
}

TEST_F(BoardMarksTest, AttributesAreDrawnOverTheBoardAndCounted) {
  // An empty tag list means that no layer child is checked for that attr, although the cell must
  // still keep the value. Attr 2 is such a case, because its key exit hangs on the tile.
  struct Case {
    int cell, attr;
    std::vector<int> tags;  // play-layer children the attr adds
  } cases[] = {
      {9, 1, {809}}, {10, 3, {810}}, {11, 5, {811, 911}}, {12, 6, {812, 912}}, {13, 10, {2313}},
      {14, 0, {}},   {17, 4, {}},    {18, 7, {}},          {19, 8, {}},          {20, 9, {}},
      {21, 23, {421}}, {22, 43, {422}}, {25, 40, {425}}, {26, 61, {426}}, {28, 2, {}},
  };
  std::vector<int> lineData;
  for (const Case& c : cases) lineData.insert(lineData.end(), {c.cell, 0, 0, 1, c.attr});
  BlastPlayingScene* layer = readLevel(minimalRecord(joined(lineData)));
  const BoardFields& board = layer->board;
  for (const Case& c : cases) {
    EXPECT_EQ(board.boardCells[c.cell].attr, c.attr);
    for (int tag : c.tags) EXPECT_NE(layer->getChildByTag(tag), nullptr) << "attr " << c.attr << " tag " << tag;
  }
  // Ice and double ice, alone and over hidden blue monsters.
  for (int cell : {9, 10, 11, 12}) {
    engine::Node* ice = layer->getChildByTag(800 + cell);
    EXPECT_EQ(picture(ice), "ice_cube.png");
    EXPECT_TRUE(isFrame(ice));
    EXPECT_EQ(ice->getLocalZOrder(), -3);
    EXPECT_EQ(ice->getPosition(), engine::Vec2(board.boardCells[cell].x, board.boardCells[cell].y));
    // Cells 10 and 12 carry attrs 3 and 6, the double ice; the second layer is a child of the
    // first, tagged 22.
    bool doubled = cell == 10 || cell == 12;
    engine::Node* inner = ice->getChildByTag(22);
    EXPECT_EQ(inner != nullptr, doubled) << cell;
    if (inner) {
      EXPECT_EQ(picture(inner), "ice_cube_double.png");
      EXPECT_EQ(inner->getLocalZOrder(), 1);
    }
  }
  // Ice is counted by layers, so cells 9 to 12 add 1, 2, 1 and 2, which makes 6.
  EXPECT_EQ(board.iceCount, 1 + 2 + 1 + 2);
  EXPECT_EQ(board.blueMonsterCellCount, 2);
  EXPECT_TRUE(board.blueMonstersOnBoard);
  for (int cell : {11, 12}) {
    engine::Node* monster = layer->getChildByTag(900 + cell);
    EXPECT_EQ(picture(monster), "Ground24.png");
    EXPECT_FALSE(isFrame(monster));
    EXPECT_EQ(monster->getLocalZOrder(), -4);
  }
  engine::Node* brambles = layer->getChildByTag(2313);
  EXPECT_EQ(picture(brambles), "Brambles_1.png");
  EXPECT_TRUE(isFrame(brambles));
  EXPECT_EQ(brambles->getLocalZOrder(), -3);
  EXPECT_EQ(layer->turn.bramblesOnBoard, 1);
  EXPECT_EQ(layer->turn.bramblesMayGrow, 1);

  // Portals: entrances below the centre playing 0, exits above playing 1; only pairs 1..19 are kept.
  struct Portal {
    int cell, dy, movement;
  } portals[] = {{21, -30, 0}, {22, 30, 1}, {25, 30, 1}, {26, 30, 1}};
  // Exits with a pair number outside the range are still drawn; they are merely left out of the
  // table. That is why cells 25 and 26 are checked here too.
  for (const Portal& p : portals) {
    auto* portal = dynamic_cast<engine::Armature*>(layer->getChildByTag(400 + p.cell));
    ASSERT_NE(portal, nullptr) << p.cell;
    EXPECT_EQ(portal->getArmatureName(), "SpacePortal_Ani");
    EXPECT_EQ(portal->getAnimation()->getCurrentMovementIndex(), p.movement) << p.cell;
    EXPECT_EQ(portal->getLocalZOrder(), 0);
    EXPECT_EQ(portal->getPosition(),
              engine::Vec2(board.boardCells[p.cell].x, board.boardCells[p.cell].y + p.dy)) << p.cell;
  }
  // Entrances are 20 plus the pair number and exits 40 plus it, so attrs 23 and 43 meet in pair 3.
  // Attrs 40 and 61 work out as pairs 0 and 21, which are not kept.
  const auto& pairs = layer->roads.portalTable;
  EXPECT_EQ(pairs[3].entrance, 21);
  EXPECT_EQ(pairs[3].exit, 22);
  // An unused pair holds -1 on both sides, since 0 is a real cell.
  for (int k = 0; k < 20; ++k)
    if (k != 3) {
      EXPECT_TRUE(pairs[k].entrance == -1 && pairs[k].exit == -1) << "pair " << k;
    }

  // The key exit sits on the board tile with its light.
  engine::Node* tile = layer->getChildByTag(9000 + 28);
  engine::Node* exit = tile->getChildByTag(999);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(picture(exit), "Game_Portal.png");
  EXPECT_EQ(exit->getLocalZOrder(), 2);
  EXPECT_EQ(exit->getPosition(), engine::Vec2(tile->getContentSize().width / 2, 0));
  ASSERT_EQ(exit->getChildrenCount(), 1u);
  auto* light = dynamic_cast<engine::ParticleSystem*>(exit->getChildren()[0]);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getFile(), "Portal_Light.plist");
  EXPECT_EQ(light->getScale(), 1.2f);
  EXPECT_EQ(light->getLocalZOrder(), 1);
}

TEST_F(BoardMarksTest, KeyExitsSitLowerOnTheBottomRowAndBecomeFrogHolesOnPestLevels) {
  // Cell 20 lies in row 2 and cell 68 in row 8, the bottom row, where y is 10 more: 0 becomes 10
  // and 12 becomes 22.
  struct Case {
    int cell, pest;
    const char* picture;
    int tag;
    float y;
  } cases[] = {
      {20, 0, "Game_Portal.png", 999, 0}, {68, 0, "Game_Portal.png", 999, 10},
      {20, 51, "frog_heye.png", -1, 12},  {68, 51, "frog_heye.png", -1, 22},
  };
  for (const Case& c : cases) {
    std::vector<int> lineData = {c.cell, 0, 0, 1, 2};
    // A single piece of code 51 makes it a pest level. It stands in cell 0, which touches neither
    // tested cell, so their tiles keep all four corners.
    if (c.pest) lineData.insert(lineData.end(), {0, 0, 0, c.pest, 0});
    BlastPlayingScene* layer = readLevel(minimalRecord(joined(lineData)));
    engine::Node* tile = layer->getChildByTag(9000 + c.cell);
    ASSERT_EQ(tile->getChildrenCount(), 1u + 4u) << c.picture;  // the marker and the four corners of a lone cell
    engine::Node* marker = nullptr;
    // The frog hole has no tag of its own (-1), so the marker is searched for by picture.
    for (engine::Node* child : tile->getChildren())
      if (picture(child) == c.picture) marker = child;
    ASSERT_NE(marker, nullptr) << c.picture;
    EXPECT_EQ(marker->getTag(), c.tag);
    EXPECT_EQ(marker->getLocalZOrder(), 2);
    EXPECT_EQ(marker->getPosition(), engine::Vec2(tile->getContentSize().width / 2, c.y)) << c.cell;
    scene()->removeAllChildren();
  }
}

TEST_F(BoardMarksTest, RoadValuesAreHandedToTheRoadsAndHolesGetNoTile) {
  // Cell 2 is missing from the data, which makes it a hole: state -1 and no tile.
  BlastPlayingScene* layer = readLevel(minimalRecord("0,0,0,1,12,1,0,0,1,113,3,0,0,1,0"));
  EXPECT_EQ(layer->board.boardCells[0].attr, 12);
  EXPECT_EQ(layer->board.boardCells[1].attr, 12);  // 113 is a road to the right over double ice
  EXPECT_NE(layer->getChildByTag(9000 + 3), nullptr);
  EXPECT_EQ(layer->getChildByTag(9000 + 2), nullptr);
  EXPECT_EQ(layer->board.boardCells[2].state, -1);
}

// Four cells, 0 1 2 over 8, on an otherwise empty board.
TEST_F(BoardMarksTest, TheFrameLinesOpenSidesAndCornersReplaceTheirTwoLines) {
  // A corner stands where two adjoining sides are open and takes the place of both lines. Cell 2
  // is open above, right and below, which gives two corners and no line left over; cell 1 has
  // neighbours on both sides and keeps two single lines.
  struct Expected {
    int cell;
    std::vector<std::string> pictures;
  } expected[] = {
      {0, {"qx_cube_corner_1.png"}},                          // top and left open, bottom closed by 8
      {1, {"qx_cube_line1.png", "qx_cube_line2.png"}},        // open above and below only
      {2, {"qx_cube_corner_2.png", "qx_cube_corner_4.png"}},  // the bottom-right corner needs the diagonal open too
      {8, {"qx_cube_corner_3.png", "qx_cube_corner_4.png"}},
  };
  BlastPlayingScene* layer = readLevel(minimalRecord("0,0,0,1,0,1,0,0,1,0,2,0,0,1,0,8,0,0,1,0"));
  for (const Expected& e : expected) {
    engine::Node* tile = layer->getChildByTag(9000 + e.cell);
    ASSERT_NE(tile, nullptr);
    // The tiles alternate like a chessboard: cell 0 has row plus column 0 and takes qx_cube1, cell
    // 8 has 1 and takes qx_cube2.
    EXPECT_EQ(picture(tile), (e.cell / 8 + e.cell % 8) % 2 == 0 ? "qx_cube1.png" : "qx_cube2.png");
    EXPECT_EQ(tile->getLocalZOrder(), -5);
    std::vector<std::string> pictures;
    for (engine::Node* child : tile->getChildren()) {
      pictures.push_back(picture(child));
      EXPECT_EQ(child->getLocalZOrder(), 1);
      // Every line and corner is centred on the tile, so the picture itself, not its position,
      // decides which side it marks.
      EXPECT_EQ(child->getPosition(), engine::Vec2(tile->getContentSize().width / 2, tile->getContentSize().height / 2));
    }
    // The lists are compared in order, so the sequence in which the pieces are added counts as
    // well.
    EXPECT_EQ(pictures, e.pictures) << "cell " << e.cell;
  }
}

}  // namespace
