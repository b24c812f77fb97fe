/*
 * Turns the code stored in a board cell into what stands on the board. placePiece picks a branch
 * by code; a typical branch makes a sprite through placeSprite, hangs pictures or animations on it
 * and enters it in fruitMap, while the board, bomb, bear, machine and turn data are updated along
 * the way. The cell's position, attr, ground and extra, and the moves left, have to be set
 * beforehand because the branches read them. Placing the same cell twice would count its barrel,
 * jar or bear twice.
 */
#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardBuilder.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"

namespace {

constexpr int kDefaultMachineFill = 20;
constexpr int kMaxEnergyDrinkMoves = 5;
constexpr int kCappedEnergyDrinkMoves = 3;
constexpr int kFishbowlStates = 7;  // 7..1 hits left

// Plays a movement with the file's own blend time and loop setting.
void playByIndex(engine::Armature* armature, int index) {
  // A null armature is passed over, so callers can hand in the result of addArmature unchecked.
  if (armature) armature->getAnimation()->playByIndex(index);
}

// A bar filling from the bottom, empty; null when the picture is missing.
engine::ProgressTimer* bottomFillBar(const std::string& picture) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
  if (!bar) return nullptr;
  bar->setType(engine::ProgressType::Bar);
  // The midpoint pins the bar's lower edge and the change rate lets only the height follow the
  // percentage, so 50 would show the lower half at full width.
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({0, 1});
  bar->setReverseDirection(false);
  bar->setPercentage(0);
  return bar;
}

// True about once in n draws, and on every draw for n = 1. A rate of 0 or less gives false before
// the modulo, which avoids a division by zero and uses up no random number.
bool oneIn(int n) { return n >= 1 && engine::rand() % n == 0; }

}  // namespace

// Puts the sprite on the cell's centre with the cell index as its tag, which is how a piece is
// found from its cell. When the picture can't be created the result is null and the cell's sprite
// pointer stays as it was. With growsIn the piece swells from nothing to full size in half a
// second.
engine::Sprite* BoardBuilder::placeSprite(int cell, std::string_view picture, bool growsIn) {
  BoardCell& record = scene_.board.boardCells[cell];
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(record.x, record.y);
  scene_.addChild(sprite, BoardZ::Piece, cell);
  if (growsIn) {
    sprite->setScale(0);
    sprite->runAction(engine::ScaleTo::create(0.5f, 1));
  }
  record.sprite = sprite;
  return sprite;
}

// Only attaches the animation at the parent's centre; starting a movement is left to the caller,
// and a fruit tree relies on that to stand still.
engine::Armature* BoardBuilder::addArmature(engine::Node* parent, std::string_view name, int tag, int z) {
  if (!parent) return nullptr;
  engine::Armature* armature = engine::Armature::create(name);
  if (!armature) return nullptr;
  armature->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
  parent->addChild(armature, z, tag);
  return armature;
}

// The code is passed in rather than read from the cell because the two may differ: a shelled fruit
// 104 leaves 4 in the cell but 104 in its record. The cell's attr becomes the record's param.
// Without a sprite there is no key, so nothing is entered.
void BoardBuilder::enterRecord(int cell, engine::Sprite* sprite, int code) {
  if (!sprite) return;
  const BoardCell& record = scene_.board.boardCells[cell];
  scene_.board.fruitMap.insert(sprite, FruitData{code, record.attr, record.x, record.y});
}

// Collects the distinct colours in the order they first turn up. The search stops at
// levelColourCount, so the unused zeros behind it are not taken for colours; a repeated colour, or
// a new one once the six slots are full, changes nothing.
void BoardBuilder::addLevelColour(int colour) {
  BoardFields& board = scene_.board;
  auto used = board.levelColours.begin() + board.levelColourCount;
  if (board.levelColourCount >= static_cast<int>(board.levelColours.size())) return;
  if (std::find(board.levelColours.begin(), used, colour) != used) return;
  board.levelColours[board.levelColourCount++] = colour;
}

