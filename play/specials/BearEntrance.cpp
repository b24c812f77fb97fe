// The bears' entrance once the target introduction has gone: the warning
// lights go out and each bear appears on its anchor in turn, with its hit
// points shown below it.

#include <string>
#include <vector>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"

namespace {

// Seconds between one bear's entrance and the next.
constexpr float kEntranceSpacing = 0.4f;
constexpr float kSmallBearScale = 0.72f;

}  // namespace

void BlastPlayingScene::StartMonsterShow(float) {
  removeChildByTag(BoardTag::BearWarningTop);
  removeChildByTag(BoardTag::BearWarningBottom);
  unschedule("StartMonsterStartSound");
  // No screen before the level loads the bear; the entrance is its first use.
  engine::ArmatureDataManager::instance().registerAnimation("Export/BearObstacleAnimation0.png",
                                                            "Export/BearObstacleAnimation0.plist",
                                                            "Export/BearObstacleAnimation.ExportJson");
  std::vector<int> anchors;
  // The scan order is the order of appearance: highest row index first, and by rising column
  // within a row.
  for (int row = BoardRows - 1; row >= 0; --row) {
    for (int column = 0; column < BoardColumns; ++column) {
      const int cell = row * BoardColumns + column;
      const BoardCell& record = board.boardCells[cell];
      if (multi_cell::isAnchorCode(record.code) && record.ground == GroundCode::Louver) anchors.push_back(cell);
    }
  }
  // Has to be set before the entrances run, since MonsterBearAmaShow chooses the hit points by it.
  // It counts big and small bears together.
  bears.bearCount = static_cast<int>(anchors.size());
  for (std::size_t j = 0; j < anchors.size(); ++j) {
    engine::Node* anchor = getChildByTag(anchors[j]);
    if (!anchor) continue;
    anchor->setLocalZOrder(1);
    // The delay grows with the place in the list: the first bear appears at once, the third after
    // 0.8 seconds.
    anchor->runAction(
        engine::Sequence::create(engine::DelayTime::create(kEntranceSpacing * static_cast<float>(j)),
                                 engine::CallFuncN::create([this](engine::Node* node) { MonsterBearAmaShow(node); })));
  }
}

// Runs once for each anchor, whose tag is its cell. It builds the body and label that the hit code
// later finds by tag.
void BlastPlayingScene::MonsterBearAmaShow(engine::Node* anchor) {
  if (!anchor) return;
  const int cell = anchor->getTag();
  if (cell < 0 || cell >= BoardCellCount) return;
  engine::Armature* body = engine::Armature::create("BearObstacleAnimation");
  if (!body) return;
  const bool big = board.boardCells[cell].code == ElementCode::BigAnchor;
  const engine::Size size = anchor->getContentSize();
  if (big) {
    body->setPosition(size.width / 2, size.height / 2 + 10);
  } else {
    // A small bear is wider than its anchor piece, so the body stands near that piece's right edge
    // rather than at its centre.
    body->setPosition(size.width - 3, 15);
    body->setScale(kSmallBearScale);
  }
  // Uses the tag that marks an anchor as carrying a bear; the hit and reaction code does nothing
  // to the body without it.
  anchor->addChild(body, 1, PieceTag::BearBody);

  // Several bears on one board are each a little weaker.
  int hitPoints = 0;
  // Only a cell already entered in the map is given points; for any other the label starts at 0.
  if (auto entry = bears.bearHitPoints.find(cell); entry != bears.bearHitPoints.end()) {
    // Big bears have 60 alone and 55 from two bears up; small ones have 40 with up to two bears
    // and 35 from three. One big and two small bears thus get 55, 35 and 35.
    entry->second = big ? (bears.bearCount > 1 ? 55 : 60) : (bears.bearCount > 2 ? 35 : 40);
    hitPoints = entry->second;
  }
  if (engine::Label* label = engine::Label::createWithBMFont("BearObstacle_Num.fnt", std::to_string(hitPoints))) {
    // Hidden at first: it waits 2 seconds while the bear enters, then grows to full size in 0.3.
    label->setScale(0);
    // Below and right of the bear's middle, where the body's pictures are drawn from.
    label->setPosition(body->getContentSize().width / 2 + 55, body->getContentSize().height / 2 - 65);
    body->addChild(label, 99, PieceTag::BearBody);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::ScaleTo::create(0.3f, 1)));
  }
  body->getAnimation()->playByIndex(0);
  level_effects::shakeLayer(*this, 0.4f, 5, 0.5f);
  // One callback serves the body for its whole life, so each movement started by the hit code also
  // ends in MonsterBearCallback.
  body->getAnimation()->setMovementEventCallback(
      [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        MonsterBearCallback(armature, type, movement);
      });
  armOnce("StartMonsterShowSound", &BlastPlayingScene::StartMonsterShowSound, 0.3f);
}

// Chooses what follows a finished movement; other event types are ignored. Names not listed fall
// to the last branch, so a new movement that should leave the bear looking hurt has to be added
// here.
void BlastPlayingScene::MonsterBearCallback(engine::Armature* body, engine::MovementEventType type,
                                            const std::string& movement) {
  if (!body || type != engine::MovementEventType::Complete) return;
  if (movement == "chuxian") {
    body->getAnimation()->playByIndex(2);
    MusicPlayManager::instance().PlaySoundEffect("Music/Monster/Dianji.mp3");
  } else if (movement == "fajineng" || movement == "zuoshouji_shoushang" || movement == "youshouji_shoushang" ||
             movement == "dianji_shoushang") {
    // Includes fajineng, which only weak bears cast. The stronger bears' fajineng_meishang isn't
    // listed and goes on to movement 1.
    body->getAnimation()->play("daiji_shoushang");
  } else if (movement == "xiaoshi" || movement == "xiaoshi_zuo") {
    // Keeps the body out of sight until the delayed removal started by vanish takes the anchor
    // away; the last branch would bring the bear back to life for that time.
    body->setScale(0);
  } else {
    body->getAnimation()->playByIndex(1);
  }
}

void BlastPlayingScene::StartMonsterShowSound(float) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Monster/Chuxian.mp3");
}
