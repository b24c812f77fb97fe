#include "LevelSceneFixture.h"

#include <algorithm>
#include <fstream>

#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "app/Text64.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/media/BMFont.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "support/MediaFixture.h"

namespace play_testing {
namespace {

// Both ends are included, so 1 and 3 append three names.
void numbered(std::vector<std::string>& names, const char* pattern, int first, int last) {
  for (int n = first; n <= last; ++n) names.push_back(format64(pattern, n).str());
}

// A scene that starts to use another picture needs its name here, as the sheet written by SetUp
// has no frames to supply it.
std::vector<std::string> scenePictures() {
  std::vector<std::string> names = {
      "play_bg1.png", "play_bg2.png", "QX_Game_StopBtn_1.png", "QX_Game_StopBtn_2.png", "Booster_Background.png",
      "Booster_lollipop_1.png", "Booster_lollipop_0.png", "Booster_Rainbow_1.png", "Booster_Rainbow_0.png",
      "Booster_Reorder_1.png", "Booster_Reorder_0.png", "Booster_Num_Infinite.png", "Booster_Num_0.png",
      "Booster_Num_Board.png", "OpenningBooster_Effect_Board.png", "RedLight.png", "QX_Progress_BackColor.png",
      "QX_Progress_ProgressColor.png", "QX_Progress_EmptyStar.png", "QX_StarLight.png", "QX_Progress_FullStar.png",
      "BatEnergy_Board.png", "QX_Game_Tick.png", "Game_TargetPanel.png", "Brambles_1.png", "Coconut_2.png",
      "Bee_1.png", "Game_Key_Gold.png", "Target_Stick.png", "ColorObstacle_Target.png", "Target_Bear.png",
      "ice_cube.png", "Target_Arrow.png", "Target_Pest.png", "Target_Bomb.png", "Diffuse.png", "DropGem_1.png",
      "DropGem_Gem.png", "Ore_2.png", "Mushroom_7.png", "Target_PlantStatue.png", "StreetLight_0.png",
      "Fishbowl_CollectIcon.png", "Snail_1.png", "Target_JuiceCup.png", "Loading_Bg.png"};
  numbered(names, "reward%d.png", 1, 3);
  numbered(names, "Birth_%d.png", 0, 12);
  numbered(names, "Fruit%d.png", 1, 6);
  numbered(names, "obstacleDrop%d.png", 1, 3);
  numbered(names, "obstale%d.png", 1, 3);
  return names;
}

constexpr const char* kFonts[] = {"Game_Font_Score",  "Game_Font_Moves",       "BatEnergy_Font_Num",
                                  "DiffuseKingFont",  "Booster_Num_Font",      "Game_Font_CandyTarget",
                                  "Game_Font_ScoreForTarget"};

// An animation with the movements the level plays on it: index 1 the idle loop, the others once.
std::string animationFile(const std::string& name, int movements) {
  // The single frame name must match the key that sheetFile writes, which is the name followed by
  // _0.png.
  std::string json = "{\"format\": \"ludora-armature\", \"version\": 1, \"name\": \"" + name +
                     "\", \"size\": [60, 60], \"movements\": [";
  for (int m = 0; m < movements; ++m) {
    json += m ? ", " : "";
    json += "{\"name\": \"Animation" + std::to_string(m) + "\", \"duration\": 0.5, \"loop\": " +
            (m == 1 ? "true" : "false") + ", \"blend\": 0.1, \"frames\": [\"" + name + "_0.png\"]}";
  }
  return json + "]}";
}

// The animation's own sheet: one frame.
std::string sheetFile(const std::string& name) {
  // The frame is called name_0.png while the texture is name0.png. Only the underscore separates
  // them, and SetUp writes the texture under the second form.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>" +
         name +
         "_0.png</key><dict><key>frame</key><string>{{0,0},{60,60}}</string><key>offset</key><string>{0,0}</string>"
         "<key>rotated</key><false/><key>sourceSize</key><string>{60,60}</string></dict></dict><key>metadata</key>"
         "<dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
         name + "0.png</string><key>size</key><string>{64,64}</string></dict></dict></plist>\n";
}

}  // namespace

void LevelSceneFixture::SetUp() {
  AppFixture::SetUp();
  // The root has to point at the test's folder before anything is loaded by a relative path,
  // including the animations registered below.
  engine::FileSystem::instance().setAssetRoot(assets.path().string());
  // Every picture measures 40 by 40, so sizes and positions derived from pictures in these tests
  // do not match the real art.
  for (const std::string& name : scenePictures()) testing_support::writePngHeader(assets / name, 40, 40);
  for (const char* font : kFonts) {
    // All the fonts are copies of one digits font under different names. The copy throws if the
    // target exists, so the font names must stay unique.
    std::filesystem::copy_file(testing_support::fixturePath("media/digits.fnt"), assets / (std::string(font) + ".fnt"));
  }
  std::filesystem::copy_file(testing_support::fixturePath("media/digits.png"), assets / "digits.png");
  std::filesystem::create_directories(assets / "Export");
  // The number is the count of movements: 4 gives Animation0 to Animation3, and index 1 is the
  // looping one.
  for (auto [name, movements] : {std::pair{"TargetEffect", 4}, std::pair{"PurpleMonsterAnimation", 5}}) {
    const std::string base = std::string("Export/") + name;
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the animation is registered.
    std::ofstream(assets / (base + ".ExportJson")) << animationFile(name, movements);
    std::ofstream(assets / (base + "0.plist")) << sheetFile(name);
    testing_support::writePngHeader(assets / (base + "0.png"), 64, 64);
    engine::ArmatureDataManager::instance().registerAnimation(base + "0.png", base + "0.plist", base + ".ExportJson");
  }
  // The game's sprite sheet, here without frames: every picture is its own file.
  std::ofstream(assets / "GumbloomPNG.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict/>"
         "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
         "<string>GumbloomPNG.png</string></dict></dict></plist>\n";
  testing_support::writePngHeader(assets / "GumbloomPNG.png", 64, 64);
  // One default level lets a test open index 0 without writing a file of its own.
  writeLevels({minimalRecord()});

  GlobalData& data = GlobalData::instance();
  data.LoadPlayerData();
  // Set after the load, so each test starts with music and sound on whatever was loaded.
  data.SetBackMusicFlag(true);
  data.SetSoundFlagOfGame(true);
}

void LevelSceneFixture::TearDown() {
  AppFixture::TearDown();
  // These caches are shared by the whole process. Left filled, they could give the next test data
  // from files of the same name in this test's folder.
  engine::ArmatureDataManager::instance().removeAll();
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::BMFont::clearCache();
}

void LevelSceneFixture::writeLevels(const std::vector<Record>& records) {
  // Writes to the same path as SetUp, so it must be called before the scene is opened to have an
  // effect.
  writeLevelFile(assets / "LevelOfGuanKaList.plist", records);
}

BlastPlayingScene* LevelSceneFixture::openLevel(int levelIndex, int highestLevel) {
  GlobalData& data = GlobalData::instance();
  // The scene reads both values while it is being built, so they are set before scene() runs.
  data.setCurrentLevel(levelIndex);
  data.SetLevelOfCurrent(highestLevel);
  director().runWithScene(BlastPlayingScene::scene());
  return levelLayer();
}

BlastPlayingScene* LevelSceneFixture::levelLayer() const {
  engine::Scene* running = engine::Director::instance().getRunningScene();
  // Null when no scene is running or when the running one, such as the loading screen, has no
  // level layer under tag 1.
  return running ? running->getChildByTag<BlastPlayingScene>(1) : nullptr;
}

const engine::TimerInfo* LevelSceneFixture::pendingTimer(const engine::Node* node, const std::string& name) {
  // The list is kept in a member because the result points into it. That pointer is valid only
  // until the next call, which replaces the list.
  timers_ = director().getScheduler().pending(node);
  for (const engine::TimerInfo& timer : timers_)
    if (timer.name == name) return &timer;
  return nullptr;
}

void LevelSceneFixture::handOverTargets(const std::vector<Slot>& slots, int scoreMode) {
  LevelData data = GlobalData::instance().GetCurrentLevelData();
  data.scoreMode = scoreMode;
  data.targetCount = static_cast<int>(slots.size());
  // At most four slots are copied, the size of the arrays. With two slots given, entries 2 and 3
  // keep what the level data held before.
  for (std::size_t k = 0; k < slots.size() && k < 4; ++k) {
    data.targetCodes[k] = slots[k].code;
    data.targetStartCounts[k] = slots[k].amount;
    data.targetIconPos[k] = {slots[k].x, slots[k].y};
  }
  // The data was changed as a local copy, so it takes effect only with this call.
  GlobalData::instance().setCurrentLevelData(data);
}

LevelSceneFixture::StartTimes LevelSceneFixture::openThroughLoadingScreen(int levelIndex,
                                                                         const std::vector<Slot>& slots,
                                                                         int highestLevel) {
  GlobalData& data = GlobalData::instance();
  data.setCurrentLevel(levelIndex);
  data.SetLevelOfCurrent(highestLevel);
  // Tells the loading screen which scene to go on to, so it must be set before that screen is
  // created.
  data.setWindowType(WindowType::ToLevelScene);
  const double start = now();
  director().runWithScene(LoadingTransformLayer::scene());
  StartTimes times;
  // If the level does not appear within 3 s, the times are returned with their initial values,
  // which a caller can tell from measured ones.
  if (!advanceUntil(3, [this] { return levelLayer() != nullptr; })) return times;
  const double built = now();
  // built counts from the start of the loading screen, while the other two times count from the
  // moment the level was found.
  times.built = built - start;
  BlastPlayingScene* level = levelLayer();
  // Before the introduction reads them (0.6 s after the build).
  advance(0.3);
  handOverTargets(slots);
  advanceUntil(6, [&] {
    // The condition also records a time as it is polled. The check for a negative value keeps the
    // first moment the sound was heard, and waiting goes on until play starts.
    if (times.targetsShown < 0 && effectCount("Music/TargetShow.mp3") > 0) times.targetsShown = now() - built;
    return level->isScheduled("Check_Fruit_Cut");
  });
  // Checked again because the wait may have ended by its 6 s limit, in which case playStarted
  // keeps its initial value.
  if (level->isScheduled("Check_Fruit_Cut")) times.playStarted = now() - built;
  return times;
}

int LevelSceneFixture::effectCount(const std::string& file) {
  // Counts exact file names in everything the list holds, so a test interested in one step should
  // compare the counts before and after it.
  std::vector<std::string> played = effects();
  return static_cast<int>(std::count(played.begin(), played.end(), file));
}

}  // namespace play_testing
