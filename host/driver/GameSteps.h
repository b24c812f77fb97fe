#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class BlastPlayingScene;

namespace host {

// The level scene that runs now, or null.
BlastPlayingScene* runningLevel();

// Does what the level map's level button does: stops the music, stores the
// level index and window type 3 and goes to the loading screen through a 0.3 s fade.
void openLevel(int levelIndex);

// Ends the running level with this outcome, stars (0 after a loss) and
// score, through the level's own end: the result is stored and the result
// popup slides in over the level (once per level). False with a reason when
// no level runs.
bool endLevel(bool won, int stars, int score, std::string& error);

// Opens the continue offer over the running level through the level's own
// loss, with this kind of loss (a FailType) stored: the level's offer count
// goes up by one and is handed over, and the offer slides in. After a hundred
// offers the level ends lost instead. False with a reason when no level runs.
bool offerContinue(int failType, std::string& error);

// Opens the booster purchase for booster 1..3 over the running level the way
// a booster button whose count is 0 does: the booster is stored as the one
// being bought and the purchase is added to the level. False with a reason
// when no level runs or the booster is not 1..3.
bool openBoosterPurchase(int booster, std::string& error);

// The centres of board cells of the running level, in design points; false
// with a reason when no level runs or a cell is off the board.
bool cellCentres(const std::vector<int>& cells, std::vector<engine::Vec2>& centres, std::string& error);

// The running level's board as a JSON line; false with a reason when no level runs.
bool dumpBoard(double time, std::string& line, std::string& error);

}  // namespace host
