/*
 * Builds the flying reward nodes and runs each through one chain of timed actions that ends in the
 * caller's landed callback. Nothing is credited or removed here: the callback receives the node,
 * reads what it is worth from its tag, and has to take it off the layer. A null result means that
 * no flight started and landed will not be called, so callers should count a flight only when they
 * get a node back.
 */
#include "meta/flyins/RewardFlights.h"

#include <vector>

#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"

namespace reward_flights {

namespace {
constexpr float kLightTurnSeconds = 3;
// Relative turns repeat without a jump, here at a steady 90 degrees per second.
constexpr float kLightTurn = -270;
}  // namespace

engine::Node* launchCoin(engine::Node* layer, int z, const CoinFlight& flight, Landed landed) {
  if (!layer) return nullptr;
  engine::Node* coin = engine::Armature::create("CoinGetAni");
  if (!coin) coin = engine::Node::create();
  if (!coin) return nullptr;
  coin->setPosition(flight.start);
  coin->setScale(flight.scale);
  layer->addChild(coin, z, flight.value);
  if (auto* armature = dynamic_cast<engine::Armature*>(coin)) armature->getAnimation()->playByIndex(0);

  std::vector<engine::FiniteTimeAction*> steps;
  if (flight.wait > 0) steps.push_back(engine::DelayTime::create(flight.wait));
  // The zero offset brings the coin back to its start before it flies off. With the default values
  // the flight lasts 0.8 + 0.3 = 1.1 s, plus any wait.
  steps.push_back(engine::JumpBy::create(flight.jumpSeconds, {0, 0}, flight.jumpHeight, 1));
  steps.push_back(engine::MoveTo::create(flight.endSeconds, flight.end));
  steps.push_back(engine::CallFuncN::create(std::move(landed)));
  coin->runAction(engine::Sequence::createWithList(steps));
  return coin;
}

const char* boosterRewardPicture(int kind) {
  switch (kind) {
    case 1: return "Reward_Booster_Hammer.png";
    case 2: return "Reward_Booster_RainbowBomb.png";
    case 3: return "Reward_Booster_Rearrange.png";
    // Null doubles as the test for a valid kind, here in launchBooster and in callers.
    default: return nullptr;
  }
}

engine::Node* launchBooster(engine::Node* layer, int z, const BoosterFlight& flight, Landed landed) {
  const char* name = boosterRewardPicture(flight.kind);
  if (!name || !layer) return nullptr;
  engine::Sprite* picture = engine::Sprite::create(name);
  // A missing picture still flies (unseen) and pays when it lands.
  if (!picture) picture = engine::Sprite::create();
  if (!picture) return nullptr;
  picture->setPosition(flight.start);
  layer->addChild(picture, z);
  const engine::Size size = picture->getContentSize();
  if (engine::Sprite* light = engine::Sprite::create("Light.png")) {
    light->setPosition(size.width / 2, size.height / 2);
    picture->addChild(light, -1);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, kLightTurn)));
  }
  picture->setScale(flight.startScale);
  // Kind 2 with count 3 gives tag 32, which splits back into 32 % 10 = 2 and 32 / 10 = 3.
  picture->setTag(boosterTag(flight.kind, flight.count));
  // Other counts fly without a number, but the tag still carries them to the landing.
  if (flight.count >= 1 && flight.count <= 3) {
    if (engine::Sprite* count = engine::Sprite::create(format64("Reward_Booster_%d.png", flight.count))) {
      count->setPosition(size.width / 2 + 40, size.height / 2 - 50);
      picture->addChild(count, 1);
    }
  }
  // Each Spawn scales and moves together, so the steps take 0.5 + 0.8 + 0.5 = 1.8 s by default.
  picture->runAction(
      engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(flight.growSeconds, 1),
                                                     engine::MoveTo::create(flight.growSeconds, flight.middle)),
                               engine::DelayTime::create(flight.middleWait),
                               engine::Spawn::create(engine::ScaleTo::create(flight.endSeconds, flight.endScale),
                                                     engine::MoveTo::create(flight.endSeconds, flight.end)),
                               engine::CallFuncN::create(std::move(landed))));
  return picture;
}

}  // namespace reward_flights