void BoardBuilder::markObstacle() {
  // A fruit tree's 2 says more than 1 (the tree's rules), so an obstacle placed after it keeps it.
  scene_.board.obstaclesOnBoard = std::max(scene_.board.obstaclesOnBoard, 1);
}

void BoardBuilder::placePiece(int cell) {
  using namespace ElementCode;
  BoardCell& record = scene_.board.boardCells[cell];
  // Copied before any branch runs, because some branches and helpers rewrite record.code while the
  // original value is still needed for pictures and records.
  const int code = record.code;
  engine::Sprite* sprite = nullptr;

  if (inRange(code, FruitFirst, FruitLast)) {
    placeFruit(cell, code, false);
  } else if (inRange(code, LockedFruitFirst, LockedFruitLast)) {
    // Code 9 becomes a fruit of colour 3 with a lock. Both the cell and the record then hold the
    // plain colour, so the Lock child is what still tells the piece apart from a free fruit.
    placeFruit(cell, code - 6, true);
  } else if (code == ColorBall) {
    sprite = placeSprite(cell, "QX_EmptyCube.png", true);
    playByIndex(addArmature(sprite, "SpecialElement_Effect", PieceTag::Effect, 2), 0);
    enterRecord(cell, sprite, code);
  } else if (code == Coconut) {
    enterRecord(cell, placeSprite(cell, "Coconut_1.png", false), code);
  } else if (code == Key) {
    sprite = placeSprite(cell, "InvisibleGrid.png", false);
    playByIndex(addArmature(sprite, "RedMonsterAnimation", PieceTag::KeyAnimation, 1), 0);
    enterRecord(cell, sprite, code);
  } else if (code == SmallAnchor || code == BigAnchor) {
    placeMultiCellAnchor(cell, code);
  } else if (code == SmallRight) {
    // The right cell of a 2x2 draws nothing and keeps no record.
  } else if (code == SmallBelow || code == SmallBelowRight || inRange(code, BigPartFirst, BigPartLast)) {
    // These cells of a block show nothing themselves, but the invisible sprite gives each one a
    // tagged node and a record of its own part code.
    enterRecord(cell, placeSprite(cell, "InvisibleGrid.png", false), code);
  } else if (inRange(code, ChameleonFirst, ChameleonLast)) {
    enterRecord(cell, placeSprite(cell, pictureName("Chameleon_%d.png", code - 40), true), code);
    addLevelColour(code - 40);
    scene_.board.butterflyKind = 2;
  } else if (inRange(code, PestFirst, PestLast)) {
    enterRecord(cell, placeSprite(cell, pictureName("Pest_%d.png", code - 50), true), code);
    scene_.board.butterflyKind = 1;
  } else if (inRange(code, PaintedEggFirst, PaintedEggLast)) {
    enterRecord(cell, placeSprite(cell, pictureName("PaintedEgg_%d.png", code - 60), true), code);
    addLevelColour(code - 60);
  } else if (inRange(code, BombFruitFirst, BombFruitLast)) {
    placeBombFruit(cell, code - 90);
  } else if (inRange(code, ShelledFruitFirst, ShelledFruitLast)) {
    // The cell holds the plain colour from here on, while the record entered below keeps the
    // shelled code.
    record.code = code - 100;
    sprite = placeSprite(cell, pictureName("Fruit%d.png", code - 100), true);
    addCentredChild(sprite, "WaiPiece.png", PieceTag::Shell, 2);
    enterRecord(cell, sprite, code);
  } else if (inRange(code, BarrelFirst, BarrelLast)) {
    int layers = -code;
    placeLayered(cell, "obstacleDrop1.png", "obstacleDrop2.png", "obstacleDrop3.png", layers);
    // Each slot counts the barrels with at least that many layers: a three-layer barrel raises all
    // three counts, a single-layer one only the first.
    for (int i = 0; i < layers; ++i) ++scene_.board.barrelLayerCounts[i];
    markObstacle();
  } else if (inRange(code, JuiceJarFirst, JuiceJarLast)) {
    // -8 is a jar of two layers, drawn and counted so.
    int layers = code == -8 ? 2 : -code - 4;
    placeLayered(cell, "obstale1.png", "obstale2.png", "obstale3.png", layers);
    // Codes -5 to -7 have 1 to 3 layers. The same arithmetic would make 4 of -8 and carry this
    // loop past the end of the three counts.
    for (int i = 0; i < layers; ++i) ++scene_.board.jarLayerCounts[i];
    markObstacle();
  } else if (code == HoneyMonster) {
    sprite = placeSprite(cell, "InvisibleGrid.png", false);
    if (engine::Armature* monster = addArmature(sprite, "HoneyMonster", PieceTag::HoneyMonster, 1)) {
      monster->setPositionY(monster->getPositionY() - 1);
      playByIndex(monster, 1);
      // The callback keeps this plain pointer and uses it whenever the animation reports an event,
      // so the scene must live at least as long as the monster's animation.
      BlastPlayingScene* scene = &scene_;
      monster->getAnimation()->setMovementEventCallback(
          [scene](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            scene->HoneyMonsterCallback(armature, type, movement);
          });
    }
    enterRecord(cell, sprite, code);
    scene_.turn.honeyOnBoard = 1;
    auto& monsters = scene_.board.honeyMonsterCells;
    // A slot holding -1 is free. Once all 15 are taken, a further monster is still drawn and
    // recorded but its cell is not listed.
    auto freeSlot = std::find(monsters.begin(), monsters.end(), -1);
    if (freeSlot != monsters.end()) *freeSlot = cell;
  } else if (code == Honey) {
    enterRecord(cell, placeSprite(cell, "Diffuse.png", false), code);
    scene_.turn.honeyOnBoard = 1;
  } else if (inRange(code, BoxFirst, BoxLast)) {
    placeLayered(cell, "DropGem_1.png", "DropGem_2.png", "DropGem_3.png", -code - 10);
    markObstacle();
  } else if (code == DropGem) {
    placeLayered(cell, "DropGem_1.png", "DropGem_2.png", "", 2);
    markObstacle();
  } else if (inRange(code, RadishBoxFirst, RadishBoxLast)) {
    placeLayered(cell, "DropGem_4.png", "DropGem_2.png", "DropGem_3.png", -code - 14);
    markObstacle();
  } else if (code == Ore) {
    placeLayered(cell, "Ore_2.png", "Ore_1.png", "", 2);
    markObstacle();
  } else if (inRange(code, MushroomFirst, MushroomLast)) {
    enterRecord(cell, placeSprite(cell, pictureName("Mushroom_%d.png", -code - 20), false), code);
    markObstacle();
  } else if (inRange(code, ColorMachineFirst, ColorMachineLast)) {
    placeColourMachine(cell, -code - 30);
  } else if (code == PlantStatue) {
    placeLayered(cell, "PlantStatue_3.png", "PlantStatue_2.png", "PlantStatue_1.png", 3);
  } else if (code == Bow) {
    sprite = placeSprite(cell, "Bow_10.png", false);
    // With extra 4 this adds Bow_101 to Bow_103 under the tags 101 to 103; with extra 1 or less it
    // adds none. Picture number and tag are the same, so a stacked piece can be found by its
    // number.
    for (int piece = 0; piece < record.extra - 1; ++piece)
      addCentredChild(sprite, pictureName("Bow_%d.png", 101 + piece), 101 + piece, -1);
    enterRecord(cell, sprite, code);
    markObstacle();
  } else if (code == FruitTree) {
    sprite = placeSprite(cell, "InvisibleGrid.png", false);
    addArmature(sprite, "FruitTreeAnimation", PieceTag::Inner, 1);  // stands still until the tree is hit
    enterRecord(cell, sprite, code);
    // Set outright rather than through markObstacle, so the 2 holds whether other obstacles were
    // placed before the tree or come after it.
    scene_.board.obstaclesOnBoard = 2;
  } else if (code == StreetLight) {
    placeLayered(cell, "StreetLight_0.png", "StreetLight_1.png", "", 2);
    markObstacle();
  } else if (code == Fishbowl) {
    placeFishbowl(cell);
    markObstacle();
  } else if (code == Snail) {
    sprite = placeSprite(cell, "InvisibleGrid.png", false);
    playByIndex(addArmature(sprite, "SnailAnimation", PieceTag::Inner, 1), 0);
    enterRecord(cell, sprite, code);
    scene_.board.snailsOnBoard = 1;
    markObstacle();
  } else if (code == EnergyDrink) {
    placeEnergyDrink(cell);
    markObstacle();
  } else if (code == JuiceCup) {
    enterRecord(cell, placeSprite(cell, "JuiceCup_0.png", false), code);
    markObstacle();
  }
  // Any other code (17 above, later stages such as -19, -42, -43, -47 and the
  // filled cups) draws nothing: the cell keeps its code with no sprite and no record.
}

