/*
 * Drives the game's level flow for the host: it opens a level, forces its end, the continue offer
 * or a booster purchase, and reads the board. Apart from openLevel, the public steps first look up
 * the running level and return false with a reason when there is none. Steps that open something
 * store their values in GlobalData or on the level before calling the level's own method or adding
 * the popup, so that order must be kept.
 */
#include "host/driver/GameSteps.h"

#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "host/driver/JsonLine.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"
#include "popups/ToolBuyLayer.h"

namespace host {
namespace {

// Depth first, with a child tested before its own descendants and the children in their stored
// order. The node passed in is not tested itself, only what lies below it.
BlastPlayingScene* findLevel(engine::Node* node) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* level = dynamic_cast<BlastPlayingScene*>(child)) return level;
    if (BlastPlayingScene* deeper = findLevel(child)) return deeper;
  }
  return nullptr;
}

void writeCell(Writer& w, int index, const BoardCell& cell) {
  w.StartObject();
  const std::pair<const char*, int> values[] = {{"cell", index},     {"state", cell.state},   {"code", cell.code},
                                                {"attr", cell.attr}, {"ground", cell.ground}, {"extra", cell.extra}};
  for (const auto& [key, value] : values) {
    w.Key(key);
    w.Int(value);
  }
  w.Key("picture");
  // A cell without a sprite still gets both keys, with null as their value, so that each cell
  // object has the same shape.
  if (cell.sprite)
    writeText(w, cell.sprite->getPictureName());
  else
    w.Null();
  w.Key("opacity");
  if (cell.sprite)
    w.Int(cell.sprite->getOpacity());
  else
    w.Null();
  w.EndObject();
}

}  // namespace

BlastPlayingScene* runningLevel() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  return scene ? findLevel(scene) : nullptr;
}

void openLevel(int levelIndex) { LevelChooseLayer::GoToLevel(levelIndex); }

bool endLevel(bool won, int stars, int score, std::string& error) {
  BlastPlayingScene* level = runningLevel();
  if (!level) {
    error = "no level is running";
    return false;
  }
  GlobalData& data = GlobalData::instance();
  // Outcome, stars and score must be in place before TransToGameOver, which ends the level with
  // what is held at that moment.
  data.SetPlayChance(won ? PlayChance::MarkWon : PlayChance::Lost);
  data.SetStarOfLevel(won ? stars : 0);
  level->cut.totalScore = score;
  level->TransToGameOver(0);
  return true;
}

bool offerContinue(int failType, std::string& error) {
  BlastPlayingScene* level = runningLevel();
  if (!level) {
    error = "no level is running";
    return false;
  }
  // Stored first, so that the kind of loss is already there when the level handles running out of
  // moves.
  GlobalData::instance().SetFailType(failType);
  level->MovesZeroToOver(0);
  return true;
}

bool openBoosterPurchase(int booster, std::string& error) {
  BlastPlayingScene* level = runningLevel();
  if (!level) {
    error = "no level is running";
    return false;
  }
  // The check relies on the booster numbers being contiguous from Lollipop to Reorder. It comes
  // before setBuyType, so a refused number leaves the stored booster as it was.
  if (booster < BoosterType::Lollipop || booster > BoosterType::Reorder) {
    error = "booster " + std::to_string(booster) + " is not 1..3";
    return false;
  }
  GlobalData::instance().setBuyType(booster);
  if (ToolBuyLayer* purchase = ToolBuyLayer::create()) {
    purchase->setPosition(0, 0);
    level->addChild(purchase, 4);
  }
  return true;
}

bool cellCentres(const std::vector<int>& cells, std::vector<engine::Vec2>& centres, std::string& error) {
  BlastPlayingScene* level = runningLevel();
  if (!level) {
    error = "no level is running";
    return false;
  }
  for (int cell : cells) {
    // Centres are appended without clearing the vector, and those of the cells before a bad one
    // are already in it when false is returned. For cells 3, -1, 5 it gains one centre.
    if (cell < 0 || cell >= BoardCellCount) {
      error = "cell " + std::to_string(cell) + " is off the board (0.." + std::to_string(BoardCellCount - 1) + ")";
      return false;
    }
    centres.push_back(level->convertToWorldSpace(level->cellCentre(cell)));
  }
  return true;
}

bool dumpBoard(double time, std::string& line, std::string& error) {
  BlastPlayingScene* level = runningLevel();
  if (!level) {
    error = "no level is running";
    return false;
  }
  JsonLine dump("board", time);
  Writer& w = dump.writer();
  w.Key("cells");
  w.StartArray();
  for (int i = 0; i < BoardCellCount; ++i) writeCell(w, i, level->board.boardCells[static_cast<std::size_t>(i)]);
  w.EndArray();
  w.Key("movesLeft");
  w.Int(level->level.movesLeft);
  w.Key("score");
  w.Int(level->cut.totalScore);
  w.Key("targets");
  w.StartArray();
  const LevelData& data = level->record.levelData;
  // Bounded by both the target count and the size of the code list: a count of 4 with 3 codes
  // writes 3 targets.
  for (int i = 0; i < data.targetCount && i < static_cast<int>(data.targetCodes.size()); ++i) {
    w.StartObject();
    w.Key("code");
    w.Int(data.targetCodes[static_cast<std::size_t>(i)]);
    w.Key("left");
    w.Int(level->targets.targetLeft[static_cast<std::size_t>(i)]);
    w.EndObject();
  }
  w.EndArray();
  line = dump.finish();
  return true;
}

}  // namespace host
