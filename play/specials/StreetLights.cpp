// Street lights lose their covers to hits, and the moment the last cover
// starts to go, every light goes out together and leaves the board.

#include <vector>

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/specials/ObstacleHits.h"

namespace obstacle_hits {

void hitStreetLight(const Hit& hit) {
  sound("Music/StonePiece.mp3");
  if (engine::Node* cover = hit.piece->getChildByTag(PieceTag::Inner)) {
    // A cover no longer whole is already on its way.
    if (cover->getOpacity() != 255) return;
    cover->setOpacity(253);
    cover->runAction(engine::Sequence::create(engine::FadeTo::create(0.3f, 20), engine::RemoveSelf::create()));
  }
  hit.scene.GetRoadLightTag();
}

}  // namespace obstacle_hits

void BlastPlayingScene::GetRoadLightTag() {
  std::vector<engine::Sprite*> lights;
  for (const BoardCell& record : board.boardCells) {
    if (record.code != ElementCode::StreetLight || !record.sprite) continue;
    engine::Node* cover = record.sprite->getChildByTag(PieceTag::Inner);
    if (cover && cover->getOpacity() == 255) return;  // a light is still covered
    // A light already going out with the others is counted once, when it started.
    if (!record.sprite->getActionByTag(ActionTag::LightGoingOut)) lights.push_back(record.sprite);
  }
  const int slot = targetSlotOf(ElementCode::StreetLight);
  for (engine::Sprite* light : lights) {
    auto* out =
        engine::Sequence::create(engine::FadeTo::create(0.6f, 100),
                                 engine::CallFuncN::create([this](engine::Node* node) { RoadLightOver(node); }));
    out->setTag(ActionTag::LightGoingOut);
    light->runAction(out);
    if (slot < 0) continue;
    if (engine::Sprite* icon =
            level_effects::picture(*this, "StreetLight_0.png", light->getPosition() + obstacle_hits::kAbove, 2))
      FruitFlyToTarget(icon, slot);
  }
}

void BlastPlayingScene::RoadLightOver(engine::Node* node) {
  if (auto* light = dynamic_cast<engine::Sprite*>(node)) {
    const int cell = light->getTag();
    if (cell >= 0 && cell < BoardCellCount) {
      board.fruitMap.erase(light);
      BoardCell& record = board.boardCells[cell];
      if (record.sprite == light) {
        record.state = 0;
        record.sprite = nullptr;
        record.code = ElementCode::None;
      }
    }
    light->removeFromParent();
  }
  armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, 0.3f);
}
