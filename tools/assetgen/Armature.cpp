/*
 * Turns one animation entry into a texture, a sheet and a JSON data file. buildArmature draws one
 * picture per movement through movementLook, packs them, then walks the movements again to write
 * their timing and tween. The two passes meet only in the name from movementPicture, so both must
 * use the same armature and index. A tween starts from a named preset and is then adjusted by the
 * movement's explicit ranges.
 */
#include "Armature.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdlib>

#include "Picture.h"
#include "Sheet.h"

namespace assetgen {

namespace {

// Index 0 is the state at the start of the movement and index 1 the state at its end. The defaults
// are equal at both ends, so a property nobody sets stays still.
struct Tween {
  double scale[2] = {1, 1};
  double opacity[2] = {255, 255};
  double rotation[2] = {0, 0};
  double x[2] = {0, 0};
  double y[2] = {0, 0};
};

void setPair(double (&pair)[2], double from, double to) {
  pair[0] = from;
  pair[1] = to;
}

// Named motions the manifest can ask for (tween=NAME); explicit ranges
// (grow=, fade=, turn=, dx=, dy=, each FROM:TO) adjust them.
Tween preset(const std::string& name) {
  // A name that matches no line below leaves this motionless tween, without an error.
  Tween t;
  if (name == "pulse") setPair(t.scale, 1, 1.12);
  if (name == "pop") setPair(t.scale, 0.4, 1);
  if (name == "popfade") setPair(t.scale, 0.6, 1.4), setPair(t.opacity, 255, 0);
  if (name == "fade") setPair(t.opacity, 255, 0);
  if (name == "fadein") setPair(t.opacity, 0, 255);
  if (name == "spin") setPair(t.rotation, 0, 360);
  if (name == "rise") setPair(t.y, 0, 40), setPair(t.opacity, 255, 0);
  if (name == "shrink") setPair(t.scale, 1, 0);
  if (name == "swing") setPair(t.rotation, -12, 12);
  if (name == "bob") setPair(t.y, 0, 8);
  if (name == "grow") setPair(t.scale, 0.2, 1.2);
  return t;
}

// Replaces both ends or neither: "0.5:2" gives 0.5 and 2, while an absent field or one without a
// colon keeps the preset. atof reads a missing number as 0, so "3:" runs from 3 to 0.
void adjust(double (&pair)[2], const Entry& move, const std::string& key) {
  std::string text = move.get(key);
  auto colon = text.find(':');
  if (text.empty() || colon == std::string::npos) return;
  setPair(pair, std::atof(text.substr(0, colon).c_str()), std::atof(text.substr(colon + 1).c_str()));
}

Tween tweenOf(const Entry& move) {
  bool loop = move.get("loop") == "1";
  // Without a tween name a looping movement pulses and a single one pops and fades out.
  Tween t = preset(move.get("tween", loop ? "pulse" : "popfade"));
  adjust(t.scale, move, "grow");
  adjust(t.opacity, move, "fade");
  adjust(t.rotation, move, "turn");
  adjust(t.x, move, "dx");
  adjust(t.y, move, "dy");
  return t;
}

// The end argument is the array index, 0 or 1. Opacity is written as an integer, with its fraction
// cut off.
template <typename Writer>
void writeState(Writer& w, const Tween& t, int end) {
  w.StartObject();
  w.Key("scale"), w.Double(t.scale[end]);
  w.Key("opacity"), w.Int(static_cast<int>(t.opacity[end]));
  w.Key("rotation"), w.Double(t.rotation[end]);
  w.Key("x"), w.Double(t.x[end]);
  w.Key("y"), w.Double(t.y[end]);
  w.EndObject();
}

}  // namespace

std::string movementPicture(const std::string& armature, int index) {
  return armature + "_" + std::to_string(index) + "_0.png";
}

Entry movementLook(const Entry& anim, const Entry& move) {
  // A copy, so the movement's fields can replace the animation's without touching the manifest
  // entry.
  Entry look = anim;
  look.moves.clear();
  for (const auto& [key, value] : move.fields) look.fields[key] = value;
  // The animation's size is the starting value, and the movement's picture field is parsed over
  // it.
  int w = anim.width, h = anim.height;
  manifest_detail::parseSize(move.get("picture"), w, h);
  look.width = w;
  look.height = h;
  return look;
}

std::map<std::string, std::string> buildArmature(const Entry& anim) {
  AnimationFiles files = animationFiles(anim);
  std::vector<SheetPicture> pictures;
  for (size_t i = 0; i < anim.moves.size(); ++i) {
    Entry look = movementLook(anim, anim.moves[i]);
    pictures.push_back({movementPicture(files.armature, static_cast<int>(i)),
                        renderPicture(look, look.width, look.height)});
  }
  // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  std::string textureLeaf = files.texture.substr(files.texture.rfind('/') + 1);
  PackedSheet sheet = packSheet(std::move(pictures), textureLeaf);

  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
  w.SetIndent(' ', 2);
  w.StartObject();
  w.Key("format"), w.String("ludora-armature");
  w.Key("version"), w.Int(1);
  w.Key("name"), w.String(files.armature.c_str());
  w.Key("texture"), w.String(files.texture.c_str());
  w.Key("sheet"), w.String(files.sheet.c_str());
  w.Key("size");
  w.StartArray();
  w.Int(anim.width), w.Int(anim.height);
  w.EndArray();
  w.Key("movements");
  w.StartArray();
  for (size_t i = 0; i < anim.moves.size(); ++i) {
    // Same index as in the drawing loop above, so the picture named here is the one packed for
    // this movement.
    const Entry& move = anim.moves[i];
    Tween t = tweenOf(move);
    w.StartObject();
    w.Key("name"), w.String(move.name.c_str());
    w.Key("duration"), w.Double(move.number("duration", 0.5));
    w.Key("loop"), w.Bool(move.get("loop") == "1");
    w.Key("blend"), w.Double(move.number("blend", 0.1));
    w.Key("tween");
    w.StartObject();
    w.Key("picture"), w.String(movementPicture(files.armature, static_cast<int>(i)).c_str());
    w.Key("from"), writeState(w, t, 0);
    w.Key("to"), writeState(w, t, 1);
    w.EndObject();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();

  return {{files.texture, sheet.png}, {files.sheet, sheet.plist}, {files.data, std::string(buffer.GetString()) + "\n"}};
}

}  // namespace assetgen
