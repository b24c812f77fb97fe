#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "support/Paths.h"

// ludora-run as a script runs it: the real game from its launch, a script of
// steps, JSON lines out, a clear message and a non-zero status on a bad step.
namespace {

using testing_support::TempDir;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class DriverProgramTest : public ::testing::Test {
 protected:
  // Runs the driver with the script on its standard input and the options after it.
  Outcome run(const std::string& script, const std::string& options = "") {
    std::ofstream(folder / "script.txt") << script;
    std::string command = std::string("'") + LUDORA_BINARY_DIR + "/host/ludora-run' --data '" +
                          (folder / "data").string() + "' --script - " + options + " < '" +
                          (folder / "script.txt").string() + "' > '" + (folder / "out.txt").string() + "' 2> '" +
                          (folder / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    Outcome result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(folder / "out.txt");
    result.err = readFile(folder / "err.txt");
    return result;
  }

  TempDir folder;
};

TEST_F(DriverProgramTest, TheBootScreenGivesWayToTheTitleAndAReturnAfterTenSecondsShowsTheAppOpenAdvert) {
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

TEST_F(DriverProgramTest, TheGamePlaysOnThePlayersDataInTheDataFolder) {
  {
    auto store = engine::KeyValueStore::open(folder / "data" / engine::KeyValueStore::kFileName);
    store->setInteger("m_GetRecordTime1", 41);
    ASSERT_TRUE(store->flush());
  }
  std::string out = run("advance 2\ndump data\n").out;
  // The boot screen counts this launch on top of the stored ones.
  EXPECT_NE(out.find(R"("store":{"m_GetRecordTime1":42})"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("memory":{"windowType":2,)"), std::string::npos) << out;
}

TEST_F(DriverProgramTest, BadStepsAndOptionsEndTheRunWithAClearMessage) {
  Outcome unknown = run("advance 1\ndump scene\nfly 3\ndump scene\n");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("ludora-run: line 3: unknown step 'fly'"), std::string::npos) << unknown.err;
  EXPECT_EQ(std::count(unknown.out.begin(), unknown.out.end(), '\n'), 1);  // the dump before the bad step

  Outcome option = run("", "--seed twelve");
  EXPECT_EQ(option.status, 2);
  EXPECT_NE(option.err.find("'--seed' takes a whole number"), std::string::npos) << option.err;
}

TEST_F(DriverProgramTest, TheScreenshotOptionWritesThePictureAfterTheScript) {
  Outcome result = run("advance 2\n", "--screenshot '" + (folder / "title.png").string() + "'");
  EXPECT_EQ(result.status, 0) << result.err;
  std::string png = readFile(folder / "title.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
