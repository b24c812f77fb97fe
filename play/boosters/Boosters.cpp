// The booster buttons: select a booster under a spotlight that leaves the
// board bright and dims the rest, deselect it, or buy more.

#include "play/boosters/BoosterBar.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/LayerColor.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/boosters/BoosterPictures.h"
#include "play/hud/ShowLevelTime.h"
#include "play/scene/ControlButtons.h"
#include "popups/ToolBuyLayer.h"

namespace {

constexpr engine::Vec2 kCaptionAt{240, 710};
constexpr std::uint8_t kShade = 150;
constexpr int kSpotlightZ = 3;
constexpr int kPopupZ = 4;

// getChildByTag hands back one node per call, and several can share a tag: the board of
// ToolTipShow and the caption of select both carry BoosterCaption. The loop ends because each node
// found is taken off the scene before the next search.
void removeEvery(BlastPlayingScene& scene, int tag) {
  while (engine::Node* node = scene.getChildByTag(tag)) node->removeFromParent();
}

// A picture that can't be created adds nothing and gives null, so a caller that goes on to use the
// sprite checks it first. Pieces are found on the scene by their cell number, from 0 up, so the
// default tag of -1 is not taken for a piece.
engine::Sprite* addAt(engine::Node* parent, const char* picture, engine::Vec2 at, int z, int tag = -1) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite, z, tag);
  return sprite;
}

// The finger of the booster tutorial points at the cell to spend the booster on.
void pointAt(BlastPlayingScene& scene, engine::Vec2 at) {
  engine::Sprite* finger = addAt(&scene, "RC_Tutorial_Finger.png", at, kSpotlightZ, BoardTag::BoosterTutorialFinger);
  if (!finger) return;
  finger->setAnchorPoint({0.1f, 0.9f});
  finger->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(1, {10, -10}), engine::MoveBy::create(1, {-10, 10}))));
}

// Kept apart from the -1 that tutorialCell gives for a level without a booster tutorial: -2 lights
// the whole board, while -1 matches no cell.
constexpr int kEveryCell = -2;

// The cell that stays bright: during the booster tutorial only its own.
int brightCell(const BlastPlayingScene& scene) {
  // The overlay is what tells a booster tutorial from an ordinary selection, so this has to run
  // before removeTutorialMarks takes the overlay away. On level index 8 the result is 21 with the
  // overlay and kEveryCell without it.
  if (!scene.getChildByTag(BoardTag::BoosterTutorialOverlay)) return kEveryCell;
  return booster_pictures::tutorialCell(scene.level.levelIndex);
}

// The board's bright cells and the booster's own button.
engine::Node* spotlightStencil(BlastPlayingScene& scene, engine::Node* button, int booster, int bright) {
  engine::Node* stencil = engine::Node::create();
  if (!stencil) return nullptr;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    if (bright != kEveryCell && cell != bright) continue;
    // Cells whose state is 0 or less get no hole and stay dimmed with the rest.
    if (scene.board.boardCells[cell].state > 0) addAt(stencil, "qx_cube1.png", scene.cellCentre(cell), 0);
  }
  addAt(stencil, booster_pictures::of(booster).shade, button->getPosition(), 0);
  return stencil;
}

// The bright cell is worked out first, from the overlay that removeTutorialMarks then takes away.
// The finger outlives that call because its tag is not among those removed. The caption has to be
// added after it, since it shares its tag with the tutorial's board and would go too.
void select(BlastPlayingScene& scene, engine::MenuItemImage* button, int booster) {
  BoosterFields& boosters = scene.boosters;
  if (scene.level.pauseButton) scene.level.pauseButton->setEnabled(false);
  const int bright = brightCell(scene);
  engine::ClippingNode* spotlight = engine::ClippingNode::create();
  if (spotlight) {
    // Inverted, the clipping draws the shade everywhere but on the stencil, so the stencil's
    // pictures become the bright holes.
    spotlight->setInverted(true);
    spotlight->setAlphaThreshold(0);
    spotlight->setStencil(spotlightStencil(scene, button, booster, bright));
    scene.addChild(spotlight, kSpotlightZ);
    if (engine::LayerColor* shade = engine::LayerColor::create({0, 0, 0, kShade})) spotlight->addChild(shade, 1);
  }
  boosters.boosterSpotlight = spotlight;
  // Over the shade, the booster tutorial's finger points at its cell.
  if (bright >= 0) pointAt(scene, scene.cellCentre(bright));
  const engine::Size size = button->getContentSize();
  addAt(button, "Booster_ClickLight.png", {size.width / 2, size.height / 2}, -2, PieceTag::Glow);
  booster_bar::removeTutorialMarks(scene);
  addAt(&scene, booster_pictures::of(booster).caption, kCaptionAt, kSpotlightZ, BoardTag::BoosterCaption);
  boosters.selectedBooster = booster;
}

}  // namespace

