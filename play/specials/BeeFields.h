/*
 * Keeps the tally of bee arrivals that hit nothing.
 */
#pragma once

struct BeeFields {
  int beeMissCount = 0;
};
