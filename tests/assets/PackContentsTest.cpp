// The built asset folder holds every entry of the manifest, in the kind and
// size the manifest gives.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <sstream>

#include "PackFiles.h"
#include "support/Paths.h"

namespace {

using testing_support::assetPath;

// Keeps the final slash so that a file name can be appended directly: "Export/Bee0.plist" gives
// "Export/", and a name without a folder gives an empty string.
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

TEST(AssetPack, ManifestReadsCleanly) {
  const auto& m = pack::manifest();
  // Adds one failure for each message, so a single run shows the whole list.
  for (const auto& error : m.errors) ADD_FAILURE() << error;
  // With an empty manifest the loops over its entries would pass without checking anything; this
  // bound rules that out.
  EXPECT_GT(m.entries.size(), 500u);
}

TEST(AssetPack, SheetHoldsEveryFrameAtItsSize) {
  auto sheet = pack::readSheet(assetPath("GumbloomPNG.plist"));
  EXPECT_EQ(sheet.texture, "GumbloomPNG.png");
  auto texture = pack::pngInfo(assetPath(sheet.texture));
  ASSERT_TRUE(texture);
  // Frame rectangles are positions in the picture, so the size in the property list has to be that
  // of the real PNG.
  EXPECT_EQ(texture->width, sheet.width);
  EXPECT_EQ(texture->height, sheet.height);
  size_t frames = 0;
  for (const auto& entry : pack::manifest().entries) {
    if (!entry.inSheet()) continue;
    ++frames;
    auto it = sheet.frames.find(entry.name);
    if (it == sheet.frames.end()) {
      ADD_FAILURE() << entry.name << " is not a frame of the sheet";
      // Goes on to the next entry, so one run names each missing frame.
      continue;
    }
    const auto& r = it->second;
    EXPECT_EQ(r.w, entry.width) << entry.name;
    EXPECT_EQ(r.h, entry.height) << entry.name;
    // readSheet fills both maps in the same step, so a name found in frames is present here as
    // well.
    EXPECT_EQ(sheet.sourceSizes[entry.name].w, entry.width) << entry.name;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= sheet.width && r.y + r.h <= sheet.height) << entry.name;
  }
  // The loop has looked up each listed frame, so equal counts leave no room for an extra one.
  EXPECT_EQ(sheet.frames.size(), frames) << "the sheet has frames the manifest does not list";
}

TEST(AssetPack, PictureFilesArePngsOfTheirSize) {
  for (const auto& entry : pack::manifest().entries) {
    if (!entry.ownFile()) continue;
    // A missing file reads as empty and gives no header, so it takes the same path as a file that
    // is not a PNG.
    auto info = pack::pngInfo(assetPath(entry.name));
    if (!info) {
      ADD_FAILURE() << entry.name << " is missing or not a PNG";
      continue;
    }
    EXPECT_EQ(info->width, entry.width) << entry.name;
    EXPECT_EQ(info->height, entry.height) << entry.name;
    EXPECT_EQ(info->bitDepth, 8) << entry.name;
    EXPECT_EQ(info->colourType, 6) << entry.name << " is not RGBA";
  }
}

TEST(AssetPack, AnimationsOfferTheManifestsMovements) {
  for (const auto* anim : pack::manifest().ofKind("anim")) {
    auto files = assetgen::animationFiles(*anim);
    rapidjson::Document doc;
    // A missing file arrives as an empty text, which is a parse error and is reported by the check
    // below.
    doc.Parse(pack::readFile(assetPath(files.data)).c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
      ADD_FAILURE() << files.data << " does not parse";
      continue;
    }
    EXPECT_STREQ(doc["format"].GetString(), "ludora-armature");
    EXPECT_EQ(doc["name"].GetString(), files.armature);
    EXPECT_EQ(doc["texture"].GetString(), files.texture);
    EXPECT_EQ(doc["sheet"].GetString(), files.sheet);
    EXPECT_EQ(doc["size"][0].GetInt(), anim->width);
    auto sheet = pack::readSheet(assetPath(files.sheet));
    // The sheet names its texture relative to its own folder, the manifest side relative to the
    // asset root: "Export/" + "Bee0.png" has to equal "Export/Bee0.png".
    EXPECT_EQ(folderOf(files.sheet) + sheet.texture, files.texture);
    EXPECT_TRUE(pack::pngInfo(assetPath(files.texture))) << files.texture;
    const auto& moves = doc["movements"];
    // Has to stop the test, since the loop uses the same index for both lists.
    ASSERT_EQ(moves.Size(), anim->moves.size()) << files.data;
    for (rapidjson::SizeType i = 0; i < moves.Size(); ++i) {
      const auto& move = moves[i];
      const auto& expected = anim->moves[i];
      EXPECT_EQ(move["name"].GetString(), expected.name) << files.armature << " " << i;
      // The default of -1 stands for a movement without a duration, and the check for a positive
      // value below would refuse it even if the file said -1 too.
      EXPECT_DOUBLE_EQ(move["duration"].GetDouble(), expected.number("duration", -1)) << expected.name;
      EXPECT_EQ(move["loop"].GetBool(), expected.get("loop") == "1") << expected.name;
      EXPECT_GT(move["duration"].GetDouble(), 0) << expected.name;
      // The tween's picture is looked up in this animation's own sheet, not in the shared one.
      std::string picture = move["tween"]["picture"].GetString();
      EXPECT_TRUE(sheet.frames.count(picture)) << picture << " is not in " << files.sheet;
    }
  }
}