namespace booster_bar {

void removeTutorialMarks(BlastPlayingScene& scene) {
  for (int tag : {BoardTag::BoosterTutorialOverlay, BoardTag::BoosterCaption, BoardTag::BoosterTutorialHand})
    removeEvery(scene, tag);
}

// Also works with nothing selected, since each part is looked up or checked first. The spotlight
// pointer must go back to null, because ToolSpecialCall takes a set pointer to mean that a booster
// is selected.
void clearSelection(BlastPlayingScene& scene) {
  removeEvery(scene, BoardTag::BoosterTutorialFinger);
  removeTutorialMarks(scene);
  BoosterFields& boosters = scene.boosters;
  if (boosters.boosterSpotlight) {
    boosters.boosterSpotlight->removeFromParent();
    boosters.boosterSpotlight = nullptr;
  }
  for (engine::MenuItemImage* button : boosters.boosterButtons)
    if (button) button->removeChildByTag(PieceTag::Glow);
  if (scene.level.pauseButton) scene.level.pauseButton->setEnabled(true);
  boosters.selectedBooster = 0;
}

void openPurchase(BlastPlayingScene& scene, int booster) {
  removeTutorialMarks(scene);
  // BuyOverContinuePlayGame and GetCoinContinuePlayGame read this later to learn which booster the
  // purchase was for.
  GlobalData::instance().setBuyType(booster);
  if (ToolBuyLayer* purchase = ToolBuyLayer::create()) {
    purchase->setPosition(0, 0);
    scene.addChild(purchase, kPopupZ);
  }
}

void showOwned(BlastPlayingScene& scene, int booster, float lift) {
  // The number comes from boosterCounts, so callers store the new count there before calling.
  const int count = scene.boosters.boosterCounts[booster];
  if (engine::MenuItemImage* button = scene.boosters.boosterButtons[booster]) {
    // Only the badge changes: a booster selected meanwhile keeps its light.
    button->removeChildByTag(control_buttons::BadgeTag);
    control_buttons::putBadge(button, count, lift);
  }
  ShowLevelTime* hud = scene.level.levelHud;
  if (!hud) return;
  if (count == -1)
    hud->SetToolNumUnvisible(booster);
  else
    hud->UpdateToolUsedNum(booster, 0);
}

void addHand(engine::Node* parent, engine::Vec2 at, int z, int movement, int tag) {
  engine::Armature* hand = engine::Armature::create("Hand");
  if (!hand) return;
  hand->setPosition(at);
  parent->addChild(hand, z, tag);
  hand->getAnimation()->playByIndex(movement);
}

}  // namespace booster_bar

void BlastPlayingScene::ToolSpecialCall(engine::Node* sender) {
  BoosterFields& fields = boosters;
  // Pressing a booster ends the level tutorial's step on screen.
  if (fields.tutorialOverlay) {
    fields.tutorialOverlay->removeFromParent();
    fields.tutorialOverlay = nullptr;
    if (fields.tutorialFinger) fields.tutorialFinger->removeFromParent();
    fields.tutorialFinger = nullptr;
  }
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  auto* button = dynamic_cast<engine::MenuItemImage*>(sender);
  const int booster = sender ? sender->getTag() : 0;
  if (!button || booster < 1 || booster > 3) return;
  if (gravity.boardSettled == 0 || roads.roadsRolling == 1) return;
  // While one booster is selected the others don't respond; a press on the selected one goes on
  // and deselects it below.
  if (fields.selectedBooster >= 1 && fields.selectedBooster != booster && fields.boosterSpotlight) return;
  // While the tutorial's finger points at its cell, a second press can't undo the selection.
  if (getChildByTag(BoardTag::BoosterTutorialFinger)) return;

  const int count = fields.boosterCounts[booster];
  // The booster tutorial held the finger back until its booster was pressed.
  if (count == -1) setTouchEnabled(true);
  button->stopActionByTag(ActionTag::BoosterHint);
  button->setScale(1);
  // A count of -1 is a free booster and skips the purchase. With 0 the purchase opens; with 2 the
  // first press selects and the second, finding the spotlight, deselects.
  if (count != -1 && count <= 0) {
    booster_bar::openPurchase(*this, booster);
  } else if (fields.boosterSpotlight) {
    booster_bar::clearSelection(*this);
  } else {
    select(*this, button, booster);
  }
}
