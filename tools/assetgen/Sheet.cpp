/*
 * Packs a set of pictures into one texture and describes where each went in a property list.
 * packSheet sorts indices instead of the pictures, picks a sheet width from the total area, and
 * lets place lay out the shelves. The placements keep the pictures' own indices, which ties
 * painting and the list together.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

// Free pixels between neighbours and along the sheet's edges.
constexpr int kPadding = 2;

// The smallest power of two that holds the value, but at least 16: 100 gives 128, and 64 stays 64.
int nextPowerOfTwo(int value) {
  int power = 16;
  while (power < value) power *= 2;
  return power;
}

struct Placement {
  int x, y, w, h;
};

// Shelf packing, tallest pictures first; the order is fixed by size and name,
// so the same pictures always land in the same places.
std::vector<Placement> place(const std::vector<SheetPicture>& pictures, const std::vector<size_t>& order,
                             int sheetWidth, int& usedHeight) {
  // Indexed like pictures, not like order.
  std::vector<Placement> placements(pictures.size());
  int x = kPadding, y = kPadding, shelf = 0;
  for (size_t index : order) {
    int w = cairo_image_surface_get_width(pictures[index].picture.get());
    int h = cairo_image_surface_get_height(pictures[index].picture.get());
    // A picture needs its width and the padding after it. On a sheet 64 wide, the second of two
    // pictures 30 wide would need 34 + 30 + 2 = 66 and opens a new shelf. The sheet must be at
    // least as wide as the widest picture with padding on both sides.
    if (x + w + kPadding > sheetWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    placements[index] = {x, y, w, h};
    x += w + kPadding;
    shelf = std::max(shelf, h);
  }
  usedHeight = y + shelf + kPadding;
  return placements;
}

}  // namespace

std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

PackedSheet packSheet(std::vector<SheetPicture> pictures, const std::string& textureName) {
  std::vector<size_t> order(pictures.size());
  long area = 0;
  int widest = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    order[i] = i;
    int w = cairo_image_surface_get_width(pictures[i].picture.get());
    int h = cairo_image_surface_get_height(pictures[i].picture.get());
    area += static_cast<long>(w + kPadding) * (h + kPadding);
    widest = std::max(widest, w + 2 * kPadding);
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int ha = cairo_image_surface_get_height(pictures[a].picture.get());
    int hb = cairo_image_surface_get_height(pictures[b].picture.get());
    if (ha != hb) return ha > hb;
    return pictures[a].name < pictures[b].name;
  });
  // A square of the padded area plus a tenth for wasted space: an area of 50000 gives a root of
  // about 234 and a width of 256. The next line caps this at 4096 unless a single picture needs
  // more.
  int sheetWidth = std::max(nextPowerOfTwo(widest), nextPowerOfTwo(static_cast<int>(std::sqrt(area * 1.1))));
  sheetWidth = std::min(sheetWidth, std::max(4096, nextPowerOfTwo(widest)));
  int used = 0;
  auto placements = place(pictures, order, sheetWidth, used);

  PackedSheet sheet;
  sheet.width = sheetWidth;
  sheet.height = nextPowerOfTwo(used);
  Surface texture = newSurface(sheet.width, sheet.height);
  Context context(cairo_create(texture.get()));
  // The map sorts the frames by name; of two pictures with the same name, only the later one is
  // listed.
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < pictures.size(); ++i) {
    byName[pictures[i].name] = i;
    cairo_set_source_surface(context.get(), pictures[i].picture.get(), placements[i].x, placements[i].y);
    cairo_paint(context.get());
  }
  sheet.png = encodePng(texture.get());

  std::string& p = sheet.plist;
  p = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const auto& [name, i] : byName) {
    const Placement& at = placements[i];
    std::string size = "{" + std::to_string(at.w) + "," + std::to_string(at.h) + "}";
    p += "    <key>" + xmlEscape(name) + "</key>\n    <dict>\n";
    p += "      <key>frame</key><string>{{" + std::to_string(at.x) + "," + std::to_string(at.y) + "}," + size +
         "}</string>\n";
    // Pictures are packed whole and upright, so the offset is zero and the source size equals the
    // frame's.
    p += "      <key>offset</key><string>{0,0}</string>\n";
    p += "      <key>rotated</key><false/>\n";
    p += "      <key>sourceSize</key><string>" + size + "</string>\n    </dict>\n";
  }
  p += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n";
  p += "    <key>textureFileName</key><string>" + xmlEscape(textureName) + "</string>\n";
  p += "    <key>size</key><string>{" + std::to_string(sheet.width) + "," + std::to_string(sheet.height) +
       "}</string>\n  </dict>\n</dict>\n</plist>\n";
  return sheet;
}

}  // namespace assetgen
