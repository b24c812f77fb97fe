/*
 * Tests the reading of property list XML into a tree of PlistValue nodes. Samples shaped like
 * level, layout, sprite sheet and particle files are parsed behind a shared header, then read
 * through chained lookups by key or index that end in a typed getter. The other tests settle the
 * edges: a lookup that doesn't fit gives a null value and a getter its fallback, while malformed
 * text gives no value at all and one log line naming the source.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PropertyList.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using engine::PlistValue;
using engine::PropertyList;
using testing_support::LogCapture;

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// A failed parse is recorded along with its text, and an empty value is returned so that the
// caller's lookups still run instead of reading an empty optional.
PlistValue parse(const std::string& body) {
  auto value = PropertyList::parseString(kHeader + body);
  EXPECT_TRUE(value.has_value()) << body;
  return value ? *value : PlistValue();
}

TEST(PropertyList, ReadsTheLevelFileShape) {
  PlistValue root = parse(R"(<plist version="1.0"><dict>
    <key>LevelDataList</key>
    <array>
      <array><dict>
        <key>Moves</key><string>25</string>
        <key>LineData</key><string>0,1,0,1,0,1,1,0,2,0</string>
        <key>Scores</key><string>1000,2000,3000</string>
      </dict></array>
      <array><dict>
        <key>Moves</key><string>30</string>
        <key>Tips</key><string>3,,4,</string>
      </dict></array>
    </array>
  </dict></plist>)");
  const PlistValue& levels = root["LevelDataList"];
  ASSERT_TRUE(levels.isArray());
  EXPECT_EQ(levels.size(), 2u);
  // Two indexes are needed because each level is an array wrapped around a single dictionary.
  const PlistValue& first = levels[0][0];
  EXPECT_EQ(first["Moves"].asString(), "25");
  EXPECT_EQ(first["Scores"].asString(), "1000,2000,3000");
  // Keys come in file order; sorted, LineData would stand before Moves.
  EXPECT_EQ(first.keys(), (std::vector<std::string>{"Moves", "LineData", "Scores"}));
  // The empty field and the trailing comma are kept, so whoever splits the list has to deal with
  // both.
  EXPECT_EQ(levels[1][0]["Tips"].asString(), "3,,4,");
  EXPECT_FALSE(levels[1][0].contains("Bomb"));
  EXPECT_TRUE(levels[1][0]["Bomb"].isNull());

  // A root array of level dictionaries reads the same way.
  PlistValue list = parse("<plist><array><dict><key>Moves</key><string>12</string></dict></array></plist>");
  EXPECT_EQ(list[0]["Moves"].asString(), "12");
}

TEST(PropertyList, ReadsTheLayoutFileShape) {
  PlistValue root = parse(R"(<plist version="1.0"><dict>
    <key>PositionList</key>
    <array><string>100,150,200,250,</string><string>ignored</string></array>
  </dict></plist>)");
  EXPECT_EQ(root["PositionList"][0].asString(), "100,150,200,250,");
  EXPECT_EQ(root["PositionList"].size(), 2u);
}

TEST(PropertyList, ReadsASpriteSheetWithItsFramesInFileOrder) {
  PlistValue sheet = parse(R"(<plist version="1.0"><dict>
    <key>frames</key>
    <dict>
      <key>Fruit2.png</key>
      <dict>
        <key>frame</key><string>{{56,2},{52,52}}</string>
        <key>offset</key><string>{0,0}</string>
        <key>rotated</key><false/>
        <key>sourceSize</key><string>{52,52}</string>
      </dict>
      <key>Fruit1.png</key>
      <dict>
        <key>frame</key><string>{{2,2},{52,52}}</string>
        <key>rotated</key><true/>
      </dict>
    </dict>
    <key>metadata</key>
    <dict>
      <key>format</key><integer>2</integer>
      <key>textureFileName</key><string>GumbloomPNG.png</string>
      <key>size</key><string>{1024,1024}</string>
    </dict>
  </dict></plist>)");
  const PlistValue& frames = sheet["frames"];
  ASSERT_EQ(frames.size(), 2u);
  // Fruit2 is written first in the sample, so a sorted container would swap these two.
  EXPECT_EQ(frames.keyAt(0), "Fruit2.png");
  EXPECT_EQ(frames.keyAt(1), "Fruit1.png");
  // A number picks a dictionary's entry by position, the same position keyAt() uses, so frames[1]
  // is Fruit1.png.
  EXPECT_EQ(frames[1]["frame"].asString(), "{{2,2},{52,52}}");
  // Each fallback is the opposite of what the file says, so a pass shows that the element itself
  // was read.
  EXPECT_FALSE(frames["Fruit2.png"]["rotated"].asBool(true));
  EXPECT_TRUE(frames["Fruit1.png"]["rotated"].asBool(false));
  EXPECT_EQ(sheet["metadata"]["format"].asInt(), 2);
  EXPECT_EQ(sheet["metadata"]["textureFileName"].asString(), "GumbloomPNG.png");
}

TEST(PropertyList, ReadsParticleSettingsAsNumbersOfEitherKind) {
  PlistValue emitter = parse(R"(<plist version="1.0"><dict>
    <key>maxParticles</key><integer>40</integer>
    <key>duration</key><real>-1</real>
    <key>particleLifespan</key><real>0.75</real>
    <key>angle</key><real> 90.0 </real>
    <key>gravityy</key><real>-1.5e2</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>textureFileName</key><string>Particles/star.png</string>
  </dict></plist>)");
  // An integer element can be read as a real, so a caller needn't know which kind the file used.
  EXPECT_EQ(emitter["maxParticles"].asReal(), 40.0);
  EXPECT_EQ(emitter["duration"].asReal(), -1.0);
  EXPECT_EQ(emitter["duration"].asInt(), -1);
  EXPECT_DOUBLE_EQ(emitter["particleLifespan"].asReal(), 0.75);
  // 0.75 is cut to 0. That counts as a successful conversion, so the fallback 9 isn't used.
  EXPECT_EQ(emitter["particleLifespan"].asInt(9), 0);
  // Spaces around a number are ignored, and the next line shows that exponents are understood:
  // -1.5e2 is -150.
  EXPECT_EQ(emitter["angle"].asReal(), 90.0);
  EXPECT_EQ(emitter["gravityy"].asReal(), -150.0);
  EXPECT_EQ(emitter["blendFuncSource"].asInt(), 770);
  EXPECT_EQ(emitter["textureFileName"].asString(), "Particles/star.png");
  // Keys the file lacks read as the getters' fallback.
  EXPECT_EQ(emitter["speedVariance"].asReal(), 0.0);
  EXPECT_EQ(emitter["speedVariance"].asReal(5.5), 5.5);
}

TEST(PropertyList, LookupsOnTheWrongShapeYieldEmptyValues) {
  PlistValue root = parse(R"(<plist><dict>
    <key>name</key><string>a</string>
    <key>list</key><array><integer>1</integer></array>
    <key>big</key><integer>9999999999</integer>
  </dict></plist>)");
  // A string has neither members nor elements, so both kinds of lookup on it give null.
  EXPECT_TRUE(root["name"]["member"].isNull());
  EXPECT_TRUE(root["name"][0].isNull());
  EXPECT_TRUE(root["list"]["member"].isNull());
  EXPECT_TRUE(root["list"][1].isNull());
  // A negative index is out of range and doesn't count from the end.
  EXPECT_TRUE(root["list"][-1].isNull());
  // A null value can itself be looked into and gives null again, so a long chain needs no check at
  // each step.
  EXPECT_TRUE(root["missing"]["deeper"][3]["still"].isNull());
  EXPECT_EQ(root["missing"].size(), 0u);
  // The text "a" is not a number, so the fallback is returned, as it is for a real further down.
  EXPECT_EQ(root["name"].asInt(-7), -7);
  EXPECT_EQ(root["list"].asString("none"), "none");
  // The element is an integer, and asString() doesn't turn numbers into text. Without a fallback
  // argument it gives an empty string.
  EXPECT_EQ(root["list"][0].asString(), "");
  EXPECT_EQ(root["list"].asBool(true), true);
  // 9999999999 is above the int limit of 2147483647, so only the wider asInteger() can return it.
  EXPECT_EQ(root["big"].asInteger(), 9999999999);
  EXPECT_EQ(root["big"].asInt(-1), -1);  // does not fit an int
  EXPECT_EQ(root["name"].asReal(2.5), 2.5);
  EXPECT_EQ(PlistValue::null()["x"].keyAt(0), "");
}

TEST(PropertyList, KeepsTextAsWritten) {
  PlistValue root = parse(
      "<plist><dict>"
      "<key>spaces</key><string>  two  </string>"
      "<key>blank</key><string> </string>"
      "<key>empty</key><string/>"
      "<key>escaped</key><string>a &amp; b &lt;c&gt; \"q\"</string>"
      "<key>cdata</key><string><![CDATA[<raw>]]></string>"
      "<key>utf8</key><string>caf\xc3\xa9 \xe6\xb0\xb4</string>"
      "<key>spaces</key><string>second</string>"
      "<key>blob</key><data>AAEC</data>"
      "</dict></plist>");
  EXPECT_EQ(root["spaces"].asString(), "  two  ");  // the first of a duplicated key
  // Eight keys were written, "spaces" twice. Both entries count towards the size, though a lookup
  // finds only the first.
  EXPECT_EQ(root.size(), 8u);
  // Text made only of blanks is kept and not dropped as layout between elements.
  EXPECT_EQ(root["blank"].asString(), " ");
  EXPECT_TRUE(root["empty"].isString());
  // An empty element is still a string, so its empty text is returned and the fallback "x" is not.
  EXPECT_EQ(root["empty"].asString("x"), "");
  EXPECT_EQ(root["escaped"].asString(), "a & b <c> \"q\"");
  // Markup inside CDATA stays plain text and doesn't become an element.
  EXPECT_EQ(root["cdata"].asString(), "<raw>");
  EXPECT_EQ(root["utf8"].asString(), "caf\xc3\xa9 \xe6\xb0\xb4");
  // The content of a data element is handed over as its base64 text, not decoded.
  EXPECT_EQ(root["blob"].asString(), "AAEC");
}

TEST(PropertyList, MalformedInputYieldsNothingAndLogsOnce) {
  // The 300 arrays are opened and closed correctly, which leaves depth as the reason this case
  // fails.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<array>";
  for (int i = 0; i < 300; ++i) deep += "</array>";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty text", ""},
      {"not XML", "LevelDataList = (1, 2)"},
      {"unclosed element", "<plist><dict><key>a</key><string>b</string></plist>"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>"},
      {"two keys in a row", "<plist><dict><key>a</key><key>b</key><string>c</string></dict></plist>"},
      {"value without key", "<plist><dict><string>b</string></dict></plist>"},
      {"unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>"},
      {"bad integer", "<plist><integer>12abc</integer></plist>"},
      {"empty integer", "<plist><integer></integer></plist>"},
      {"bad real", "<plist><real>1.5.2</real></plist>"},
      {"text inside an array", "<plist><array>loose<string>a</string></array></plist>"},
      {"element inside a string", "<plist><string>a<b/>c</string></plist>"},
      {"empty plist", "<plist version=\"1.0\"></plist>"},
      {"two root values", "<plist><string>a</string><string>b</string></plist>"},
      {"nested too deeply", "<plist>" + deep + "</plist>"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // A new capture for each case, so the count below covers the lines of that case alone.
    LogCapture log;
    EXPECT_FALSE(PropertyList::parseString(text, "case.plist").has_value());
    ASSERT_EQ(log.lines().size(), 1u);
    // The name passed to parseString() has to show up in the message, so a reader can tell which
    // file was bad.
    EXPECT_NE(log.lines()[0].find("case.plist"), std::string::npos);
  }
}

TEST(PropertyList, ReadsFilesAndLogsAMissingOneOnce) {
  testing_support::TempDir folder;
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before parseFile() opens it.
  std::ofstream(folder / "Mode1_Level.plist")
      << kHeader << "<plist><dict><key>PositionList</key><array><string>1,2</string></array></dict></plist>";
  auto layout = PropertyList::parseFile(folder / "Mode1_Level.plist");
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ((*layout)["PositionList"][0].asString(), "1,2");

  // Capturing starts after the good file was read, so the lines counted below belong to the
  // missing one.
  LogCapture log;
  EXPECT_FALSE(PropertyList::parseFile(folder / "Missing.plist").has_value());
  EXPECT_EQ(log.count("Missing.plist"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  // Tried after the line count, so anything logged for the folder can't disturb it.
  EXPECT_FALSE(PropertyList::parseFile(folder.path()).has_value());  // a folder is not a file
}

}  // namespace
