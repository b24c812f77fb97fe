// The cost of one frame with the animated media of a busy level: 100 armatures
// playing looping movements (frames and tweens) and 20 endless particle systems
// of 100 particles each, stepped on virtual time and drawn to a renderer that
// discards the quads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/backends/headless/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Scene.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/particles/ParticleSystem.h"

namespace {

using namespace engine;

void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A PNG's signature and header chunk: all the headless engine reads of a picture.
void writePngHeader(const std::filesystem::path& path, unsigned size) {
  // The explicit length keeps the zero bytes inside the literal, where a plain C string would end.
  // The 16 bytes are the 8-byte signature, the chunk length 13 (0x0d) and the chunk type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width, then height, both the same value with the high byte first as PNG stores them: 64
  // becomes 00 00 00 40, twice.
  for (int i = 0; i < 2; ++i)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((size >> shift) & 0xff));
  write(path, bytes);
}

// Writes the pictures, sheet, armature and particle files under one fixed temporary folder,
// overwriting leftovers of an interrupted run. The caller removes the folder.
std::filesystem::path makeAssets() {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "ludora-bench-media-anim";
  std::filesystem::create_directories(folder);
  writePngHeader(folder / "Fx0.png", 64);
  writePngHeader(folder / "Dot.png", 8);
  // Two 32 by 32 frames side by side, inside the 64 by 64 that the header of Fx0.png declares. The
  // armature below refers to them by these keys.
  write(folder / "Fx0.plist", R"(<plist version="1.0"><dict><key>frames</key><dict>
    <key>Fx_0.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>
    <key>Fx_1.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string></dict>
    </dict><key>metadata</key><dict><key>textureFileName</key><string>Fx0.png</string></dict></dict></plist>)");
  write(folder / "Fx.ExportJson", R"({"format": "ludora-armature", "version": 1, "name": "Fx",
    "texture": "Fx0.png", "sheet": "Fx0.plist", "size": [40, 40], "movements": [
    {"name": "frames", "duration": 0.4, "loop": true, "frames": ["Fx_0.png", "Fx_1.png"]},
    {"name": "tween", "duration": 0.7, "loop": true,
     "tween": {"picture": "Fx_1.png", "to": {"scale": 1.5, "opacity": 100, "rotation": 30}}}]})");
  // Particles live 0.8 to 1.2 seconds, move at 60 to 100 and leave in every direction, since 90
  // plus or minus 180 degrees is a full circle.
  write(folder / "Spark.plist", R"(<plist version="1.0"><dict>
    <key>maxParticles</key><integer>100</integer><key>duration</key><real>-1</real>
    <key>particleLifespan</key><real>1</real><key>particleLifespanVariance</key><real>0.2</real>
    <key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
    <key>speed</key><real>80</real><key>speedVariance</key><real>20</real><key>gravityy</key><real>-50</real>
    <key>startParticleSize</key><real>10</real><key>finishParticleSize</key><real>2</real>
    <key>startColorAlpha</key><real>1</real><key>rotationEnd</key><real>180</real>
    <key>textureFileName</key><string>Dot.png</string></dict></plist>)");
  return folder;
}

// The library may call this several times with growing iteration counts, so each call builds its
// own files and scene and takes them down again.
void BM_FrameOfAnimatedMedia(benchmark::State& state) {
  std::filesystem::path folder = makeAssets();
  // The root has to be set before anything is loaded, because the names below are relative to it.
  FileSystem::instance().setAssetRoot(folder.string());
  ArmatureDataManager::instance().registerAnimation("Fx.ExportJson");
  Director& director = Director::instance();
  director.reset();
  NullRenderer renderer;
  // The director holds a pointer to this local renderer, so it must be cleared before the function
  // returns.
  director.setRenderer(&renderer);
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < 100; ++i) {
    Armature* armature = Armature::create("Fx");
    // Ten columns 48 apart and ten rows 80 apart: armature 37 stands in column 7, row 3, at (336,
    // 240). The integer division gives the row.
    armature->setPosition(static_cast<float>(i % 10) * 48, static_cast<float>(i / 10) * 80);
    // Alternates between the two movements, so half the armatures change frames and half tween.
    armature->getAnimation()->playByIndex(i % 2);
    scene->addChild(armature);
  }
  for (int i = 0; i < 20; ++i) {
    ParticleSystem* sparks = ParticleSystem::create("Spark.plist");
    sparks->setPosition(static_cast<float>(i) * 24, 400);
    scene->addChild(sparks);
  }
  // 120 frames are two seconds, longer than the longest particle life of 1.2 seconds, so particles
  // already die and are replaced when timing starts.
  for (int i = 0; i < 120; ++i) director.mainLoop(1.0f / 60);  // fill the systems
  for (auto _ : state) director.mainLoop(1.0f / 60);
  director.setRenderer(nullptr);
  director.reset();
  ArmatureDataManager::instance().removeAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameOfAnimatedMedia)->Unit(benchmark::kMicrosecond);

}  // namespace