void BoardBuilder::placeFruit(int cell, int colour, bool locked) {
  BoardCell& record = scene_.board.boardCells[cell];
  const LevelData& data = scene_.record.levelData;
  record.code = colour;
  addLevelColour(colour);
  // A locked fruit skips the bomb draw altogether, so the order of the tests also decides how many
  // random numbers a fruit uses up.
  bool bomb = !locked && oneIn(data.bombRate);
  engine::Sprite* sprite = placeSprite(cell, pictureName(bomb ? "Bomb%d.png" : "Fruit%d.png", colour), true);
  if (locked) addCentredChild(sprite, "Lock.png", PieceTag::Lock, 2);
  if (oneIn(data.shellRate)) addCentredChild(sprite, "WaiPiece.png", PieceTag::Shell, 2);
  if (bomb) {
    int moves = scene_.level.movesLeft;
    int countdown = 15 + engine::rand() % 4;
    // The countdown starts at 15 to 18. From 11 moves upwards, a value within five of the moves
    // left is drawn again as moves - 6 to moves - 3: with 20 moves 15 stays, while 16 to 18 become
    // 14 to 17. Below 11 moves the first value is kept.
    if (moves >= 11 && countdown > moves - 5) countdown = moves - 3 - engine::rand() % 4;
    addBombCountdown(cell, sprite, countdown, 3);
  }
  enterRecord(cell, sprite, colour);
}

