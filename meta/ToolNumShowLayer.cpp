#include "meta/ToolNumShowLayer.h"

#include "app/GlobalData.h"

bool ToolNumShowLayer::init() {
  if (!engine::Layer::init()) return false;
  for (int kind = 1; kind <= BoosterKinds; ++kind) counts[kind - 1] = GlobalData::instance().getToolNum(kind);
  return true;
}

engine::Vec2 ToolNumShowLayer::GetTheToolPosition(int kind) {
  if (kind == BoosterType::Lollipop) return {140, 90};
  if (kind == BoosterType::RainbowBomb) return {240, 90};
  return {340, 90};
}

void ToolNumShowLayer::UpdateToolUsedNum(int kind, int extra) {
  if (inKinds(kind)) counts[kind - 1] = GlobalData::instance().getToolNum(kind) + extra;
}
