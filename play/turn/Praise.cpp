// 0.35 s into the turn end: the praise for a long chain or many specials, and
// the bombs counting down after a cut.

#include "app/MusicPlayManager.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/specials/BombCountdown.h"

namespace {

struct Praise {
  const char* sound;
  int movement;
};

// Nothing for a chain of seven or fewer with at most one special.
const Praise* praiseFor(const MoveTally& move) {
  static constexpr Praise kAwesome{"Music/Awesome.mp3", 2};
  static constexpr Praise kCool{"Music/Cool.mp3", 1};
  static constexpr Praise kGreat{"Music/Great.mp3", 0};
  const int n = move.chainLength;
  const int s = move.specialsFired;
  if (n > 11 || s >= 4) return &kAwesome;
  if (n > 9 || s == 3) return &kCool;
  if (n > 7 || s == 2) return &kGreat;
  return nullptr;
}

}  // namespace

void BlastPlayingScene::ShowGoodTip(float) {
  const MoveTally move = turn.praisedMove;
  turn.praisedMove = {};
  if (const Praise* praise = praiseFor(move)) {
    MusicPlayManager::instance().PlaySoundEffect(praise->sound);
    level_effects::playOnce(*this, "dh_ziti", {240, 510}, 4, praise->movement);
  }
  if (bombs.bombsOnBoard >= 1 && move.chainWasCut) bomb_countdown::step(*this);
  aimStarBarAtScore();
}