void BoardBuilder::placeBombFruit(int cell, int colour) {
  BoardCell& record = scene_.board.boardCells[cell];
  // Saved before the cell is reduced to its colour, so the record can still say that this piece
  // was placed as a bomb fruit.
  const int code = record.code;
  record.code = colour;
  addLevelColour(colour);
  engine::Sprite* sprite = placeSprite(cell, pictureName("Bomb%d.png", colour), true);
  int moves = scene_.level.movesLeft;
  int countdown = 16 + engine::rand() % 4;
  // The start is 16 to 19 here, and the second draw gives moves - 5 to moves - 3: 15 to 17 with 20
  // moves left, 3 to 5 with 8.
  if (moves >= 8 && countdown > moves - 5) countdown = moves - 3 - engine::rand() % 3;
  // Catches levels with 3 to 7 moves, which the line above passes over: with 5 moves left the
  // countdown becomes 4. With 2 moves or fewer the first value stays.
  if (countdown > moves && moves > 2) countdown = moves - 1;
  addBombCountdown(cell, sprite, countdown, 1);
  enterRecord(cell, sprite, code);
}

void BoardBuilder::addBombCountdown(int cell, engine::Sprite* piece, int countdown, int z) {
  // The countdown is stored by cell before the sprite is tested, so the bomb counts even when its
  // picture is missing.
  scene_.bombs.bombCountdown[cell] = countdown;
  scene_.bombs.bombsOnBoard = 1;
  if (!piece) return;
  addCentredChild(piece, pictureName("Bomb_Num_%d.png", countdown), PieceTag::BombNumber, z);
  if (engine::ParticleSystem* frame = engine::ParticleSystem::create("BombFrame.plist")) {
    frame->setPosition(piece->getContentSize().width - 6, piece->getContentSize().height - 4);
    piece->addChild(frame);
  }
}

