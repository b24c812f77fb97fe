#pragma once

// Text drawn with DejaVu Sans Bold, loaded from its file so that every
// machine with the font package draws the same glyphs.

#include <cairo.h>

#include <string>

#include "Graphics.h"

namespace assetgen {

// Where the font file is; set once before any thread draws.
void setFontFile(const std::string& path);
// True when the font file could be loaded (checked by the caller at start).
bool fontAvailable();

// Selects the font at the given pixel size, with fixed rendering options.
void useFont(cairo_t* cr, double pixels);

// Draws text centred on (cx, cy), shrunk until it fits maxWidth; "|" breaks
// lines. The outline is drawn first so the letters stay readable on any fill.
void drawCaption(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double pixels,
                 Rgba fill, Rgba outline);

}  // namespace assetgen
