// What the game's screens rely on in the pack: the animations they register
// and play, the movements they play by index and by name (and whether those
// end), and pictures they take from the sheet, from files, or count up to
// the first missing one.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <optional>

#include "PackFiles.h"
#include "support/Paths.h"

namespace {

using testing_support::assetPath;

// Holds the pack to what the game's screens ask of it. animations() parses the data file of each
// manifest animation once and keeps the movements by armature name in file order, so an index used
// in a test is a position in the file. The table of played movements, the names of the bear and
// the cinema, and the ray durations are checked against that map. The remaining tests look at
// files on disk and at the frames of the sheet.
struct Movement {
  std::string name;
  // In seconds: the ray test compares it with 0.3 s.
  double duration = 0;
  bool loop = false;
};

// Every built animation by armature name.
const std::map<std::string, std::vector<Movement>>& animations() {
  // Built on the first call and kept until the program ends, so the tests share one parse and may
  // hold references into the map.
  static const auto all = [] {
    std::map<std::string, std::vector<Movement>> found;
    for (const auto* anim : pack::manifest().ofKind("anim")) {
      auto files = assetgen::animationFiles(*anim);
      rapidjson::Document doc;
      doc.Parse(pack::readFile(assetPath(files.data)).c_str());
      // A file that does not parse is left out instead of ending the run. It then shows up in the
      // tests as an animation that is not in the pack.
      if (doc.HasParseError()) continue;
      // The key is the name written inside the file, which is what the tests look up, and not the
      // name of the manifest entry.
      auto& moves = found[doc["name"].GetString()];
      // The order of the file is kept, since the table below refers to movements by position.
      for (const auto& m : doc["movements"].GetArray())
        moves.push_back({m["name"].GetString(), m["duration"].GetDouble(), m["loop"].GetBool()});
    }
    return found;
  }();
  return all;
}

enum class Ends { Any, Yes, No };  // once: it completes; loop: it goes on

struct Played {
  const char* armature;
  int index;           // -1: played by name only
  const char* name;    // "": any name
  Ends ends;
};

// A row sets as many conditions as it fills in. {"HoneyMonster", 3, "hit", Ends::Yes} wants a
// movement at index 3 that is called "hit" and does not loop, while {"FishbowlAnimation", -1,
// "Animation1_guanzi", Ends::Any} is content with that name at any position.
const Played kPlayed[] = {
    {"PurpleMonsterAnimation", 1, "", Ends::No},  {"PurpleMonsterAnimation", 3, "", Ends::Yes},
    {"PurpleMonsterAnimation", 4, "", Ends::Yes}, {"TargetEffect", 0, "", Ends::Yes},
    {"TargetEffect", 2, "", Ends::Yes},           {"TargetEffect", 3, "", Ends::Yes},
    {"SpecialElement_Effect", 0, "", Ends::Any},  {"SpecialElement_Effect", 1, "", Ends::Any},
    {"SpecialElement_Effect", 2, "", Ends::Any},  {"SpecialElement_Effect", 4, "", Ends::Any},
    {"SpecialElement_Effect", 5, "", Ends::Any},  {"SpecialElement_Effect", -1, "shuangcaiqiubaozha", Ends::Yes},
    {"RedMonsterAnimation", 0, "", Ends::Any},    {"RedMonsterAnimation", 1, "", Ends::Any},
    {"HoneyMonster", 1, "", Ends::No},            {"HoneyMonster", 2, "", Ends::Yes},
    {"HoneyMonster", 3, "hit", Ends::Yes},        {"FishbowlAnimation", -1, "Animation1_guanzi", Ends::Any},
    {"FishbowlAnimation", -1, "Animation1_kongguanzi", Ends::Yes},
    {"FishbowlAnimation", -1, "Animation1_faguang", Ends::Any},
    {"FishbowlAnimation", 0, "", Ends::Any},      {"FishbowlAnimation", 6, "", Ends::Any},
    {"FishbowlAnimation", 8, "", Ends::Any},      {"SnailAnimation", 0, "", Ends::Any},
    {"SnailAnimation", 1, "", Ends::Any},         {"SnailAnimation", 2, "Animation3", Ends::Yes},
    {"SnailAnimation", 3, "", Ends::Any},         {"SpacePortal_Ani", 0, "", Ends::Any},
    {"SpacePortal_Ani", 1, "", Ends::Any},        {"FruitTreeAnimation", 2, "", Ends::Any},
    {"anim1", 0, "", Ends::Yes},                  {"bangbangtang", 0, "", Ends::Yes},
    {"BrambleAnimation", 0, "", Ends::Any},       {"BrambleAnimation", 1, "", Ends::Yes},
    {"FairyAnimation", 0, "", Ends::Any},         {"BasicBlast", 0, "", Ends::Any},
    {"BlueMonsterAnimation", 0, "", Ends::Any},   {"dh_ziti", 0, "", Ends::Yes},
    {"dh_ziti", 1, "", Ends::Yes},                {"dh_ziti", 2, "", Ends::Yes},
    {"JuicyTimeAnimation", 0, "", Ends::Any},     {"Touch_To_Skip", 0, "chuxian", Ends::Yes},
    {"Touch_To_Skip", 1, "", Ends::Any},          {"Touch_To_Skip", 2, "xiaoshi", Ends::Yes},
    {"Moves_Arrow", 0, "", Ends::Any},            {"Moves_Arrow", 1, "", Ends::Yes},
    {"Hand", 1, "", Ends::Any},                   {"Hand", 2, "", Ends::Any},
    {"Hand", 3, "", Ends::Any},                   {"BoosterTutorial", 2, "", Ends::Any},
    {"TutorialArrowAni", 0, "", Ends::Any},       {"BurstWaveAnimation", 0, "", Ends::Any},
    {"SpecialRay", 0, "", Ends::Yes},             {"SpecialRay", 2, "", Ends::Yes},
    {"BeeEnergy", 3, "", Ends::Yes},              {"DropGemItem", 0, "", Ends::Any},
    {"Mushroom_sui", 5, "", Ends::Yes},           {"ColorObstacleAnimation", 4, "", Ends::Any},
    {"ColorObstacleAnimation_1", 0, "", Ends::Yes}, {"BeeAnimation", 5, "", Ends::Any},
    {"BeeBlast", 0, "", Ends::Any},               {"MachineEnergyAdd", 0, "", Ends::Yes},
    {"ColorChangeAni", 11, "", Ends::Yes},        {"BearObstacleAnimation", 0, "chuxian", Ends::Yes},
    {"BearObstacleAnimation", 1, "daiji", Ends::Any}, {"BearObstacleAnimation", 2, "", Ends::Any},
    {"BearObstacleAnimation", 3, "zuoshouji", Ends::Yes}, {"BearObstacleAnimation", 4, "youshouji", Ends::Yes},
    {"BearObstacleAnimation", -1, "shoujiguangxiao1", Ends::Yes}, {"GiftAnimation", 0, "", Ends::Any},
    {"PrizeFX", 0, "", Ends::Any},                {"CoinIconAnimation", 1, "", Ends::Any},
    {"CoinGetAni", 0, "", Ends::Any},             {"ContinueAni", 5, "", Ends::Any},
    {"Level_Remind", -1, "gantanhao", Ends::Any}, {"SuperDealAni", 0, "", Ends::Any},
    {"SweetCinemaAnimation", -1, "Animation5", Ends::Any}, {"LoadingTxtAnimation", 0, "", Ends::Any},
    {"SweetCinemaAnimation", -1, "Animation1", Ends::Any}, {"SweetCinemaAnimation", -1, "Animation2", Ends::Any},
    {"SweetCinemaAnimation", -1, "Animation3", Ends::Any}, {"SweetCinemaAnimation", -1, "Animation4", Ends::Any},
};

TEST(GameContract, PlayedMovementsExistWithTheirNamesAndEndings) {
  for (const auto& p : kPlayed) {
    auto it = animations().find(p.armature);
    if (it == animations().end()) {
      // Noted as a failure without leaving the test, so one run lists everything that is missing.
      // Going on to the next row also keeps the end iterator from being used.
      ADD_FAILURE() << p.armature << " is not in the pack";
      continue;
    }
    const auto& moves = it->second;
    std::optional<Movement> move;
    // The sign is checked before the cast, because -1 as a size_t would be a huge number. An index
    // past the end leaves move empty, which is reported below.
    if (p.index >= 0 && static_cast<size_t>(p.index) < moves.size()) move = moves[p.index];
    // Rows without an index search by name. If two movements shared a name, the later one would be
    // used.
    if (p.index < 0)
      for (const auto& m : moves)
        if (m.name == p.name) move = m;
    if (!move) {
      ADD_FAILURE() << p.armature << " has no movement " << p.index << " " << p.name;
      continue;
    }
    // True when the name has at least one character, so rows with "" skip this check. For rows
    // found by name it holds anyway; it matters where both index and name are given.
    if (*p.name) {
      EXPECT_EQ(move->name, p.name) << p.armature << " " << p.index;
    }
    // A movement whose end removes the animation or hands over must end.
    if (p.ends == Ends::Yes) {
      EXPECT_FALSE(move->loop) << p.armature << " " << move->name << " never ends";
    }
    // The opposite case: a screen leaves this movement running, so it would come to a stop if the
    // data did not loop it. Rows with Ends::Any pass either way.
    if (p.ends == Ends::No) {
      EXPECT_TRUE(move->loop) << p.armature << " " << move->name << " should go on";
    }
  }
}

TEST(GameContract, BearMovementsThatAreComparedByNameExist) {
  // at() throws if the animation is missing, which fails the test at this point instead of
  // comparing against an empty list.
  const auto& bear = animations().at("BearObstacleAnimation");
  for (const char* name : {"chuxian", "daiji", "daiji_shoushang", "zuoshouji", "youshouji", "zuoshouji_shoushang",
                           "youshouji_shoushang", "dianji", "dianji_shoushang", "fennu", "fajineng",
                           "fajineng_meishang", "xiaoshi", "xiaoshi_zuo", "shoujiguangxiao1"}) {
    // The position does not matter for the bear, as these names are compared and not counted.
    bool found = false;
    for (const auto& m : bear) found = found || m.name == name;
    EXPECT_TRUE(found) << name;
  }
  const auto& cinema = animations().at("SweetCinemaAnimation");
  // Here the order counts as well: "Animation1" has to be at index 0 and "Animation5" at index 4.
  // The played table looks these five up by name alone and would not notice a swap.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(cinema.at(n - 1).name, "Animation" + std::to_string(n));
}

// A colour-ball ray is removed when its movement ends, which would cancel
// the step 0.3 s after its start that marks the piece it points at.
TEST(GameContract, RaysOutlastTheirMarkingStep) {
  // The comparison is strict, so a ray of exactly 0.3 s fails too. An empty list would pass here,
  // but the played table asks for movements 0 and 2 of the same animation.
  for (const auto& m : animations().at("SpecialRay")) EXPECT_GT(m.duration, 0.3) << m.name;
}

TEST(GameContract, EveryAnimationTheBootScreenRegistersIsThere) {
  // Base names without folder or ending. The loop below makes three paths of each, for example
  // Export/anim10.png, Export/anim10.plist and Export/anim1.ExportJson for "anim1", where the 0
  // belongs to the ending.
  const char* boot[] = {"LoadingTxtAnimation", "PurpleMonsterAnimation", "dh_ziti", "TargetEffect", "xnh_guangquan",
                        "BeeAnimation", "BeeBlast", "JuicyTimeAnimation", "FairyAnimation", "BlueMonsterAnimation",
                        "RedMonsterAnimation", "BurstWaveAnimation", "ColorObstacleAnimation",
                        "ColorObstacleAnimation_1", "FruitTreeAnimation", "SpecialElement_Effect", "SnailAnimation",
                        "ColorChangeAni", "MachineEnergyAdd", "BrambleAnimation", "BasicBlast", "ContinueAni",
                        "SuperDealAni", "CoinGetAni", "DoubleCoinAnimation", "CoinIconAnimation",
                        "TutorialArrowAni", "BoosterTutorial", "Hand", "HoneyMonster", "DropGemItem",
                        "Touch_To_Skip", "Moves_Arrow", "Level_Remind", "SpacePortal_Ani", "SpecialRay",
                        "BeeEnergy", "anim1"};
  for (const char* base : boot) {
    for (const char* suffix : {"0.png", "0.plist", ".ExportJson"})
      EXPECT_TRUE(std::filesystem::exists(assetPath(std::string("Export/") + base + suffix))) << base << suffix;
  }
  // These are checked by full path, since two of the animations lie in folders other than Export
  // and Mushroom_sui is not in the list above.
  for (const char* file : {"Cinema/SweetCinemaAnimation0.png", "Cinema/SweetCinemaAnimation.ExportJson",
                           "RelifeVideo/Continue_Ads_NextAnimation0.plist", "Export/Mushroom_sui.ExportJson"})
    EXPECT_TRUE(std::filesystem::exists(assetPath(file))) << file;
}

TEST(GameContract, PicturesComeFromWhereTheScreensTakeThem) {
  auto sheet = pack::readSheet(assetPath("GumbloomPNG.plist"));
  auto isFile = [](const std::string& name) { return std::filesystem::exists(assetPath(name)); };
  // These are looked up by frame name in the sheet. A loose file of the same name would not
  // satisfy the check.
  for (const char* frame : {"QX_Win_Black.png", "QX_Win_Board.png", "Fruit1.png", "Fruit6.png", "Bomb_Num_20.png",
                            "HLight6.png", "ice_cube.png", "QX_Line_4.png", "Red_Rotate.png", "FireKnife.png",
                            "QX_Progress_BackColor.png", "Game_ScoreAdd-60.png", "Pest_9.png", "Chameleon_9.png"})
    EXPECT_TRUE(sheet.frames.count(frame)) << frame << " should be a frame";
  // These have to exist twice, as a frame and as a file of their own, so moving one wholly into
  // the sheet or out of it fails.
  for (const char* both : {"Lock.png", "WaiPiece.png", "Coconut_1.png", "Target_JuiceCup.png"}) {
    EXPECT_TRUE(sheet.frames.count(both)) << both;
    EXPECT_TRUE(isFile(both)) << both;
  }
  // Only the file is required here. Whether the sheet has a frame of that name as well is left
  // open.
  for (const char* file : {"Load_logo.png", "Loading_Bg.png", "Birth_12.png", "Explosion_12.png", "Star_Hit_12.png",
                           "QX_Progress_EmptyStar.png", "InvisibleGrid.png", "Light.png", "transfer_90.png"})
    EXPECT_TRUE(isFile(file)) << file << " should be a file";
}

// Screens count pictures up to the first missing one.
TEST(GameContract, CountedPicturesStopWhereTheScreensExpect) {
  auto isFile = [](const std::string& name) { return std::filesystem::exists(assetPath(name)); };
  // Requires pictures 1 to 5 to be there without a gap, but says nothing about a sixth.
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(isFile("Loading_Element_" + std::to_string(k) + ".png"));
  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(isFile("Level_Bg_" + std::to_string(k) + ".png"));
    EXPECT_TRUE(isFile("Level_Path_" + std::to_string(k) + ".png"));
  }
  // A count that stops at the first missing picture gives 6 only while number 7 is absent. Adding
  // a seventh background or path would change what the screens count, so it has to be a deliberate
  // step that updates this test.
  EXPECT_FALSE(isFile("Level_Bg_7.png"));
  EXPECT_FALSE(isFile("Level_Path_7.png"));
}

}  // namespace
