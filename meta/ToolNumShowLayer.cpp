/*
 * Builds a strip with three booster buttons and a count for each, and moves it on and off the
 * screen. init reads the stored counts and fills three arrays that share one index, the booster
 * kind minus one; UpdateToolUsedNum later rewrites the count and label at that index. A caller
 * starts with riseOn, which creates, places and raises the panel, and ends with sinkAway.
 */
#include "meta/ToolNumShowLayer.h"

#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"

namespace {

struct BoosterSlot {
  const char* picture;
  const char* disabled;
  engine::Vec2 countAt;
};

// Each count stands 23 points right of its button's position and 14 below it: the lollipop button
// is at (140, 90), its count at (163, 76). Moving a slot means changing GetTheToolPosition as
// well.
constexpr std::array<BoosterSlot, ToolNumShowLayer::BoosterKinds> kSlots{{
    {"Booster_lollipop_1.png", "Booster_lollipop_0.png", {163, 76}},
    {"Booster_Rainbow_1.png", "Booster_Rainbow_0.png", {263, 76}},
    {"Booster_Reorder_1.png", "Booster_Reorder_0.png", {363, 76}},
}};

}  // namespace

engine::Vec2 ToolNumShowLayer::GetTheToolPosition(int kind) {
  if (kind == BoosterType::Lollipop) return {140, 90};
  if (kind == BoosterType::RainbowBomb) return {240, 90};
  return {340, 90};
}

bool ToolNumShowLayer::init() {
  if (!engine::Layer::init()) return false;
  innerLayer = engine::Layer::create();
  if (!innerLayer) return false;
  addChild(innerLayer, 2);
  if (engine::Sprite* strip = engine::Sprite::create("Booster_Background.png")) {
    strip->setPosition(240, 90);
    strip->setScaleY(0.9f);
    addChild(strip, 1);
  }

  buttonGroup = engine::Menu::create();
  if (!buttonGroup) return false;
  buttonGroup->setPosition(0, 0);
  addChild(buttonGroup, 1);
  const GlobalData& data = GlobalData::instance();
  for (int kind = 1; kind <= BoosterKinds; ++kind) {
    const BoosterSlot& slot = kSlots[kind - 1];
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        slot.picture, slot.picture, slot.disabled, [this](engine::Node* sender) { ToolSpecialCall(sender); });
    // A button that cannot be created leaves a null entry and the loop goes on, so users of
    // boosterButtons must check for null; the same holds for countLabels.
    if (button) {
      button->setPosition(GetTheToolPosition(kind));
      if (engine::Sprite* board = engine::Sprite::create("Booster_Num_Board.png")) {
        const engine::Size size = button->getContentSize();
        board->setPosition(size.width / 2, size.height / 2);
        button->addChild(board, 1, CountBoardTag);
      }
      buttonGroup->addChild(button, 0, kind);
      boosterButtons[kind - 1] = button;
    }
    counts[kind - 1] = data.getToolNum(kind);
    engine::Label* label = engine::Label::createWithBMFont("Booster_Num_Font.fnt", format64("%d", counts[kind - 1]));
    if (label) {
      label->setPosition(slot.countAt);
      innerLayer->addChild(label);
      countLabels[kind - 1] = label;
    }
  }
  return true;
}

ToolNumShowLayer* ToolNumShowLayer::riseOn(engine::Node* layer, int z) {
  ToolNumShowLayer* panel = layer ? create() : nullptr;
  if (!panel) return nullptr;
  panel->setPosition(HiddenPosition);
  layer->addChild(panel, z);
  panel->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, {0, 20}), engine::MoveTo::create(0.2f, {0, 0})));
  return panel;
}

void ToolNumShowLayer::sinkAway(float wait, std::function<void(engine::Node*)> gone) {
  // The panel is not removed here; gone receives it half a second after the wait and is the place
  // to do so.
  runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::MoveTo::create(0.3f, {0, 20}),
                                     engine::MoveTo::create(0.2f, HiddenPosition),
                                     engine::CallFuncN::create(std::move(gone))));
}

void ToolNumShowLayer::UpdateToolUsedNum(int kind, int extra) {
  if (!inKinds(kind)) return;
  // Starts from the stored count on each call, so extras do not add up: with 2 stored, two calls
  // with extra 1 both show 3.
  const int count = GlobalData::instance().getToolNum(kind) + extra;
  counts[kind - 1] = count;
  engine::Label* label = countLabels[kind - 1];
  if (!label) return;
  label->setVisible(count > 0);
  label->setString(format64("%d", count));
}

void ToolNumShowLayer::ToolSpecialCall(engine::Node*) {}
