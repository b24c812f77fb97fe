#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace {

constexpr float kBearEntranceAfter = 1.0f;

// A blinking red light along the top (or, turned over, the bottom) edge of the screen.
void addWarningLight(BlastPlayingScene& scene, bool top, int tag) {
  engine::Sprite* light = engine::Sprite::create("RedLight.png");
  if (!light) return;
  const engine::Size screen = scene.level.visibleSize;
  const float half = light->getContentSize().height / 2;
  light->setPosition(screen.width / 2, top ? screen.height - half : half);
  light->setOpacity(230);
  if (!top) light->setRotation(-180);
  scene.addChild(light, 3, tag);
  light->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeTo::create(0.15f, 255), engine::FadeTo::create(0.15f, 230))));
}

}  // namespace

// The introduction's icons have reached the bar: the bar's icons pulse, the
// counts appear and a level with bears warns of them.
void BlastPlayingScene::TargetShowOut() {
  for (int k = 0; k < targetSlotCount(); ++k) {
    engine::Node* icon = getChildByTag(BoardTag::TargetIcon + k);
    if (!icon) continue;
    icon->setScale(0.8f);
    icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.2f, 0.8f)));
  }
  if (level.levelHud) level.levelHud->TargetNumShowOut();
  if (bears.bearCount < 1) return;
  StartMonsterStartSound(0);
  addWarningLight(*this, true, BoardTag::BearWarningTop);
  addWarningLight(*this, false, BoardTag::BearWarningBottom);
  // The bears enter once the introduction has moved away, 0.7 s from now.
  armOnce("StartMonsterShow", &BlastPlayingScene::StartMonsterShow, kBearEntranceAfter);
}
