#pragma once

class BlastPlayingScene;
namespace engine {
class Node;
}

// A spark's flight to a cell, and what its tag says about it.
namespace spark_flight {

// What a flying spark makes of the fruit it reaches.
enum class Kind { None, Horizontal, Vertical, ColourBall };

struct Aim {
  Kind kind = Kind::None;
  int cell = -1;  // may lie off the board when the tag does
};

// Read back from a SparkTo... tag.
Aim aimOf(int tag);
// The tag of a spark of kind flying to cell.
int tagFor(Kind kind, int cell);
// The spark takes the tag of its new cell and flies there in 0.4 s, then lands.
void flyTo(BlastPlayingScene& scene, engine::Node* spark, Kind kind, int cell);

}  // namespace spark_flight
