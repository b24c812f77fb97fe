/*
 * Connects level reading to the GlobalData singleton: the inputs are read at the call, while the
 * setters fetch the instance on each use.
 */
#include "play/level/LevelHandOver.h"

#include "app/GlobalData.h"

LevelReadInputs playerLevelInputs() {
  const GlobalData& player = GlobalData::instance();
  return {player.getTotalCoin(), player.getDynamicDifficult()};
}

LevelHandOver playerLevelHandOver() {
  return {[](const LevelData& data) { GlobalData::instance().setCurrentLevelData(data); },
          [](int moves) { GlobalData::instance().SetLimitMoves(moves); }};
}
