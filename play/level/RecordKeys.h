#pragma once

#include <string_view>

// Every key of a level record, in the order the reader looks them up, with
// what an absent key gives. Lists read as comma-separated integers, numbers
// as one integer; "Target" is looked up and never used.
enum class RecordKeyKind { Ignored, Number, List };

struct RecordKey {
  std::string_view name;
  RecordKeyKind kind;
  bool required;
  int absent;  // the value of an absent number
};

inline constexpr RecordKey kRecordKeys[] = {
    {"Target", RecordKeyKind::Ignored, false, 0},
    {"Tips", RecordKeyKind::List, false, 0},
    {"Tips2", RecordKeyKind::List, false, 0},
    {"Tips3", RecordKeyKind::List, false, 0},
    {"Moves", RecordKeyKind::Number, true, 0},
    {"Bomb", RecordKeyKind::Number, false, -1},
    {"FruitLock", RecordKeyKind::Number, false, 0},
    {"Barrel", RecordKeyKind::List, false, 0},
    {"Box", RecordKeyKind::List, false, 0},
    {"RadishBox", RecordKeyKind::List, false, 0},
    {"LineData", RecordKeyKind::List, true, 0},
    {"ColorMachine", RecordKeyKind::Number, false, 0},
    {"Scores", RecordKeyKind::List, true, 0},
    {"NumOfTarget", RecordKeyKind::List, true, 0},
    {"NumOfMonster", RecordKeyKind::Number, false, -1},
    {"Coconut", RecordKeyKind::Number, false, -1},
    {"Chameleon", RecordKeyKind::Number, false, 0},
    {"EggGenerate", RecordKeyKind::Number, false, -1},
    {"Generate", RecordKeyKind::List, false, 0},
    {"NumOfEnergy", RecordKeyKind::List, false, 0},
    {"Difficult", RecordKeyKind::Number, false, 5},
};

// The entry of a key; the table holds every key the reader asks for.
constexpr const RecordKey& recordKey(std::string_view name) {
  for (const RecordKey& key : kRecordKeys)
    if (key.name == name) return key;
  return kRecordKeys[0];
}
