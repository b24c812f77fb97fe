#include "BoardFixture.h"

#include <fstream>

#include "engine/core/FileSystem.h"
#include "engine/media/BMFont.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "play/PictureName.h"

namespace play_testing {

namespace {

void writePng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
  // Names such as Anim/HoneyMonster0.png lie in a subfolder that may not exist yet.
  std::filesystem::create_directories(path.parent_path());
  testing_support::writePngHeader(path, width, height);
}

// Both ends are included: "Fruit%d.png" from 1 to 6 adds six names.
void addNumbered(std::vector<std::string>& names, const char* pattern, int first, int last) {
  for (int n = first; n <= last; ++n) names.push_back(pictureName(pattern, n));
}

// Pictures the board shows as frames of the loaded sheet.
std::vector<std::string> framePictures() {
  // WaiPiece.png and Lock.png are in the file list too, so they can be had both as a frame and as
  // a file.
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
  addNumbered(names, "transfer_%d.png", 1, 12);
  // Stands apart because 90 lies outside the run of 1 to 12.
  names.push_back("transfer_90.png");
  return names;
}

void writeFont(const testing_support::TempDir& folder) {
  writePng(folder / "EnergyDrinkFont.png", 64, 16);
  std::ofstream fnt(folder / "EnergyDrinkFont.fnt");
  fnt << "info face=\"EnergyDrink\" size=16\n"
      << "common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1\n"
      << "page id=0 file=\"EnergyDrinkFont.png\"\n"
      << "chars count=11\n";
  // Character 43 is the plus sign, 6 wide; with the ten digits it makes the 11 glyphs announced
  // above.
  fnt << "char id=43 x=0 y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=6 page=0\n";
  // The digits follow the plus sign, 5 apart: 0 starts at x 6 and 9 at x 51, ending at 56, inside
  // the 64 wide picture.
  for (int digit = 0; digit <= 9; ++digit)
    fnt << "char id=" << 48 + digit << " x=" << 6 + 5 * digit
        << " y=0 width=5 height=12 xoffset=0 yoffset=0 xadvance=5 page=0\n";
}

// A skeletal animation file in the game's format, with its picture sheet and
// plain movements of 0.5 s.
void writeArmature(const testing_support::TempDir& folder, const std::string& stem, const std::string& name,
                   const std::vector<std::string>& movements) {
  // The stem carries the folder, so "Anim/HoneyMonster" gives HoneyMonster0.png,
  // HoneyMonster0.plist and HoneyMonster.ExportJson side by side in Anim.
  std::filesystem::create_directories((folder / stem).parent_path());
  writePng(folder / (stem + "0.png"), 58, 58);
  std::ofstream sheet(folder / (stem + "0.plist"));
  // The sheet names its texture by bare file name, while the JSON below gives the texture and the
  // sheet with the stem's folder. The single frame is called after the animation, and its name
  // must match the one the movements use.
  sheet << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
        << "<key>" << name << "_0.png</key><dict><key>frame</key><string>{{0,0},{58,58}}</string>"
        << "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        << "<key>sourceSize</key><string>{58,58}</string></dict></dict><key>metadata</key><dict>"
        << "<key>format</key><integer>2</integer><key>textureFileName</key><string>"
        << std::filesystem::path(stem).filename().string() << "0.png</string><key>size</key><string>{58,58}</string>"
        << "</dict></dict></plist>\n";
  std::ofstream out(folder / (stem + ".ExportJson"));
  out << "{ \"format\": \"ludora-armature\", \"version\": 1, \"name\": \"" << name << "\", \"texture\": \""
      << stem << "0.png\", \"sheet\": \"" << stem << "0.plist\", \"size\": [58, 58], \"movements\": [";
  // Every movement shows the same single frame, so tests can tell movements apart by name or index
  // but not by picture.
  for (std::size_t i = 0; i < movements.size(); ++i)
    out << (i ? ", " : "") << "{ \"name\": \"" << movements[i] << "\", \"duration\": 0.5, \"loop\": false, "
        << "\"frames\": [\"" << name << "_0.png\"] }";
  out << "] }\n";
}

void writeParticle(const testing_support::TempDir& folder, const std::string& file) {
  // Both particle files use Dot.png, which writeAnimations puts in the root of the asset folder. A
  // duration of -1 keeps the emitter running until it is removed.
  std::ofstream out(folder / file);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      << "<key>maxParticles</key><integer>4</integer><key>duration</key><real>-1</real>"
      << "<key>particleLifespan</key><real>0.5</real><key>textureFileName</key><string>Dot.png</string>"
      << "</dict></plist>\n";
}

// The animations the boot screen registers for the board, and the fishbowl's,
// which board building registers itself.
void writeAnimations(const testing_support::TempDir& folder) {
  // The order of the movements counts, since they can be reached by index: for SpacePortal_Ani, 0
  // is rukou and 1 is chukou, and the portal checks rely on that.
  const std::pair<const char*, std::vector<std::string>> registered[] = {
      {"SpecialElement_Effect", {"Animation1", "Animation2"}},
      {"RedMonsterAnimation", {"daiji", "xiaoshi"}},
      {"HoneyMonster", {"chuxian", "daiji", "hit"}},
      {"FruitTreeAnimation", {"daiji", "hit"}},
      {"SnailAnimation", {"Animation1", "Animation2", "Animation3"}},
      {"SpacePortal_Ani", {"rukou", "chukou"}},
      {"ColorChangeAni", {"old1", "old2", "old3", "old4", "old5", "old6", "new1", "new2", "new3", "new4", "new5", "new6"}},
  };
  for (const auto& [name, movements] : registered) {
    std::string stem = std::string("Anim/") + name;
    writeArmature(folder, stem, name, movements);
    engine::ArmatureDataManager::instance().registerAnimation(stem + ".ExportJson");
  }
  writeArmature(folder, "Export/FishbowlAnimation", "FishbowlAnimation",
                {"hits7", "hits6", "hits5", "hits4", "hits3", "hits2", "hits1", "Animation1_guanzi",
                 "Animation1_shoucang"});
  writePng(folder / "Dot.png", 8, 8);
  writeParticle(folder, "BombFrame.plist");
  writeParticle(folder, "Portal_Light.plist");
}

}  // namespace