TEST(AssetPack, FontsCoverPrintableAscii) {
  for (const auto* font : pack::manifest().ofKind("font")) {
    std::istringstream in(pack::readFile(assetPath(font->name)));
    std::set<int> ids;
    std::string page;
    int scaleW = 0, scaleH = 0;
    for (std::string line; std::getline(in, line);) {
      // The name runs from behind file=", six characters, to the last quote on the line, so file
      // has to be the last quoted value: file="Small_0.png" gives Small_0.png.
      if (line.rfind("page ", 0) == 0) page = line.substr(line.find("file=\"") + 6, line.rfind('"') - line.find("file=\"") - 6);
      if (line.rfind("common ", 0) == 0) std::sscanf(line.c_str() + line.find("scaleW="), "scaleW=%d scaleH=%d", &scaleW, &scaleH);
      int id, x, y, w, h;
      // Other lines match fewer than five values, so the numbers are used only when they have all
      // been read.
      if (std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h) == 5) {
        ids.insert(id);
        // The limits come from the common line, which therefore has to stand before the
        // characters; until then they are 0 and a glyph with any size fails.
        EXPECT_TRUE(x + w <= scaleW && y + h <= scaleH) << font->name << " char " << id;
      }
    }
    ASSERT_FALSE(page.empty()) << font->name;
    auto info = pack::pngInfo(assetPath(folderOf(font->name) + page));
    ASSERT_TRUE(info) << font->name << " page " << page;
    EXPECT_EQ(info->width, scaleW);
    EXPECT_EQ(info->height, scaleH);
    for (int c = 32; c <= 126; ++c) EXPECT_TRUE(ids.count(c)) << font->name << " lacks " << c;
  }
}

TEST(AssetPack, ParticleSystemsHaveTheirDurationAndTexture) {
  for (const auto* particle : pack::manifest().ofKind("particle")) {
    auto keys = pack::readFlatPlist(assetPath(particle->name));
    // Checked before the lookup below, where a missing key would give an empty string that
    // std::stod cannot convert.
    ASSERT_TRUE(keys.count("duration")) << particle->name;
    // Allows a thousandth of a second for the way the file writes the number.
    EXPECT_NEAR(std::stod(keys["duration"]), particle->number("duration", 0), 1e-3) << particle->name;
    EXPECT_GT(std::stod(keys["particleLifespan"]), 0) << particle->name;
    EXPECT_GT(std::stoi(keys["maxParticles"]), 0) << particle->name;
    // The texture is looked for next to the particle file.
    EXPECT_TRUE(pack::pngInfo(assetPath(folderOf(particle->name) + keys["textureFileName"])))
        << particle->name << " draws a missing " << keys["textureFileName"];
  }
}

TEST(AssetPack, SoundsAreMp3Frames) {
  size_t sounds = 0;
  for (const auto& entry : pack::manifest().entries) {
    if (entry.kind != "sound" && entry.kind != "music") continue;
    ++sounds;
    std::string bytes = pack::readFile(assetPath(entry.name));
    // Guards the two byte reads below; a missing file has size 0 and ends the test here.
    ASSERT_GT(bytes.size(), 200u) << entry.name;
    // An MPEG audio frame header: eleven set sync bits, layer III.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << entry.name;
    // The mask 0xE6 keeps the last three sync bits and the two layer bits and drops the version
    // and checksum bits. A first frame of FF FB passes, as 0xFB & 0xE6 = 0xE2. A file that opens
    // with a tag instead of a frame already fails on its first byte.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xE6, 0xE2) << entry.name;
  }
  // Keeps the test from passing on a manifest with few sounds or none.
  EXPECT_GT(sounds, 60u);
}

TEST(AssetPack, AuthoredFilesAreCopiedAsTheyStand) {
  for (const auto* external : pack::manifest().ofKind("external")) {
    auto source = testing_support::sourcePath("assets/" + external->name);
    if (!std::filesystem::exists(source)) continue;  // not authored yet
    EXPECT_EQ(pack::readFile(assetPath(external->name)), pack::readFile(source)) << external->name;
  }
}

}  // namespace
