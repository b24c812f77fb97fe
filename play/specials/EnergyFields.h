#pragma once

// The energy meter and the fire-flies it releases.
struct EnergyFields {
  int fireFlyCount = 0;   // ticks of the fire-fly timer since the meter last filled
  int energyPercent = 0;  // the fill the last spark gave, 0 once the meter is full
};
