#pragma once

#include <vector>

class BlastPlayingScene;

namespace host {

// The chain a simple player draws on the board as it stands: the longest one
// of a colour that an open fruit target still asks for, else the longest of
// any colour, by the chain's own rules (colours, colour balls joining any
// colour, louvers, crossbars, eight neighbours). Empty when no chain of three
// or more can be drawn. While the level's tutorial shows its path, the path.
std::vector<int> findChain(const BlastPlayingScene& level);

}  // namespace host
