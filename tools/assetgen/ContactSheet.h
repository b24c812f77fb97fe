#pragma once

// One picture that shows every picture of the pack with its name, so that a
// person can look the pack over.

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

struct ContactItem {
  std::string label;  // the name under the picture
  std::string kind;   // frame, file, both, anim: sets the label's colour
  Entry look;         // what to draw
  int width, height;
};

std::vector<ContactItem> contactItems(const Manifest& manifest);

// cellSize is the square each picture is shrunk into; columns per row.
std::string contactSheetPng(const std::vector<ContactItem>& items, size_t first, size_t count, int cellSize,
                            int columns);

}  // namespace assetgen