void BoardBuilder::placeMultiCellAnchor(int cell, int code) {
  BoardCell& record = scene_.board.boardCells[cell];
  const bool big = code == ElementCode::BigAnchor;
  // A block that would reach past the board's edge is not placed: the cell stays empty.
  if (multi_cell::coveredCells(cell, code).size() != multi_cell::partsOf(code).size() + 1) {
    // coveredCells leaves out cells beyond the edge, so a clipped block comes up short: a 16 in
    // cell 7 covers only cells 7 and 15, two instead of four.
    record.state = 0;
    record.code = ElementCode::None;
    return;
  }
  if (record.ground == GroundCode::Louver) {
    // A louver under an anchor marks a bear monster; the louver itself is not shown.
    scene_.removeChildByTag(BoardTag::Louver + cell);
    // The louver has to be drawn before this point for its removal to have any effect. The bear's
    // hit points are kept under its anchor cell, and the other cells of the block get their own
    // sprites when placePiece reaches them.
    enterRecord(cell, placeSprite(cell, "InvisibleGrid.png", false), code);
    scene_.bears.bearHitPoints[cell] = big ? 60 : 40;
    ++scene_.bears.bearCount;
    return;
  }
  engine::Sprite* box = placeSprite(cell, big ? "ColorObstacle_Big_0.png" : "ColorObstacle_Small_0.png", false);
  // The small box's picture covers the 2x2 block from its top-left cell.
  if (box && !big) box->setAnchorPoint({0.25f, 0.75f});
  // Part numbers run from 1 to 4 or 1 to 6 and serve both as picture number and, added to BoxPart,
  // as tag: 31 to 34 or 31 to 36.
  const int parts = big ? 6 : 4;
  for (int part = 1; part <= parts; ++part)
    addCentredChild(box, pictureName(big ? "ColorObstacle_Big_%d.png" : "ColorObstacle_Small_%d.png", part),
                    PieceTag::BoxPart + part, 1);
  // Unlike a bear's anchor, a box's anchor gets no record, so a walk through fruitMap does not
  // meet it.
  markObstacle();
}

void BoardBuilder::placeLayered(int cell, std::string_view base, std::string_view second, std::string_view third,
                                int layers) {
  engine::Sprite* sprite = placeSprite(cell, base, false);
  // The third picture hangs on the second, not on the base, so each level has a single child
  // tagged Inner and the layers are reached one inside the other.
  if (layers >= 2) {
    engine::Sprite* inner = addCentredChild(sprite, second, PieceTag::Inner, 1);
    if (layers >= 3) addCentredChild(inner, third, PieceTag::Inner, 1);
  }
  enterRecord(cell, sprite, scene_.board.boardCells[cell].code);
}

