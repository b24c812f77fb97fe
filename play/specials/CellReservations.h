#pragma once

class BlastPlayingScene;

// A cell is reserved while something flying there will change its piece: the
// flyer carries its base tag plus the cell (play/board/BoardTags.h), and the
// pickers never choose such a cell for a second flyer.
namespace cell_reservations {

// A spark, a bonus-time arrow or the opening gift is on its way to cell.
bool spark(const BlastPlayingScene& scene, int cell);
// A fire-fly, a bee or a rocket is on its way to cell.
bool flyer(const BlastPlayingScene& scene, int cell);

}  // namespace cell_reservations
