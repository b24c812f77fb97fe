#pragma once

#include "play/end/EndFields.h"

class BlastPlayingScene;

// What the win, the loss and the level's end share.
namespace level_end {

// The FailType a loss shows in the continue offer.
int failTypeOf(LossCause cause);
// A loss is decided: its end is handled, its kind stored, and the continue
// offer follows after wait.
void decideLoss(BlastPlayingScene& scene, LossCause cause, float wait);
// The booster buttons stop their hint pulse and the booster hint goes.
void clearBoosterHints(BlastPlayingScene& scene);

}  // namespace level_end
