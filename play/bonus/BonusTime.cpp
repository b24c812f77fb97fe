// The bonus time after a win: its start, the skip, and what its phases share.
// The specials left fire first, then every move left flies to a fruit as an
// arrow and makes it a line clearer, then the line clearers fire, and only
// then does the level end (BonusPhases.cpp).

#include <algorithm>

#include "app/MusicPlayManager.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/bonus/BonusSteps.h"

namespace {

// The skip button's tag among the items of the control buttons.
constexpr int kSkipButton = 222;
constexpr float kSpecialsTick = 1.2f;

void startSpecialsPhase(BlastPlayingScene& scene) {
  scene.BlastTimeCheck(0);
  // Armed after the run: the repeat stands even when that run found nothing and stopped it.
  scene.schedule("BlastTimeCheck", [&scene](float dt) { scene.BlastTimeCheck(dt); }, kSpecialsTick);
}

}  // namespace

namespace bonus_time {

bool carriesLineClearer(const engine::Node* piece) {
  return piece && (piece->getChildByTag(PieceTag::HorizontalLine) || piece->getChildByTag(PieceTag::VerticalLine));
}

engine::Node* pieceAt(const BlastPlayingScene& scene, int cell) {
  if (cell < 0 || cell >= BoardCellCount) return nullptr;
  const BoardCell& at = scene.board.boardCells[cell];
  return at.state == 1 ? at.sprite : nullptr;
}

void scoreMovesLeft(BlastPlayingScene& scene) {
  const int score = scene.cut.totalScore += std::max(0, scene.level.movesLeft) * PointsPerMove;
  int& stars = scene.scoreBar.starCount;
  if (score >= scene.thirdStarScore())
    stars = 3;
  else if (score >= scene.starScore(1))
    stars = std::max(stars, 2);
}

void aimStarBarAtScore(BlastPlayingScene& scene) {
  ScoreBarFields& bar = scene.scoreBar;
  if (bar.starCount <= 2)
    bar.starBarTarget = static_cast<int>(bar.starBarScale * static_cast<float>(scene.cut.totalScore) * 100 / 243);
}

void endLevel(BlastPlayingScene& scene, float delay) {
  if (scene.bonus.levelEndArmed) return;
  scene.bonus.levelEndArmed = true;
  scene.armOnce("LevelShowOver", &BlastPlayingScene::LevelShowOver, delay);
}

}  // namespace bonus_time

void BlastPlayingScene::BlastTimeStart(float) {
  MusicPlayManager::instance().PlaySoundEffect("Music/BlastTime.mp3");
  const int moves = level.movesLeft;
  if (moves >= 4) {
    MusicPlayManager::instance().PlaySoundEffect("Music/WowAwesome.mp3");
    level_effects::playOnce(*this, "JuicyTimeAnimation", {240, 400}, 3, 0, BoardTag::Notice);
    armOnce("BlastTimeBow", &BlastPlayingScene::BlastTimeBow, 3);
    if (moves >= 8)
      scoreBar.starBarTarget = 100;
    else if (moves >= 5)
      scoreBar.starBarTarget = 95;
    // With more than four moves the specials wait for the skip button.
    if (moves > 4) return;
  }
  startSpecialsPhase(*this);
}

void BlastPlayingScene::BlastTimeBow(float) {
  end.levelOver = 1;
  if (record.eggRate >= 1) record.eggRate = 0;
  if (engine::Armature* skip = engine::Armature::create("Touch_To_Skip")) {
    skip->setPosition(240, 200);
    addChild(skip, 3, BoardTag::SkipAnimation);
    skip->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
          BlastTimeJumpWord(armature, type, movement);
        });
    skip->getAnimation()->playByIndex(0);
  }
  if (engine::Menu* menu = level.controlMenu) {
    menu->setEnabled(true);
    if (engine::MenuItemImage* button = engine::MenuItemImage::create(
            "Gift_blankArea.png", "Gift_blankArea.png", [this](engine::Node* sender) { BlastTimeJump(sender); })) {
      button->setPosition(240, 250);
      menu->addChild(button, 0, kSkipButton);
    }
  }
  startSpecialsPhase(*this);
}

void BlastPlayingScene::BlastTimeJumpWord(engine::Armature* armature, engine::MovementEventType type,
                                          const std::string& movement) {
  if (!armature || type != engine::MovementEventType::Complete) return;
  if (movement == "chuxian")
    armature->getAnimation()->playByIndex(1);
  else if (movement == "xiaoshi")
    armature->removeFromParent();
}

void BlastPlayingScene::BlastTimeJump(engine::Node*) {
  unschedule("BlastTimeCheck");
  // The specials still on the board fire; the moves are not played out.
  BlastTimeCheck(0);
  unschedule("BlastTimeArr1");
  unschedule("BlastTimeEachCheck1");
  bonus_time::scoreMovesLeft(*this);
  if (level.controlMenu) level.controlMenu->removeChildByTag(kSkipButton);
  if (auto* skip = getChildByTag<engine::Armature>(BoardTag::SkipAnimation)) skip->getAnimation()->playByIndex(2);
  bonus_time::aimStarBarAtScore(*this);
  bonus_time::endLevel(*this, 1.2f);
}
