#pragma once

// The shapes and decorations a picture can be drawn from, by manifest name
// (shape=NAME, deco=NAME,NAME). Each draws into the picture's own box,
// (0, 0) to (look.w, look.h), y growing downwards.

#include <map>
#include <string>

#include "Graphics.h"

namespace assetgen {

using ShapeFn = void (*)(cairo_t*, const Look&);

struct ShapeTable {
  std::map<std::string, ShapeFn> shapes;
  std::map<std::string, ShapeFn> decorations;
};

void addBasicShapes(ShapeTable& table);
void addPieceShapes(ShapeTable& table);
void addObstacleShapes(ShapeTable& table);
void addSceneShapes(ShapeTable& table);
void addDecorations(ShapeTable& table);

const ShapeTable& shapeTable();

}  // namespace assetgen
