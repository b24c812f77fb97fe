// Bitmap fonts: the .fnt text read, then loaded beside a page picture and
// every glyph it names drawn in a label, with kerning.
#include <string>
#include <system_error>

#include "FuzzWorld.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/BMFont.h"
#include "engine/media/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::get();
  auto font = engine::parseBMFont(fuzz::text(data, size));
  if (!font || font->glyphs.size() > 512) return 0;
  world.freshScene();
  world.writeAsset("Fuzz/Input.fnt", fuzz::text(data, size));
  // Every page the file names is the one picture of the corpus's font.
  std::error_code ignored;
  for (const std::string& page : font->pageFiles)
    if (!page.empty() && page.find("..") == std::string::npos && page.size() < 64)
      std::filesystem::copy_file(LUDORA_FUZZ_PAGE, world.assets() / "Fuzz" / page,
                                 std::filesystem::copy_options::overwrite_existing, ignored);
  std::string every = "0123456789";
  for (const auto& [character, glyph] : font->glyphs)
    if (character > 0 && character < 0x80) every += static_cast<char>(character);
  engine::Label* label = engine::Label::createWithBMFont("Fuzz/Input.fnt", every);
  if (!label) return 0;
  engine::Director::instance().getRunningScene()->addChild(label);
  engine::NullRenderer renderer;
  engine::Director::instance().drawScene(renderer);
  return 0;
}
