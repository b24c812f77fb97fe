#pragma once

// The rings of long chains and their sparks.
struct RingFields {
  int flyDotsPending = 0;
};
