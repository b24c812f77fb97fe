#pragma once

#include "engine/core/Scene.h"

// The discounted booster offer after a failure tip. A stand-in until the offer
// itself is built: an empty layer the result popup can open. The offer reports
// back through CompleteGameLayer::BuyOverContinuePlayGame, ContinuePlayGame
// and SetCoinNewNum on its parent.
class ToolSpecialOffLayer : public engine::Layer {
 public:
  static ToolSpecialOffLayer* create() { return engine::create<ToolSpecialOffLayer>(); }
};
