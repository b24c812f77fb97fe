#include "BoardFixture.h"

#include <fstream>

#include "engine/core/FileSystem.h"
#include "engine/media/BMFont.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "play/PictureName.h"

namespace play_testing {

namespace {

void writePng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  for (std::uint32_t value : {width, height}) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
  }
}

void addNumbered(std::vector<std::string>& names, const char* pattern, int first, int last) {
  for (int n = first; n <= last; ++n) names.push_back(pictureName(pattern, n));
}

// Pictures the board shows as frames of the loaded sheet.
std::vector<std::string> framePictures() {
  std::vector<std::string> names = {"QX_EmptyCube.png", "Coconut_1.png", "WaiPiece.png", "Lock.png",
                                    "QX_GameEffect_Horizontal.png", "QX_GameEffect_Vertical.png", "ice_cube.png",
                                    "ice_cube_double.png", "frog_heye.png", "Brambles_1.png"};
  addNumbered(names, "Fruit%d.png", 1, 6);
  addNumbered(names, "Bomb%d.png", 1, 9);
  addNumbered(names, "Chameleon_%d.png", 1, 9);
  addNumbered(names, "Pest_%d.png", 1, 9);
  addNumbered(names, "PaintedEgg_%d.png", 1, 9);
  addNumbered(names, "Bomb_Num_%d.png", 1, 20);
  return names;
}

// Pictures the board loads from their own files.
std::vector<std::string> filePictures() {
  std::vector<std::string> names = {
      "InvisibleGrid.png", "ColorObstacle_Small_0.png", "ColorObstacle_Big_0.png", "obstacleDrop1.png",
      "obstacleDrop2.png", "obstacleDrop3.png", "obstale1.png", "obstale2.png", "obstale3.png", "Diffuse.png",
      "DropGem_1.png", "DropGem_2.png", "DropGem_3.png", "DropGem_4.png", "Ore_1.png", "Ore_2.png",
      "PlantStatue_1.png", "PlantStatue_2.png", "PlantStatue_3.png", "Bow_10.png", "StreetLight_0.png",
      "StreetLight_1.png", "EnergyDrink.png", "JuiceCup_0.png", "Louver.png", "Crossbar_1.png", "Crossbar_2.png",
      "DropPoint.png", "Ground24.png", "Game_Portal.png", "qx_cube1.png", "qx_cube2.png", "WaiPiece.png",
      "Lock.png"};
  addNumbered(names, "ColorObstacle_Small_%d.png", 1, 4);
  addNumbered(names, "ColorObstacle_Big_%d.png", 1, 6);
  addNumbered(names, "Mushroom_%d.png", 1, 6);
  addNumbered(names, "Machine_%d.png", 1, 6);
  addNumbered(names, "Machine_%d_Energe.png", 1, 6);
  addNumbered(names, "Machine_%d_Cover.png", 1, 6);
  addNumbered(names, "Bow_%d.png", 101, 107);
  addNumbered(names, "qx_cube_line%d.png", 1, 4);
  addNumbered(names, "qx_cube_corner_%d.png", 1, 4);
  return names;
}

void writeFont(const testing_support::TempDir& folder) {
  writePng(folder / "EnergyDrinkFont.png", 64, 16);
  std::ofstream fnt(folder / "EnergyDrinkFont.fnt");
  fnt << "info face=\"EnergyDrink\" size=16\n"
      << "common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1\n"
      << "page id=0 file=\"EnergyDrinkFont.png\"\n"
      << "chars count=11\n";
  fnt << "char id=43 x=0 y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=6 page=0\n";
  for (int digit = 0; digit <= 9; ++digit)
    fnt << "char id=" << 48 + digit << " x=" << 6 + 5 * digit
        << " y=0 width=5 height=12 xoffset=0 yoffset=0 xadvance=5 page=0\n";
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
  return out;
}

}  // namespace

Record minimalRecord(const std::string& lineData) {
  return {{"Moves", "20"}, {"LineData", lineData}, {"Scores", "100,200,300"}, {"NumOfTarget", "1,10"}};
}

LevelSetUp setUpAt(int levelIndex, int totalCoin, int dynamicDifficult, int highestLevel) {
  LevelSetUp setUp;
  setUp.levelIndex = levelIndex;
  setUp.highestLevel = highestLevel;
  setUp.inputs.totalCoin = totalCoin;
  setUp.inputs.dynamicDifficult = dynamicDifficult;
  return setUp;
}

LevelHandOver HandOvers::sink() {
  return {[this](const LevelData& data) { levelData.push_back(data); }, [this](int moves) { limitMoves.push_back(moves); }};
}

std::string joined(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

void BoardFixture::SetUp() {
  EngineFixture::SetUp();
  engine::FileSystem::instance().setAssetRoot(assets.path().string());
  writePng(assets / "Sheet.png", 1024, 1024);
  sheet_ = engine::TextureCache::instance().addImage("Sheet.png");
  for (const std::string& name : framePictures())
    engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(sheet_.get(), engine::Rect(0, 0, 52, 52)),
                                                        name);
  for (const std::string& name : filePictures())
    writePng(assets / name, name == "InvisibleGrid.png" || name.rfind("qx_cube", 0) == 0 ? 58 : 50, 58);
  writeFont(assets);
}

void BoardFixture::TearDown() {
  EngineFixture::TearDown();
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::BMFont::clearCache();
  sheet_.reset();
}

void BoardFixture::writeLevels(const std::vector<Record>& records) {
  writeLevelFile(assets / "LevelOfGuanKaList.plist", records);
}

void writeLevelFile(const std::filesystem::path& file, const std::vector<Record>& records) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>LevelDataList</key>\n<array>\n";
  for (const Record& record : records) {
    out << "<array><dict>\n";
    for (const auto& [key, text] : record)
      out << "<key>" << escaped(key) << "</key><string>" << escaped(text) << "</string>\n";
    out << "</dict></array>\n";
  }
  out << "</array>\n</dict>\n</plist>\n";
}

BlastPlayingScene* BoardFixture::newLayer() {
  auto* layer = new BlastPlayingScene();
  layer->autorelease();
  layer->engine::Layer::init();
  scene()->addChild(layer, 0, 1);
  return layer;
}

BlastPlayingScene* BoardFixture::readLevel(const Record& record, const LevelSetUp& setUp) {
  return readLevel(std::vector<Record>{record}, setUp);
}

BlastPlayingScene* BoardFixture::readLevel(const std::vector<Record>& records, const LevelSetUp& setUp) {
  writeLevels(records);
  BlastPlayingScene* layer = newLayer();
  layer->level.levelIndex = setUp.levelIndex;
  layer->level.highestLevel = setUp.highestLevel;
  layer->InitBlankData();
  handOvers = {};
  lastReadOk = layer->readLevelRecord(setUp.inputs, handOvers.sink());
  return layer;
}

bool BoardFixture::isFrame(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getTexture()->getPath().find("Sheet.png") !=
                                                   std::string::npos;
}

std::string BoardFixture::picture(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->getPictureName() : std::string();
}

}  // namespace play_testing
