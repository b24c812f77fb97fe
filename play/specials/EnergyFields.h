#pragma once

// The energy meter and the fire-flies it releases.
struct EnergyFields {
  int fireFlyCount = 0;   // fire-flies still to launch
  int energyPercent = 0;  // the meter's fill
};
