#pragma once

struct PestFields {
  int pestsToSpawn = 0;
};
