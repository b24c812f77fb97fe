#pragma once

#include <array>

// One colour machine per fruit colour 1..6 (slot 0 unused).
struct ColourMachine {
  int count = 0;   // fruits delivered so far
  int needed = 0;  // fruits that fill it
  int cell = 0;
};

struct MachineFields {
  std::array<ColourMachine, 7> colourMachines{};
};
