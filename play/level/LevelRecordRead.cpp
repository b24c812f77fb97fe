#include "play/BlastPlayingScene.h"

void BlastPlayingScene::SeperateStringArr(const std::string&, std::vector<std::string>& pieces, char) { pieces.clear(); }
void BlastPlayingScene::TransferStringToIntArr(const std::string&, std::vector<int>&) {}
bool BlastPlayingScene::readLevelRecord(const LevelReadInputs&, const LevelHandOver&) { return false; }
