#include "play/ShakeAction.h"

#include "engine/core/Node.h"

ShakeAction* ShakeAction::create(float duration, float strength) {
  return engine::create<ShakeAction>(duration, strength);
}

bool ShakeAction::init(float duration, float strength) {
  strength_ = strength;
  return initWithDuration(duration);
}