// LineData holds five numbers a cell: cell, ground, extra, code and attr. The default "0,0,0,1,0"
// is therefore a board with one plain piece of code 1 in cell 0.
Record minimalRecord(const std::string& lineData) {
  return {{"Moves", "20"}, {"LineData", lineData}, {"Scores", "100,200,300"}, {"NumOfTarget", "1,10"}};
}

// Input fields not named here keep their defaults.
LevelSetUp setUpAt(int levelIndex, int totalCoin, int dynamicDifficult, int highestLevel) {
  LevelSetUp setUp;
  setUp.levelIndex = levelIndex;
  setUp.highestLevel = highestLevel;
  setUp.inputs.totalCoin = totalCoin;
  setUp.inputs.dynamicDifficult = dynamicDifficult;
  return setUp;
}

// Both callbacks keep a pointer to this object, so it must stay where it is for as long as the
// returned sink is used.
LevelHandOver HandOvers::sink() {
  return {[this](const LevelData& data) { levelData.push_back(data); }, [this](int moves) { limitMoves.push_back(moves); }};
}

void BoardFixture::SetUp() {
  AppFixture::SetUp();
  // Has to come before the sheet is loaded, because addImage looks "Sheet.png" up by its bare
  // name.
  engine::FileSystem::instance().setAssetRoot(levelAssets.path().string());
  writePng(levelAssets / "Sheet.png", 1024, 1024);
  sheet_ = engine::TextureCache::instance().addImage("Sheet.png");
  // All frames share one 52 by 52 corner of the sheet; tests tell them apart by name.
  for (const std::string& name : framePictures())
    engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(sheet_.get(), engine::Rect(0, 0, 52, 52)),
                                                        name);
  // Grid and tile pictures are 58 wide and the others 50. The rfind call with position 0 asks
  // whether the name starts with "qx_cube", so it covers the lines and corners as well.
  for (const std::string& name : filePictures())
    writePng(levelAssets / name, name == "InvisibleGrid.png" || name.rfind("qx_cube", 0) == 0 ? 58 : 50, 58);
  writeFont(levelAssets);
  // The manager is shared by the whole process, so registrations left by an earlier test are
  // dropped before the new ones are made.
  engine::ArmatureDataManager::instance().removeAll();
  writeAnimations(levelAssets);
}

void BoardFixture::TearDown() {
  // The nodes go first, while the engine parts they use are still up, then the fixture's own hold
  // on the sheet.
  scene()->removeAllChildren();
  sheet_.reset();
  AppFixture::TearDown();
  // The font cache outlives a test, and each test writes its font into its own folder.
  engine::BMFont::clearCache();
}

void BoardFixture::writeLevels(const std::vector<Record>& records) {
  writeLevelFile(levelAssets / "LevelOfGuanKaList.plist", records);
}

BlastPlayingScene* BoardFixture::newLayer() {
  auto* layer = new BlastPlayingScene();
  // The scene holds the layer once it is added, so the returned pointer is not owned and must not
  // be used after the scene's children are removed.
  layer->autorelease();
  // The qualified call runs the plain Layer set-up and passes over any init the play scene defines
  // itself; the board is built later by the reader.
  layer->engine::Layer::init();
  scene()->addChild(layer, 0, 1);
  return layer;
}

BlastPlayingScene* BoardFixture::readLevel(const Record& record, const LevelSetUp& setUp) {
  return readLevel(std::vector<Record>{record}, setUp);
}

void BoardFixture::useLevelFile(const std::filesystem::path& file) {
  // Overwrites what writeLevels left, so call this before readLevelInPlace.
  std::filesystem::copy_file(file, levelAssets / "LevelOfGuanKaList.plist",
                             std::filesystem::copy_options::overwrite_existing);
}

BlastPlayingScene* BoardFixture::readLevel(const std::vector<Record>& records, const LevelSetUp& setUp) {
  writeLevels(records);
  return readLevelInPlace(setUp);
}

BlastPlayingScene* BoardFixture::readLevelInPlace(const LevelSetUp& setUp) {
  BlastPlayingScene* layer = newLayer();
  // The level numbers are set before the blank data and the reading, so both steps run with them
  // in place.
  layer->level.levelIndex = setUp.levelIndex;
  layer->level.highestLevel = setUp.highestLevel;
  layer->InitBlankData();
  // Emptied for each read, so a test sees the hand-overs of its last read alone. The object itself
  // stays put, as the sink points to it.
  handOvers = {};
  // A failed read still returns the layer; tests that expect failure look at lastReadOk.
  lastReadOk = layer->readLevelRecord(setUp.inputs, handOvers.sink());
  return layer;
}

bool BoardFixture::isFrame(const engine::Node* node) {
  // The cast gives null for a null node or one that is no sprite, and the answer is then false.
  // Otherwise the texture's path decides, since all frames come from Sheet.png.
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getTexture()->getPath().find("Sheet.png") !=
                                                   std::string::npos;
}

// A null node or one that is no sprite gives an empty string, so a comparison fails instead of
// crashing.
std::string BoardFixture::picture(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->getPictureName() : std::string();
}

}  // namespace play_testing
