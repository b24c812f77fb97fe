/*
 * Draws the score bar with its three stars and fills it as the score grows. ProgressLongWay places
 * everything from the star scores, so the level record must be read before it runs.
 * aimStarBarAtScore turns the total score into a target percentage, and the timer call
 * Check_Update_Progress moves the fill towards it in small steps. When the fill reaches the next
 * star's mark, StarShinSetLevel plays the effects and raises starCount, which doubles as the index
 * of the next star to win.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Animation.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"

namespace {

constexpr engine::Vec2 kBarPosition{379, 689};
// From the bar's left end to the third star.
constexpr float kBarLength = 150;
constexpr int kSparkleFrames = 13;

}  // namespace

int BlastPlayingScene::starScore(int star) const {
  // A record with fewer star scores yields 0 for the absent ones, which thirdStarScore then has to
  // handle.
  if (star < 0 || star >= static_cast<int>(record.starThresholds.size())) return 0;
  return record.starThresholds[star];
}

int BlastPlayingScene::thirdStarScore() const {
  // A third star score below 1 would divide by zero: the bar then ends at the
  // highest star score, at least 1, as the level record's own check does.
  const int third = starScore(2);
  // Star scores of 300, 500 and 0 end the bar at 500; three zeros end it at 1.
  return third >= 1 ? third : std::max({starScore(0), starScore(1), 1});
}

void BlastPlayingScene::ProgressLongWay() {
  if (engine::Sprite* back = engine::Sprite::create("QX_Progress_BackColor.png")) {
    back->setPosition(kBarPosition);
    addChild(back, 0);
  }
  scoreBar.progressBar = engine::ProgressTimer::create(engine::Sprite::create("QX_Progress_ProgressColor.png"));
  if (engine::ProgressTimer* bar = scoreBar.progressBar) {
    bar->setType(engine::ProgressType::Bar);
    // Midpoint and change rate together make the bar grow sideways only, starting at its left end.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(kBarPosition);
    bar->setPercentage(0);
    addChild(bar, 1);
  }

  const float third = static_cast<float>(thirdStarScore());
  // Bar points per score point: with a third star at 3000 this is 0.05.
  scoreBar.starBarScale = kBarLength / third;
  scoreBar.starPositions[2] = kBarPosition + engine::Vec2(kBarLength / 2, 0);
  // The first two stars are measured from the bar's left end at x 304. With that scale, a star at
  // 1000 sits 50 points in, at x 354, while the third is fixed at x 454.
  for (int i = 0; i < 2; ++i)
    scoreBar.starPositions[i] = {kBarPosition.x - kBarLength / 2 + scoreBar.starBarScale * static_cast<float>(starScore(i)),
                                 kBarPosition.y};
  for (const engine::Vec2& position : scoreBar.starPositions) {
    if (engine::Sprite* star = engine::Sprite::create("QX_Progress_EmptyStar.png")) {
      star->setPosition(position);
      addChild(star, 2);
    }
  }
  cut.totalScore = 0;
  scoreBar.starCount = 0;
}

int BlastPlayingScene::starMarkPercent(int star) const {
  // The third star uses the corrected score, so its mark is 100 even when the record's own value
  // is below 1.
  const long long score = star == 2 ? thirdStarScore() : starScore(star);
  // The product is taken in long long because a large score times 100 would not fit an int. A star
  // at 1000 of 3000 gives 33, rounded down.
  return static_cast<int>(score * 100 / thirdStarScore());
}

void BlastPlayingScene::aimStarBarAtScore() {
  scoreBar.starBarTarget = static_cast<int>(scoreBar.starBarScale * static_cast<float>(cut.totalScore) * 100 / 243);
}

void BlastPlayingScene::Check_Update_Progress(float) {
  engine::ProgressTimer* bar = scoreBar.progressBar;
  const float p = bar ? bar->getPercentage() : 0;
  // With all stars won the timer ends itself. A bar that is not yet full jumps to 100 and plays
  // the third star's effect once.
  if (scoreBar.starCount >= 3) {
    unschedule("Check_Update_Progress");
    if (p < 100) {
      if (bar) bar->setPercentage(100);
      StarShinSetLevel(2);
    }
    return;
  }
  // The fill never moves backwards: a target at or below the current percentage leaves it where it
  // is.
  if (p > 99 || !(p < static_cast<float>(scoreBar.starBarTarget))) return;
  // Steps are 3 whole percent, so the last one may pass the target slightly: from 60 with a target
  // of 61 the fill goes to 63.
  const float next = std::trunc(p + 3);
  if (bar) bar->setPercentage(next);
  // Read back from the bar, so the star test uses the value the bar really holds.
  const float shown = bar ? bar->getPercentage() : next;
  // At most one star is won per tick. With a first mark of 33, the step from 30 to 33 wins it.
  if (shown >= static_cast<float>(starMarkPercent(scoreBar.starCount))) StarShinSetLevel(scoreBar.starCount);
}

void BlastPlayingScene::StarShinSetLevel(int star) {
  if (star < 0 || star > 2) return;
  const engine::Vec2 position = scoreBar.starPositions[star];
  MusicPlayManager::instance().PlaySoundEffect("Music/Star_Achieved.mp3");

  if (engine::Sprite* burst = engine::Sprite::create("QX_StarLight.png")) {
    burst->setPosition(position);
    burst->setScale(0.2f);
    addChild(burst, 0);
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.3f, 200), engine::ScaleTo::create(0.3f, 4)),
        engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
  }
  if (engine::Sprite* full = engine::Sprite::create("QX_Progress_FullStar.png")) {
    full->setPosition(position);
    full->setScale(0.2f);
    // Drawn at the same depth as the empty star but added later, so it covers it. It grows past
    // full size, settles at 1 and stays.
    addChild(full, 2);
    full->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 2.5f), engine::RotateBy::create(0.5f, 360)),
        engine::ScaleTo::create(0.2f, 1)));
  }
  // Set from star and not counted up, so a call with 2 gives three stars whatever the count was
  // before.
  scoreBar.starCount = star + 1;

  if (engine::Sprite* sparkle = engine::Sprite::create("Birth_0.png")) {
    sparkle->setPosition(position);
    addChild(sparkle, 0);
    std::vector<std::string> pictures;
    // Thirteen pictures at 0.06 seconds each play for 0.78 seconds.
    for (int n = 0; n < kSparkleFrames; ++n) pictures.push_back(format64("Birth_%d.png", n).str());
    if (engine::Animation* animation = engine::Animation::createWithPictures(pictures, 0.06f)) {
      sparkle->runAction(engine::Sequence::create(
          engine::Animate::create(animation),
          engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
    } else {
      // Without an animation no callback would ever remove the sparkle, so it goes at once.
      sparkle->removeFromParent();
    }
  }
}
