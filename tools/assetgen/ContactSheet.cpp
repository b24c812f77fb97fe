/*
 * Draws a labelled grid of the manifest's pictures and animation movements. contactItems flattens
 * the manifest into a list, and contactSheetPng draws a range of that list. Threads draw whole
 * rows into separate surfaces, and once they have been joined the calling thread stacks the rows
 * from top to bottom.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "Armature.h"
#include "Graphics.h"
#include "Picture.h"
#include "Text.h"

namespace assetgen {

namespace {

// Added below the square part of a cell, so a cell of 120 is 146 pixels high.
constexpr int kLabelHeight = 26;

Rgba kindColour(const std::string& kind) {
  if (kind == "frame") return {0.2, 0.45, 0.9, 1};
  if (kind == "file") return {0.15, 0.6, 0.25, 1};
  if (kind == "both") return {0.55, 0.3, 0.8, 1};
  // Any other kind, which includes the movements of animations.
  return {0.85, 0.45, 0.1, 1};
}

// Shows through where the picture is transparent. The clip cuts the last squares to size: a width
// of 20 takes three columns, the third only 4 pixels wide. Restoring the context removes the clip
// again.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int row = 0; row * 8 < h; ++row)
    for (int col = 0; col * 8 < w; ++col) {
      double grey = (row + col) % 2 ? 0.78 : 0.9;
      cairo_set_source_rgb(cr, grey, grey, grey);
      cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

std::vector<ContactItem> contactItems(const Manifest& manifest) {
  std::vector<ContactItem> items;
  for (const auto& entry : manifest.entries) {
    if (entry.isPicture()) items.push_back({entry.name, entry.kind, entry, entry.width, entry.height});
    if (entry.kind != "anim") continue;
    AnimationFiles files = animationFiles(entry);
    for (size_t i = 0; i < entry.moves.size(); ++i) {
      // Stored merged with the animation's look, so a movement can be drawn just like a plain
      // picture.
      Entry look = movementLook(entry, entry.moves[i]);
      items.push_back({files.armature + " " + std::to_string(i) + " " + entry.moves[i].name, "anim", look,
                       look.width, look.height});
    }
  }
  return items;
}

namespace {

// One row of cells, drawn into its own surface so that rows can be drawn at
// the same time.
Surface contactRow(const std::vector<ContactItem>& items, size_t first, size_t count, int cellSize, int columns) {
  int cellHeight = cellSize + kLabelHeight;
  Surface row = newSurface(columns * cellSize, cellHeight);
  Context context(cairo_create(row.get()));
  cairo_t* cr = context.get();
  // Fills the full row, so unused cells at the end of a short row show this grey.
  cairo_set_source_rgb(cr, 0.25, 0.27, 0.3);
  cairo_paint(cr);
  for (size_t n = 0; n < count; ++n) {
    const ContactItem& item = items[first + n];
    double x = static_cast<double>(n) * cellSize;
    double box = cellSize - 8;
    // Shrinks to fit the box, but enlarges only in cells above 150, and at most twice. In a cell
    // of 200 the box is 192: a 64 by 64 picture doubles to 128, and one 400 wide shrinks to 0.48.
    double scale = std::min({cellSize > 150 ? 2.0 : 1.0, box / item.width, box / item.height});
    double w = item.width * scale, h = item.height * scale;
    double px = x + (cellSize - w) / 2, py = 4 + (box - h) / 2;
    checkerboard(cr, px, py, w, h);
    Surface picture = renderPicture(item.look, item.width, item.height);
    cairo_save(cr);
    // Moving before scaling keeps px and py in cell pixels; the other way round they would be
    // scaled too.
    cairo_translate(cr, px, py);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // The coloured band ends at cellSize + 24, which leaves 2 pixels free at the bottom of the
    // cell.
    cairo_rectangle(cr, x + 2, cellSize - 2, cellSize - 4, kLabelHeight);
    setSource(cr, kindColour(item.kind));
    cairo_fill(cr);
    drawCaption(cr, item.label, x + cellSize / 2.0, cellSize - 2 + kLabelHeight / 2.0, cellSize - 8, 12,
                {1, 1, 1, 1}, {0, 0, 0, 0.4});
  }
  return row;
}

}  // namespace

std::string contactSheetPng(const std::vector<ContactItem>& items, size_t first, size_t count, int cellSize,
                            int columns) {
  // Limits the range to what exists: with 100 items, first 96 and count 48 leave 4. The inner min
  // keeps the unsigned subtraction from wrapping when first is past the end.
  count = std::min(count, items.size() - std::min(first, items.size()));
  size_t rows = (count + columns - 1) / columns;
  int cellHeight = cellSize + kLabelHeight;
  // Sized before the threads start. A worker writes only the slot of the row it took, so no lock
  // is needed.
  std::vector<Surface> bands(rows);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
    workers.emplace_back([&] {
      for (size_t r; (r = next++) < rows;) {
        // The last row may be short: with 20 items in 16 columns, row 1 starts at 16 and draws 4.
        size_t at = first + r * columns;
        bands[r] = contactRow(items, at, std::min<size_t>(columns, first + count - at), cellSize, columns);
      }
    });
  for (auto& worker : workers) worker.join();

  // At least one row high, so an empty range still gives a valid picture.
  Surface sheet = newSurface(columns * cellSize, std::max<int>(1, static_cast<int>(rows)) * cellHeight);
  Context context(cairo_create(sheet.get()));
  for (size_t r = 0; r < rows; ++r) {
    cairo_set_source_surface(context.get(), bands[r].get(), 0, static_cast<double>(r) * cellHeight);
    cairo_paint(context.get());
  }
  return encodePng(sheet.get(), 1);
}

}  // namespace assetgen
