/*
 * Plays a level without a person: it opens the level, gets past a free booster's tutorial, then
 * looks at the game every tenth of a second until a result popup or a standstill ends the play.
 * Each look reads the running level afresh, handles a result first, then a continue offer, then
 * the board, where a found chain is dragged by the finger. Game time moves only when the backend
 * runs frames, so each round of the loop has to advance it. Standstill clocks turn a condition
 * that lasts too long into a stuck outcome with its reason.
 */
#include "host/driver/LevelPlayer.h"

#include <algorithm>
#include <vector>

#include "app/GlobalData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "host/driver/ChainFinder.h"
#include "host/driver/Finger.h"
#include "host/driver/GameSteps.h"
#include "host/driver/JsonLine.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/CompleteGameLayer.h"
#include "popups/RelifeTimeLayer.h"

namespace host {
namespace {

constexpr double kLook = 0.1;           // game time between two looks at the board
constexpr double kPlayStartLimit = 10;  // from the tap until the finger may play
constexpr int kMostRefusedChains = 8;

// Sought on the running scene itself, whereas the continue offer is sought on the level. Null when
// no scene runs or the popup under the tag is not a result.
CompleteGameLayer* resultPopup() {
  engine::Scene* running = engine::Director::instance().getRunningScene();
  return running ? running->getChildByTag<CompleteGameLayer>(scene_tags::LevelPopup) : nullptr;
}

// Both are needed: the level accepts touches and its Check_Fruit_Cut callback is scheduled.
bool inputOn(const BlastPlayingScene& level) {
  return level.isTouchEnabled() && level.isScheduled("Check_Fruit_Cut");
}

// The board rests and waits for the finger: no cut, fall, knife, ball or road
// under way, no popup over it, moves left and no end decided.
bool waitsForFinger(const BlastPlayingScene& level) {
  return inputOn(level) && level.level.cutRunning == 0 && level.gravity.boardSettled == 1 && !level.turn.knifeSprite &&
         level.colourBall.ballsInAction == 0 && level.roads.roadsRolling == 0 && level.level.movesLeft > 0 &&
         level.end.levelOver == 0 && level.end.endHandled == 0 && !level.isScheduled("SetStartDrop") &&
         !level.getChildByTag(scene_tags::LevelPopup);
}

// Names the first condition that holds, so the order decides when several do. The last answer
// covers what is left of waitsForFinger: no moves left, an end already flagged or SetStartDrop
// still scheduled. It must be kept in step with that method.
const char* whyNotWaiting(const BlastPlayingScene& level) {
  if (level.level.cutRunning != 0) return "a cut that never ends";
  if (level.gravity.boardSettled != 1) return "a board that never settles";
  if (level.turn.knifeSprite) return "a knife that never goes";
  if (level.colourBall.ballsInAction != 0) return "a colour ball that never finishes";
  if (level.roads.roadsRolling != 0) return "roads that never stop";
  if (level.getChildByTag(scene_tags::LevelPopup)) return "a popup that never closes";
  return "an end that never comes";
}

// What the level was doing when the finger went and nothing came back.
std::string whenInputWentOff(const BlastPlayingScene& level) {
  if (level.end.levelOver == 1) return ", after the win";
  if (level.end.endHandled == 1) return ", with a loss decided";
  return ", with " + std::to_string(level.level.movesLeft) + " moves left";
}

std::vector<engine::Vec2> pointsOf(const BlastPlayingScene& level, const std::vector<int>& cells) {
  std::vector<engine::Vec2> points;
  for (int cell : cells) {
    // Pieces are children tagged with their cell index. The piece's own position is preferred, and
    // the cell's centre stands in when no child has the tag.
    const engine::Node* piece = level.getChildByTag(cell);
    points.push_back(level.convertToWorldSpace(piece ? piece->getPosition() : level.cellCentre(cell)));
  }
  return points;
}

// The middle is taken in the node's own space: a node of 80 by 40 gives (40, 20) before the
// conversion to the screen.
engine::Vec2 centreOnScreen(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Watches one kind of standstill: stuck once it has lasted idleSeconds.
class Standstill {
 public:
  explicit Standstill(double limit) : limit_(limit) {}
  // Has to be called on each look, since one call with still false restarts the count. With a
  // limit of 30, a standstill first seen at 12 s makes it return true from 42 s on. A negative
  // since_ means nothing is being timed, so now must not be negative.
  bool lasted(bool still, double now) {
    if (!still) since_ = -1;
    else if (since_ < 0) since_ = now;
    return since_ >= 0 && now - since_ >= limit_;
  }

 private:
  double limit_;
  double since_ = -1;
};

std::string seconds(double limit) { return std::to_string(static_cast<int>(limit)) + " s"; }

// A free booster's tutorial holds the finger back until the booster it gives
// is pressed; the finger's next touch spends it.
bool boosterTutorialShown(const BlastPlayingScene& level) {
  return level.getChildByTag(BoardTag::BoosterTutorialOverlay) != nullptr;
}

void pressFreeBooster(engine::HeadlessBackend& backend, const BlastPlayingScene& level) {
  // A count of -1 marks the free booster. The arrays are indexed by booster number from 1, and
  // only the first match is pressed.
  for (int booster = 1; booster <= 3; ++booster) {
    const engine::MenuItemImage* button = level.boosters.boosterButtons[booster];
    if (button && level.boosters.boosterCounts[booster] == -1) {
      tapAt(backend, level.convertToWorldSpace(button->getPosition()));
      return;
    }
  }
}

}  // namespace

const char* endName(LevelPlay::End end) {
  switch (end) {
    case LevelPlay::End::Won: return "won";
    case LevelPlay::End::Lost: return "lost";
    default: return "stuck";
  }
}

LevelPlay playLevel(engine::HeadlessBackend& backend, int levelIndex, const LevelPlayLimits& limits) {
  LevelPlay play;
  GlobalData& data = GlobalData::instance();
  // Raises the stored level but never lowers it: index 4 makes a stored 3 into 5, and leaves a
  // stored 9 alone.
  data.SetLevelOfCurrent(std::max(data.GetLevelOfCurrent(), levelIndex + 1));
  const double tapped = backend.now();
  openLevel(levelIndex);
  // Returns the play as it stands, so moves and offers counted so far are kept, while stars and
  // score stay 0.
  auto stuck = [&](const std::string& reason) {
    play.end = LevelPlay::End::Stuck;
    play.reason = reason;
    play.seconds = backend.now() - tapped;
    return play;
  };
  // Builds the condition to wait for. The first wait also accepts the tutorial, because input may
  // stay off until its booster is pressed; the second accepts input only.
  auto playStarts = [](bool orTutorial) {
    return [orTutorial] {
      const BlastPlayingScene* level = runningLevel();
      return level && (inputOn(*level) || (orTutorial && boosterTutorialShown(*level)));
    };
  };
  bool started = backend.advanceUntil(kPlayStartLimit, playStarts(true));
  if (started && !inputOn(*runningLevel())) {
    pressFreeBooster(backend, *runningLevel());
    // The limit counts from the tap on the level, so the second wait gets what remains: if 4 s
    // have gone by, 6 s are left.
    started = backend.advanceUntil(kPlayStartLimit - (backend.now() - tapped), playStarts(false));
  }
  if (!started) return stuck("play did not start within " + seconds(kPlayStartLimit));

  // One clock for each kind of standstill, so that a change from one kind to another starts a new
  // count instead of adding up.
  Standstill inputOff(limits.idleSeconds), noChain(limits.idleSeconds), unsettled(limits.idleSeconds),
      offerOpen(limits.idleSeconds);
  int refusedInARow = 0;
  for (;;) {
    const double now = backend.now();
    // Tested before the result popup, so a popup first seen after the limit still counts as stuck.
    if (now - tapped > limits.gameSeconds) return stuck("no end within " + seconds(limits.gameSeconds));
    BlastPlayingScene* level = runningLevel();
    if (!level) return stuck("the level scene went away");
    if (CompleteGameLayer* result = resultPopup()) {
      play.end = data.GetChance() == PlayChance::Won ? LevelPlay::End::Won : LevelPlay::End::Lost;
      play.stars = result->getStarCount();
      play.score = data.GetLevelScore();
      play.seconds = now - tapped;
      return play;
    }

    auto* offer = level->getChildByTag<RelifeTimeLayer>(scene_tags::LevelPopup);
    if (offerOpen.lasted(offer != nullptr, now)) return stuck("the continue offer would not close");
    // The close button is pressed only once the offer has no outcome yet, stands at the origin and
    // runs no action, so that the tap meets a button at rest. Until then the round goes on below,
    // where the open popup keeps the input-off clock from running.
    const bool offerShown = offer && offer->getOutcome() == RelifeTimeLayer::Outcome::None &&
                            offer->getPosition() == engine::Vec2(0, 0) && !offer->getNumberOfRunningActions();
    if (offerShown && offer->getCloseButton()) {
      ++play.offers;
      tapAt(backend, centreOnScreen(offer->getCloseButton()));
      backend.advance(kLook);
      continue;
    }

    const bool noPopup = !level->getChildByTag(scene_tags::LevelPopup);
    if (inputOff.lasted(!inputOn(*level) && noPopup, now))
      return stuck("input off and no popup for " + seconds(limits.idleSeconds) + whenInputWentOff(*level));
    const bool waiting = waitsForFinger(*level);
    if (unsettled.lasted(inputOn(*level) && !waiting, now))
      return stuck(std::string("input on for ") + seconds(limits.idleSeconds) + " with " + whyNotWaiting(*level));
    // The board is searched only while it rests; otherwise the chain stays empty and nothing is
    // drawn, and the no-chain clock is reset.
    std::vector<int> chain = waiting ? findChain(*level) : std::vector<int>{};
    if (noChain.lasted(waiting && chain.empty(), now))
      return stuck("no chain of three on the board for " + seconds(limits.idleSeconds));
    if (!chain.empty()) {
      const int movesBefore = level->level.movesLeft;
      dragThrough(backend, pointsOf(*level, chain));
      // A drop in the moves left shows that the board took the chain. A single accepted chain
      // clears the refusals, so only eight in a row end the play.
      if (level->level.movesLeft < movesBefore) {
        ++play.movesSpent;
        refusedInARow = 0;
      } else if (++refusedInARow >= kMostRefusedChains) {
        return stuck("the board refuses the chains it offers");
      }
    }
    backend.advance(kLook);
  }
}

std::string levelPlayLine(double time, int levelIndex, const LevelPlay& play) {
  JsonLine line("level-play", time);
  Writer& w = line.writer();
  w.Key("level");
  w.Int(levelIndex);
  w.Key("end");
  w.String(endName(play.end));
  w.Key("stars");
  w.Int(play.stars);
  w.Key("score");
  w.Int(play.score);
  w.Key("moves");
  w.Int(play.movesSpent);
  w.Key("offers");
  w.Int(play.offers);
  w.Key("seconds");
  writeNumber(w, play.seconds);
  // The key is written for each outcome; after a win or a loss the reason is empty.
  w.Key("reason");
  writeText(w, play.reason);
  return line.finish();
}

}  // namespace host
