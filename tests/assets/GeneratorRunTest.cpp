// The generator as the build runs it: a second run writes nothing, a change
// rewrites only what it touches, a removed entry takes its file with it, and
// two runs write the same bytes.

#include <gtest/gtest.h>

#include <fstream>

#include "PackFiles.h"
#include "support/Paths.h"

namespace {

namespace fs = std::filesystem;

// One manifest covers eight kinds of entry, so a single run produces sheets, pictures, a font, a
// particle system and a sound. The tests edit it by searching for exact text such as
// "colour=#ffc107" or the whole font line, so a reworded line here has to be reworded there too.
const char* kManifest = R"(style red shape=circle colour=#e53935
frame Fruit1.png 54x54 style=red
frame Fruit2.png 54x54 shape=diamond colour=#fb8c00
file Lock.png 54x54 shape=padlock colour=#ffc107
both WaiPiece.png 56x56 shape=shell
anim Bee size=40x40 shape=bee colour=#fdd835
  move 0 fly 0.5 loop
  move 1 hit 0.3 once tween=popfade
font Small.fnt px=16
particle Juice1.plist duration=0.1 texture=dot style=red
sound Music/Click.mp3 wave=square f=1000:800 ms=60
)";

struct RunResult {
  int status;
  std::string output;
};

class GeneratorRun : public ::testing::Test {
 protected:
  // Declared first because manifest and out are initialised from it, and members are initialised
  // in the order of their declaration.
  testing_support::TempDir dir;
  fs::path manifest = dir / "manifest";
  fs::path out = dir / "out";

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before run starts the generator. Opening it truncates, so each call replaces the manifest
  // before it.
  void writeManifest(const std::string& text) { std::ofstream(manifest) << text; }

  // Runs the built tool through the shell and waits for it. Standard output and error share one
  // log, which each run overwrites, so the text belongs to this run alone. The status is the raw
  // result of std::system; the tests only compare it with zero.
  RunResult run(const fs::path& to) {
    fs::path log = dir / "log.txt";
    std::string command = std::string(LUDORA_BINARY_DIR) + "/tools/assetgen --manifest " + manifest.string() +
                          " --out " + to.string() + " > " + log.string() + " 2>&1";
    int status = std::system(command.c_str());
    return {status, pack::readFile(log)};
  }

  fs::file_time_type stamp(const std::string& name) { return fs::last_write_time(out / name); }
};

TEST_F(GeneratorRun, SecondRunWritesNothingAndAChangeOnlyItsOwnFiles) {
  writeManifest(kManifest);
  RunResult first = run(out);
  ASSERT_EQ(first.status, 0) << first.output;
  for (const char* file : {"GumbloomPNG.png", "GumbloomPNG.plist", "Lock.png", "WaiPiece.png", "Export/Bee0.png",
                           "Export/Bee0.plist", "Export/Bee.ExportJson", "Small.fnt", "Small_0.png", "Juice1.plist",
                           "particle_dot.png", "Music/Click.mp3"})
    EXPECT_TRUE(fs::exists(out / file)) << file;
  // A "both" entry counts here and also has a file of its own, while the "file" entry Lock.png
  // stays out of the sheet.
  auto sheet = pack::readSheet(out / "GumbloomPNG.plist");
  EXPECT_EQ(sheet.frames.size(), 3u);  // Fruit1, Fruit2, WaiPiece

  RunResult second = run(out);
  ASSERT_EQ(second.status, 0);
  // The leading space matters: without it a count such as "10 of" would match as well.
  EXPECT_NE(second.output.find(" 0 of "), std::string::npos) << second.output;

  // Taken after the second run, so a difference can only come from the third.
  auto lockBefore = stamp("Lock.png"), beeBefore = stamp("Export/Bee.ExportJson");
  std::string changed = kManifest;
  // Both strings are 14 characters long and the colour is used by Lock.png alone, which is why
  // exactly one written file is expected below.
  changed.replace(changed.find("colour=#ffc107"), 14, "colour=#43a047");
  writeManifest(changed);
  RunResult third = run(out);
  ASSERT_EQ(third.status, 0);
  EXPECT_NE(third.output.find(" 1 of "), std::string::npos) << third.output;
  EXPECT_NE(stamp("Lock.png"), lockBefore);
  EXPECT_EQ(stamp("Export/Bee.ExportJson"), beeBefore);

  // Changing a style reaches the entries that use it: Fruit1 is in the sheet.
  auto sheetBefore = pack::readFile(out / "GumbloomPNG.png");
  // The first match is the style line itself; Fruit1 names only the style and so gets the new
  // colour through it.
  changed.replace(changed.find("colour=#e53935"), 14, "colour=#000000");
  writeManifest(changed);
  ASSERT_EQ(run(out).status, 0);
  EXPECT_NE(pack::readFile(out / "GumbloomPNG.png"), sheetBefore);
}

TEST_F(GeneratorRun, RemovedEntriesTakeTheirFilesWithThem) {
  writeManifest(kManifest);
  ASSERT_EQ(run(out).status, 0);
  std::string fewer = kManifest;
  // The newline goes too, so the lines around the font join without a gap.
  fewer.erase(fewer.find("font Small.fnt"), std::string("font Small.fnt px=16\n").size());
  writeManifest(fewer);
  ASSERT_EQ(run(out).status, 0);
  // One font entry makes two files, the description and its page picture, and both have to go.
  EXPECT_FALSE(fs::exists(out / "Small.fnt"));
  EXPECT_FALSE(fs::exists(out / "Small_0.png"));
  EXPECT_TRUE(fs::exists(out / "Lock.png"));
}

TEST_F(GeneratorRun, TwoRunsWriteTheSameBytes) {
  writeManifest(kManifest);
  ASSERT_EQ(run(out).status, 0);
  // A new folder makes the second run write everything again instead of finding its files up to
  // date.
  fs::path again = dir / "again";
  ASSERT_EQ(run(again).status, 0);
  for (const auto& file : fs::recursive_directory_iterator(out)) {
    if (!file.is_regular_file()) continue;
    auto relative = fs::relative(file.path(), out);
    // A file the second run did not write reads as an empty string, so it shows up as a
    // difference.
    EXPECT_EQ(pack::readFile(file.path()), pack::readFile(again / relative)) << relative;
  }
}

TEST_F(GeneratorRun, RefusesAManifestItCannotRead) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The third manifest lists A.png twice with another entry between, and the message has to name
  // the repeated entry.
  const Case cases[] = {
      {"frame A.png 4x4 shape=hexagram\n", "unknown shape hexagram"},
      {"file ../outside.png 4x4\n", "not a name below the folder"},
      {"frame A.png 4x4\nfile B.png 4x4\nframe A.png 4x4\n", "A.png"},
  };
  for (const auto& c : cases) {
    writeManifest(c.text);
    RunResult result = run(out);
    EXPECT_NE(result.status, 0) << c.text;
    EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
  }
  // The folder out lies directly in dir, so "../outside.png" would have landed here.
  EXPECT_FALSE(fs::exists(dir / "outside.png"));
}

}  // namespace