void BoardBuilder::placeColourMachine(int cell, int colour) {
  BoardCell& record = scene_.board.boardCells[cell];
  // One machine per colour: the first one listed stays, a later one is left
  // out and its cell is filled like any empty cell.
  if (scene_.machines.colourMachines[colour].needed != 0) {
    // A needed value other than 0 marks the colour as taken. The cell is then reset to an empty
    // board cell, and the first machine's entry is left untouched.
    engine::logf(engine::LogLevel::Warning, "level", "level %d: ColorMachine: a second machine of colour %d in cell %d is left out",
                 scene_.level.levelIndex, colour, cell);
    record.state = 0;
    record.code = ElementCode::None;
    record.extra = 0;
    return;
  }
  engine::Sprite* machine = placeSprite(cell, pictureName("Machine_%d.png", colour), false);
  if (machine) {
    // Facing: 2 down, 3 left, 4 right, else up; positive turns clockwise.
    float rotation = record.extra == 2 ? 180.f : record.extra == 3 ? -90.f : record.extra == 4 ? 90.f : 0.f;
    // The bar and the cover are children of the machine, so they turn with it and need no rotation
    // of their own.
    machine->setRotation(rotation);
    engine::Vec2 at(machine->getContentSize().width / 2 - 1, machine->getContentSize().height / 2 - 1);
    if (engine::ProgressTimer* energy = bottomFillBar(pictureName("Machine_%d_Energe.png", colour))) {
      energy->setPosition(at);
      machine->addChild(energy, 1, PieceTag::Effect);
    }
    if (engine::Sprite* cover = engine::Sprite::create(pictureName("Machine_%d_Cover.png", colour))) {
      cover->setPosition(at);
      machine->addChild(cover, 1);
    }
  }
  // The default is written back to the level's record, so machines placed later use the same fill.
  if (scene_.record.machineFill == 0) scene_.record.machineFill = kDefaultMachineFill;
  // Entered even when the picture is missing, so the colour still has its machine. The machine's
  // state lives in this table and not in fruitMap.
  scene_.machines.colourMachines[colour] = ColourMachine{0, scene_.record.machineFill, cell};
}

void BoardBuilder::placeFishbowl(int cell) {
  BoardCell& record = scene_.board.boardCells[cell];
  // Registered before addArmature below asks for the animation by name.
  engine::ArmatureDataManager::instance().registerAnimation(
      "Export/FishbowlAnimation0.png", "Export/FishbowlAnimation0.plist", "Export/FishbowlAnimation.ExportJson");
  engine::Sprite* sprite = placeSprite(cell, "InvisibleGrid.png", false);
  if (engine::Armature* body = addArmature(sprite, "FishbowlAnimation", PieceTag::FishbowlBody, 1))
    body->getAnimation()->play("Animation1_guanzi");
  if (engine::Armature* state = addArmature(sprite, "FishbowlAnimation", PieceTag::Inner, 1)) {
    // extra is the hits left, 1..7, shown by the movements 6..0; other hits
    // show the nearest state the file has.
    int last = std::min(kFishbowlStates, static_cast<int>(state->getAnimation()->getMovementCount())) - 1;
    // Extra 7 plays movement 0 and extra 1 plays movement 6; extra 9 gives -2 and is raised to 0.
    // If the file had five movements, extra 1 would stop at 4. The inner max keeps the upper bound
    // from falling below 0 when there are none, as clamp requires.
    state->getAnimation()->playByIndex(std::clamp(kFishbowlStates - record.extra, 0, std::max(last, 0)));
  }
  enterRecord(cell, sprite, record.code);
}

void BoardBuilder::placeEnergyDrink(int cell) {
  BoardCell& record = scene_.board.boardCells[cell];
  // Values up to 5 stay, while 6 or more drop to 3, not to 5. The result is written back to the
  // cell, so the label and the stored bonus agree.
  if (record.extra > kMaxEnergyDrinkMoves) record.extra = kCappedEnergyDrinkMoves;
  engine::Sprite* sprite = placeSprite(cell, "EnergyDrink.png", false);
  if (sprite) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", "+", record.extra);
    if (engine::Label* label = engine::Label::createWithBMFont("EnergyDrinkFont.fnt", text)) {
      label->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2 - 4);
      sprite->addChild(label, 2);
    }
  }
  enterRecord(cell, sprite, record.code);
}
