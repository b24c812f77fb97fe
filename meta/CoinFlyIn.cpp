#include "meta/CoinFlyIn.h"

#include <vector>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/armature/Armature.h"

namespace {

constexpr const char* kSoundTimer = "CoinSoundCall";
constexpr float kSoundInterval = 0.3f;
constexpr int kCoinZ = 3;

void CoinSoundCall(float) { MusicPlayManager::instance().PlaySoundEffect("Music/GetCoin.mp3"); }

}  // namespace

float CoinFlyIn::scaleFor(int value) const {
  if (value < smallBelow) return smallScale;
  return value < mediumBelow ? mediumScale : largeScale;
}

int CoinFlyIn::start(engine::Node* layer, int value, int total, int grant,
                     const std::function<void(engine::Node*)>& landed) const {
  if (!layer || value < 1) return 0;
  const int coins = total / value;
  int started = 0;
  for (int i = 0; i < coins; ++i) {
    const int r = engine::rand();
    engine::Armature* armature = engine::Armature::create("CoinGetAni");
    // Without the animation the coin still flies, unseen, so that it is paid.
    engine::Node* coin = armature ? armature : engine::Node::create();
    if (!coin) continue;
    coin->setPosition(static_cast<float>(200 + 20 * (r % 5)), 360);
    coin->setScale(scaleFor(value));
    coin->setUserData(grant);
    layer->addChild(coin, kCoinZ, value);
    if (armature) armature->getAnimation()->playByIndex(0);

    const int k = engine::rand() % jumpVariants;
    std::vector<engine::FiniteTimeAction*> steps;
    if (i > 0) steps.push_back(engine::DelayTime::create(coinInterval * static_cast<float>(i)));
    steps.push_back(engine::JumpBy::create(jumpSeconds + jumpSecondsStep * static_cast<float>(k), {0, 0},
                                           jumpHeight + jumpHeightStep * static_cast<float>(k), 1));
    steps.push_back(engine::MoveTo::create(flySeconds, counter));
    steps.push_back(engine::CallFuncN::create(landed));
    coin->runAction(engine::Sequence::createWithList(std::move(steps)));
    ++started;
  }
  if (started > 0) {
    CoinSoundCall(0);
    layer->schedule(kSoundTimer, CoinSoundCall, kSoundInterval);
  }
  return started;
}

void CoinFlyIn::stopSound(engine::Node* layer) {
  if (layer) layer->unschedule(kSoundTimer);
}
