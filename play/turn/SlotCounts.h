#pragma once

#include <string_view>

class BlastPlayingScene;

// The targets that follow what is on the board (honey, brambles): a slot's
// amount left is what stands on the board plus what is still flying to it,
// so that a piece in the air is counted once, on the board or at its arrival.
namespace slot_counts {

// Pieces of this picture on their flight to a target.
int flying(const BlastPlayingScene& scene, std::string_view picture);
// Every slot of targetCode is left with onBoard plus the flights of picture;
// the count and its label are written together.
void setLeft(BlastPlayingScene& scene, int targetCode, int onBoard, std::string_view picture);

}  // namespace slot_counts
