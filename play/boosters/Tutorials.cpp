// The level's tutorial: a dark overlay and a finger drawing the chain to make;
// and the tutorial of a booster given free on its level.

#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/boosters/BoosterBar.h"

namespace {

constexpr engine::Vec2 kScreenMiddle{240, 400};
constexpr int kTutorialZ = 3;
constexpr int kLeastPathCells = 3;

// A path the finger can draw: three or more cells, all on the board.
bool drawablePath(const std::vector<int>& cells) {
  // showFinger starts at the first centre and asks for the centre of each cell, so a path that
  // fails here must not reach it; TeachTipShow shows the tap text instead.
  if (static_cast<int>(cells.size()) < kLeastPathCells) return false;
  for (int cell : cells)
    if (cell < 0 || cell >= BoardCellCount) return false;
  return true;
}

void showFinger(BlastPlayingScene& scene, const std::vector<int>& path) {
  BoosterFields& boosters = scene.boosters;
  if (boosters.tutorialFinger) boosters.tutorialFinger->removeFromParent();
  // The field takes the result even when it is null, so it doesn't keep pointing at the finger
  // just removed.
  boosters.tutorialFinger = engine::Sprite::create("RC_Tutorial_Finger.png");
  engine::Sprite* finger = boosters.tutorialFinger;
  if (!finger) return;
  std::vector<engine::Vec2> centres;
  for (int cell : path) centres.push_back(scene.cellCentre(cell));
  finger->setPosition(centres.front());
  finger->setScale(0);
  finger->setAnchorPoint({0.3f, 0.9f});
  scene.addChild(finger, kTutorialZ);
  // Each cell adds 0.4 seconds, so five cells make a stroke of 2 seconds. The finger then shrinks
  // to nothing and waits 1.6 seconds, which hides its jump back to the first cell.
  const float seconds = static_cast<float>(centres.size()) * 0.4f;
  finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.01f, 1), engine::CardinalSplineTo::create(seconds, centres, 0.3f),
      engine::ScaleTo::create(0.01f, 0), engine::DelayTime::create(1.6f))));
}

void showTapText(engine::Node* overlay) {
  engine::Sprite* text = engine::Sprite::create("Tutorial_Txt.png");
  if (!text) return;
  text->setPosition(240, 221);
  // As children of the overlay, the text and the arrows need no pointers of their own: they go
  // when the overlay is removed.
  overlay->addChild(text, 1);
  text->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(2.5f, 1.1f), engine::ScaleTo::create(2.5f, 1))));
}

void addArrow(engine::Node* overlay, engine::Vec2 at, bool mirrored) {
  engine::Armature* arrow = engine::Armature::create("TutorialArrowAni");
  if (!arrow) return;
  arrow->setPosition(at);
  if (mirrored) arrow->setScaleX(-1);
  overlay->addChild(arrow, 1);
  arrow->getAnimation()->playByIndex(0);
}

// The arrows some levels' tutorials point with.
void addArrows(const BlastPlayingScene& scene, engine::Node* overlay) {
  // TeachTipShow lowers the step after each picture shown, so on level index 1 the arrow of step 2
  // comes before that of step 1.
  const int step = scene.boosters.tutorialStep;
  switch (scene.level.levelIndex) {
    case 1:
      if (step == 2) addArrow(overlay, {320, 715}, true);
      if (step == 1) addArrow(overlay, {180, 700}, false);
      break;
    case 9: addArrow(overlay, {120, 650}, true); break;
    case 72: addArrow(overlay, {180, 670}, false); break;
    default: break;
  }
}

}  // namespace

// Shows one step, and refuses while another is on screen or the state is -1. A tap text step
// leaves the state at 1, so a later call can show the next step once the overlay is gone; a drawn
// path sets it to -1, which ends the steps. Level index 8 with type 2 asks for
// Tutorial_Black_9_2.png.
void BlastPlayingScene::TeachTipShow(int type) {
  BoosterFields& fields = boosters;
  if (fields.tutorialState == -1 || fields.tutorialOverlay) return;
  // A step without its picture is not shown and not used up.
  engine::Sprite* overlay = engine::Sprite::create(format64("Tutorial_Black_%d_%d.png", level.levelIndex + 1, type));
  if (!overlay) return;
  overlay->setPosition(kScreenMiddle);
  overlay->setOpacity(0);
  addChild(overlay, kTutorialZ);
  overlay->runAction(engine::FadeTo::create(0.3f, 255));
  fields.tutorialOverlay = overlay;
  fields.tutorialState = 1;

  const bool onePath = type >= 1 && type <= 3;
  // Types 1 to 3 pick tipPaths 0 to 2; with another type there is no path, which leads to the tap
  // text.
  const std::vector<int>* path = onePath ? &record.tipPaths[static_cast<std::size_t>(type - 1)] : nullptr;
  if (path && drawablePath(*path)) {
    fields.tutorialPathType = type;
    showFinger(*this, *path);
    fields.tutorialState = -1;
  } else {
    if (fields.tutorialFinger) fields.tutorialFinger->removeFromParent();
    fields.tutorialFinger = nullptr;
    showTapText(overlay);
  }
  addArrows(*this, overlay);
  // Lowered last, because addArrows chooses by the step now being shown.
  --fields.tutorialStep;
}

void BlastPlayingScene::ToolTipShow(int booster) {
  if (booster < 1 || booster > 3) return;
  // Touch stays off until the booster's button is pressed: ToolSpecialCall turns it on again when
  // it finds the count of -1 set at the end. Neither depends on the pictures, so a missing one
  // doesn't change this.
  setTouchEnabled(false);
  if (engine::Sprite* overlay = engine::Sprite::create(pictureName("Tutorial_Booster_Black%d.png", booster))) {
    overlay->setPosition(kScreenMiddle);
    // brightCell looks for this tag to light only the tutorial's cell. The board below uses the
    // caption's tag, so removeTutorialMarks clears both.
    addChild(overlay, 4, BoardTag::BoosterTutorialOverlay);
  }
  if (engine::Sprite* board = engine::Sprite::create("Tutorial_Booster_Board.png")) {
    board->setPosition(240, 1000);
    addChild(board, 5, BoardTag::BoosterCaption);
    const engine::Size size = board->getContentSize();
    if (engine::Armature* showing = engine::Armature::create("BoosterTutorial")) {
      const engine::Size own = showing->getContentSize();
      showing->setPosition(own.width / 2 - 20, own.height / 2 + 30);
      showing->setScale(0.9f);
      board->addChild(showing, 1);
      showing->getAnimation()->playByIndex(booster - 1);
    }
    if (engine::Sprite* text = engine::Sprite::create(pictureName("Tutorial_Booster_Txt%d.png", booster))) {
      text->setPosition(size.width / 2 + 15, size.height / 2);
      board->addChild(text, 1);
    }
    // The board drops from 1000 to 400 in 0.3 seconds, then settles 30 higher.
    board->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.3f, kScreenMiddle), engine::MoveTo::create(0.1f, {240, 430})));
  }
  if (engine::MenuItemImage* button = boosters.boosterButtons[booster]) {
    const engine::Vec2 at = button->getPosition();
    booster_bar::addHand(this, {at.x, at.y + 40}, 4, 2, BoardTag::BoosterTutorialHand);
    const engine::Size size = button->getContentSize();
    booster_bar::addHand(button, {size.width / 2, size.height / 2}, 4, 1);
  }
  // Makes the booster free on this level: a press skips the purchase, and countOneUsed leaves both
  // the -1 and the saved number alone.
  boosters.boosterCounts[booster] = -1;
}
