/*
 * Opens a level from a record the test has written and plays it with a simulated finger. SetUp
 * prepares the asset folder, animations and player data; play() then writes the level file, runs
 * the scene and stores its layer, which the finger helpers and queries read. So play() has to
 * succeed before any of them is called. The finger's last position is kept between calls, which
 * lets a drag be continued by moveThrough() or jumpTo() and ended by lift().
 */
#include "PlayFixture.h"

#include <algorithm>
#include <sstream>

#include "app/GlobalData.h"
#include "app/BootAssets.h"
#include "app/Text64.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/media/BMFont.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/ArmatureDataManager.h"

namespace play_testing {

// The asset check comes first because GTEST_SKIP returns from here, leaving the rest undone;
// TearDown still runs after a skip. The frame and texture caches are emptied before the asset root
// changes, so that pictures loaded under an earlier root are not reused.
void PlayFixture::SetUp() {
  AppFixture::SetUp();
  if (!std::filesystem::exists(testing_support::assetPath("Load_logo.png"))) GTEST_SKIP() << "no generated asset pack";
  testing_support::linkGeneratedPackWithoutLevels(pack_.path());
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::FileSystem::instance().setAssetRoot(pack_.path().string());
  // What the boot screen registers before any level opens.
  engine::ArmatureDataManager& animations = engine::ArmatureDataManager::instance();
  for (const BootAssets::Animation& animation : BootAssets::Animations) {
    const Text64 data = format64("%s%s.ExportJson", animation.folder, animation.base);
    if (animation.dataOnly)
      animations.registerAnimation(data);
    else
      animations.registerAnimation(format64("%s%s0.png", animation.folder, animation.base),
                                   format64("%s%s0.plist", animation.folder, animation.base), data);
  }
  GlobalData& data = GlobalData::instance();
  data.LoadPlayerData();
  data.SetBackMusicFlag(true);
  data.SetSoundFlagOfGame(true);
}

// These caches belong to the process and not to the fixture, so their contents would otherwise
// outlast the temporary folder and reach the next test.
void PlayFixture::TearDown() {
  AppFixture::TearDown();
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::BMFont::clearCache();
}

// Writes five numbers a cell in the order index, ground, extra, code, attr, which differs from the
// order in the word. "-40/0/0/3" as the third word of the top row becomes 2,0,3,-40,0. A "."
// writes nothing but still uses up its column, and a row of more than eight words would run into
// the indices of the next row.
std::string PlayFixture::board(const std::vector<std::string>& rows) {
  std::vector<int> values;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::istringstream words(rows[row]);
    std::string word;
    for (int column = 0; words >> word; ++column) {
      if (word == ".") continue;
      // code[/attr[/ground[/extra]]]
      int parts[4] = {0, 0, 0, 0};
      std::istringstream fields(word);
      std::string field;
      for (int k = 0; k < 4 && std::getline(fields, field, '/'); ++k) parts[k] = std::stoi(field);
      values.insert(values.end(), {static_cast<int>(row) * 8 + column, parts[2], parts[3], parts[0], parts[1]});
    }
  }
  return joined(values);
}

Record PlayFixture::level(const std::string& lineData, const std::string& targets, int moves) {
  return {{"Moves", std::to_string(moves)}, {"LineData", lineData}, {"Scores", "100,200,300"}, {"NumOfTarget", targets}};
}

BlastPlayingScene* PlayFixture::play(const Record& record, int highestLevel, int levelIndex) {
  // The level is looked up by its index, so the places before it must be filled too: levelIndex 2
  // writes three copies of the record.
  std::vector<Record> records(static_cast<std::size_t>(levelIndex) + 1, record);
  writeLevelFile(pack_ / "LevelOfGuanKaList.plist", records);
  GlobalData& data = GlobalData::instance();
  data.setCurrentLevel(levelIndex);
  data.SetLevelOfCurrent(highestLevel);
  director().runWithScene(BlastPlayingScene::scene());
  engine::Scene* running = director().getRunningScene();
  layer = running ? running->getChildByTag<BlastPlayingScene>(1) : nullptr;
  // Callers wrap play() in ASSERT_TRUE so that a level that failed to open ends the test before
  // the null layer is used.
  if (!layer) return nullptr;
  advanceUntil(6, [this] { return layer->isScheduled("Check_Fruit_Cut"); });
  // The pieces have grown in.
  advance(0.1);
  return layer;
}

engine::Vec2 PlayFixture::centre(int cell) const { return layer->convertToWorldSpace(layer->cellCentre(cell)); }

void PlayFixture::dragCells(const std::vector<int>& cells, bool lift) {
  if (cells.empty()) return;
  finger_ = centre(cells.front());
  touchDown(finger_.x, finger_.y);
  frames(1);
  moveThrough(std::vector<int>(cells.begin() + 1, cells.end()));
  // The parameter hides the method of the same name, hence this->.
  if (lift) this->lift();
}

void PlayFixture::moveThrough(const std::vector<int>& cells) {
  constexpr int kFramesPerStretch = 4;
  for (int cell : cells) {
    // The start is copied because finger_ moves inside the loop. Over a stretch of 80 units the
    // finger stops at 20, 40, 60 and 80, the last being the centre itself. The cast to float keeps
    // f / 4 from becoming 0 for the first three steps.
    const engine::Vec2 from = finger_;
    const engine::Vec2 to = centre(cell);
    for (int f = 1; f <= kFramesPerStretch; ++f) {
      finger_ = from + (to - from) * (static_cast<float>(f) / kFramesPerStretch);
      touchMove(finger_.x, finger_.y);
      frames(1);
    }
  }
}

void PlayFixture::jumpTo(int cell) {
  finger_ = centre(cell);
  touchMove(finger_.x, finger_.y);
  frames(2);
}

void PlayFixture::lift() {
  touchUp(finger_.x, finger_.y);
  frames(1);
}

engine::Node* PlayFixture::piece(int cell) const { return layer->board.boardCells[cell].sprite; }

std::vector<int> PlayFixture::chain() const {
  std::vector<int> cells;
  // The second bound keeps a wrong chainLength from reading beyond the board's number of cells.
  for (int k = 0; k < layer->chain.chainLength && k < BoardCellCount; ++k) cells.push_back(layer->chain.chainCells[k]);
  return cells;
}

double PlayFixture::dueIn(const std::string& timer) const {
  for (const engine::TimerInfo& pending : engine::Director::instance().getScheduler().pending(layer))
    if (pending.name == timer) return pending.untilNext;
  return -1;
}

std::vector<std::string> PlayFixture::tonesPlayed() {
  std::vector<std::string> tones;
  for (const std::string& file : audio().playedEffects())
    if (file.rfind("Music/FruitSelect_", 0) == 0) tones.push_back(file);
  return tones;
}

int PlayFixture::effectCount(const std::string& file) {
  const std::vector<std::string> played = audio().playedEffects();
  return static_cast<int>(std::count(played.begin(), played.end(), file));
}

}  // namespace play_testing
