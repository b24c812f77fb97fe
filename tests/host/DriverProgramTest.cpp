/*
 * Runs the ludora-run binary as a separate process and checks its exit status, standard output and
 * standard error. The fixture writes each script into a temporary folder, passes it to the program
 * through the shell and reads both streams back as text. The same folder holds the game's data, so
 * a test can store values before a launch, and two runs in one test share what is stored.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/platform/KeyValueStore.h"
#include "support/Paths.h"

// ludora-run as a script runs it: the real game from its launch, a script of
// steps, JSON lines out, a clear message and a non-zero status on a bad step.
namespace {

using testing_support::TempDir;

// A file that cannot be opened gives an empty string rather than an exception, so the checks on
// the content are what fail.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  // Stays -1 when the program did not exit normally, for instance when a signal ended it; the
  // tests expect 0, 1 or 2.
  int status = -1;
  std::string out;
  std::string err;
};

class DriverProgramTest : public ::testing::Test {
 protected:
  // Runs the driver with the script on its standard input and the options after it.
  Outcome run(const std::string& script, const std::string& options = "") {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the shell opens it.
    std::ofstream(folder / "script.txt") << script;
    // The quotes keep paths with spaces whole. The options go in unquoted so that the shell splits
    // them into separate arguments, which means callers must quote a path inside them.
    std::string command = std::string("'") + LUDORA_BINARY_DIR + "/host/ludora-run' --data '" +
                          (folder / "data").string() + "' --script - " + options + " < '" +
                          (folder / "script.txt").string() + "' > '" + (folder / "out.txt").string() + "' 2> '" +
                          (folder / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    Outcome result;
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // when WIFEXITED holds.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(folder / "out.txt");
    result.err = readFile(folder / "err.txt");
    return result;
  }

  TempDir folder;
};

TEST_F(DriverProgramTest, TheBootScreenGivesWayToTheTitleAndAReturnAfterTenSecondsShowsTheAppOpenAdvert) {
  // The two absences last 5 and 11 seconds, one on each side of the limit. They use "clock
  // advance", which leaves the game's own time alone: the java dump still says 2.0. The dump after
  // "quit" must print nothing, so three lines are expected in total.
  Outcome result = run(
      "dump scene\n"
      "advance 2\n"
      "dump scene\n"
      "background\n"
      "clock advance 5   # back within 10 s: nothing\n"
      "foreground\n"
      "background\n"
      "clock advance 11\n"
      "foreground\n"
      "dump java\n"
      "quit\n"
      "dump scene\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            R"({"dump":"scene","time":0.0,"scene":"LoadLogoLayer","popups":[]})"
            "\n"
            R"({"dump":"scene","time":2.0,"scene":"EntryGameLayer","popups":[]})"
            "\n"
            R"({"dump":"java","time":2.0,"calls":[{"method":"SetShowSplash","signature":"(I)V","args":[1]},)"
            R"({"method":"GoogleShowStartBanner","signature":"(I)V","args":[1]}]})"
            "\n");
}

// The data dump gives the raw store beside the values the game reads: a
// negative stored balance reads 0, and keys never written read their defaults.
TEST_F(DriverProgramTest, TheGamePlaysOnThePlayersDataInTheDataFolderAndTheDumpShowsWhatItReads) {
  {
    // The store is flushed and goes out of scope at the end of this block, before the driver opens
    // the same file.
    auto store = engine::KeyValueStore::open(folder / "data" / engine::KeyValueStore::kFileName);
    store->setInteger("m_GetRecordTime1", 41);
    store->setInteger("m_iQianBi", -5);
    ASSERT_TRUE(store->flush());
  }
  std::string out = run("advance 2\ndump data\n").out;
  // The boot screen counts this launch on top of the stored ones.
  EXPECT_NE(out.find(R"("store":{"m_GetRecordTime1":42,"m_iQianBi":-5})"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("memory":{"windowType":2,)"), std::string::npos) << out;
  rapidjson::Document dump;
  // The script dumps once, so the whole output is a single JSON document; a second dump would make
  // this parse fail, as rapidjson accepts one root.
  dump.Parse(out.c_str());
  ASSERT_TRUE(dump.IsObject() && dump.HasMember("player")) << out;
  const auto& player = dump["player"];
  // Each row holds a key, its "value" and its "fresh" number. They differ just for
  // m_GetRecordTime1, where 41 stored plus this launch gives 42 against a fresh 0.
  const std::tuple<const char*, int, int> expected[] = {
      {"m_iQianBi", 0, 0},        {"m_GetRecordTime1", 42, 0}, {"m_BackMusicFlag", 1, 1},
      {"User_Language", -1, -1},  {"Mode1_Level", 1, 1},       {"Cinema_0_0", 2, 2},
      {"Mode1_Level0_Star", 0, 0}, {"TOOLNUM_3", 0, 0},
  };
  for (const auto& [key, value, fresh] : expected) {
    ASSERT_TRUE(player.HasMember(key)) << key;
    EXPECT_EQ(player[key]["value"].GetInt(), value) << key;
    EXPECT_EQ(player[key]["fresh"].GetInt(), fresh) << key;
  }
  EXPECT_FALSE(player.HasMember("Mode1_Level1_Star")) << "only unlocked levels have stars";
}

// The level file of the build's assets, else the authored one in a folder of its own.
std::string levelAssets(const TempDir& folder) {
  // An empty result leaves the --assets option off the command line, so the driver runs on its
  // default assets.
  if (std::filesystem::exists(testing_support::assetPath("LevelOfGuanKaList.plist"))) return "";
  std::filesystem::create_directories(folder / "assets");
  std::filesystem::copy_file(std::filesystem::path(LUDORA_SOURCE_DIR) / "assets" / "LevelOfGuanKaList.plist",
                             folder / "assets" / "LevelOfGuanKaList.plist");
  return "--assets '" + (folder / "assets").string() + "'";
}

TEST_F(DriverProgramTest, OpenLevelGoesThroughTheLoadingScreenToTheLevelAndItsBoardDumps) {
  std::string assets = levelAssets(folder);
  // Without "open-level" the drag has no board to act on, so the script stops at its second line
  // with status 1.
  Outcome noLevel = run("advance 2\ndrag-cells 0 1 2\n", assets);
  EXPECT_EQ(noLevel.status, 1);
  EXPECT_NE(noLevel.err.find("line 2: 'drag-cells': no level is running"), std::string::npos) << noLevel.err;

  // The steps add up to 2.4 s at the first dump and 3.6 s at the second, which is past 2.6 + 0.6 =
  // 3.2 s, so the introduction is already open. The last step is wrong on purpose: 72 cells are
  // numbered 0 to 71. The lines printed before it must still arrive although the status is 1.
  Outcome result = run(
      "advance 2\n"
      "open-level 0\n"
      "advance 0.4\n"
      "dump scene   # the loading screen\n"
      "advance 1.2\n"
      "dump scene\n"
      "dump board\n"
      "drag-cells 0 1 2\n"
      "drag-cells 72\n",
      assets);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("line 9: 'drag-cells': cell 72 is off the board (0..71)"), std::string::npos)
      << result.err;
  std::istringstream lines(result.out);
  std::string loading, level, board;
  std::getline(lines, loading);
  std::getline(lines, level);
  std::getline(lines, board);
  EXPECT_EQ(loading, R"({"dump":"scene","time":2.4,"scene":"LoadingTransformLayer","popups":[]})");
  // The level is built at 2.6 s and opens its target introduction 0.6 s later.
  EXPECT_EQ(level, R"({"dump":"scene","time":3.6,"scene":"BlastPlayingScene","popups":["TargetShowLayer"]})");
  rapidjson::Document dump;
  dump.Parse(board.c_str());
  ASSERT_FALSE(dump.HasParseError()) << board;
  EXPECT_STREQ(dump["dump"].GetString(), "board");
  ASSERT_TRUE(dump["cells"].IsArray());
  EXPECT_EQ(dump["cells"].Size(), 72u);
  const auto& first = dump["cells"][0];
  for (const char* member : {"cell", "state", "code", "attr", "ground", "extra", "picture", "opacity"})
    EXPECT_TRUE(first.HasMember(member)) << member;
  EXPECT_TRUE(dump["movesLeft"].IsInt());
  EXPECT_TRUE(dump["score"].IsInt());
  EXPECT_TRUE(dump["targets"].IsArray());
}

TEST_F(DriverProgramTest, BadStepsAndOptionsEndTheRunWithAClearMessage) {
  Outcome unknown = run("advance 1\ndump scene\nfly 3\ndump scene\n");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("ludora-run: line 3: unknown step 'fly'"), std::string::npos) << unknown.err;
  // One newline means one dump: the run stopped at "fly" and did not go on to the step after it.
  EXPECT_EQ(std::count(unknown.out.begin(), unknown.out.end(), '\n'), 1);  // the dump before the bad step

  // A bad option gives status 2, which a calling script can tell from the 1 of a bad step.
  Outcome option = run("", "--seed twelve");
  EXPECT_EQ(option.status, 2);
  EXPECT_NE(option.err.find("'--seed' takes a whole number"), std::string::npos) << option.err;
}

TEST_F(DriverProgramTest, TheScreenshotOptionWritesThePictureAfterTheScript) {
  Outcome result = run("advance 2\n", "--screenshot '" + (folder / "title.png").string() + "'");
  EXPECT_EQ(result.status, 0) << result.err;
  std::string png = readFile(folder / "title.png");
  // A PNG starts with an eight-byte signature that has the letters "PNG" at bytes 1 to 3. The size
  // is asserted first because substr throws when its start lies past the end.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
