/*
 * Turns an amount into a row of flying coins and runs the sound that goes with them. start
 * launches the coins and the repeating sound, and the layer that receives the landings has to call
 * stopSound, as nothing here ends the sound by itself.
 */
#include "meta/CoinFlyIn.h"

#include "app/MusicPlayManager.h"
#include "engine/core/Random.h"
#include "meta/flyins/RewardFlights.h"

namespace {

// One key for each layer's sound timer, so stopSound silences overlapping fly-ins on that layer
// together.
constexpr const char* kSoundTimer = "CoinSoundCall";
constexpr float kSoundInterval = 0.3f;
constexpr int kCoinZ = 3;

void CoinSoundCall(float) { MusicPlayManager::instance().PlaySoundEffect("Music/GetCoin.mp3"); }

}  // namespace

float CoinFlyIn::scaleFor(int value) const {
  // The limits are exclusive: a value equal to smallBelow is already medium. smallBelow should not
  // exceed mediumBelow.
  if (value < smallBelow) return smallScale;
  return value < mediumBelow ? mediumScale : largeScale;
}

int CoinFlyIn::start(engine::Node* layer, int value, int total, int grant,
                     const std::function<void(engine::Node*)>& landed) const {
  if (!layer || value < 1) return 0;
  const int coins = total / value;
  int started = 0;
  for (int i = 0; i < coins; ++i) {
    reward_flights::CoinFlight flight;
    flight.value = value;
    flight.scale = scaleFor(value);
    // Starts at x 200, 220, 240, 260 or 280.
    flight.start = {static_cast<float>(200 + 20 * (engine::rand() % 5)), 360};
    // jumpVariants must be at least 1, as it is the divisor.
    const int k = engine::rand() % jumpVariants;
    flight.wait = coinInterval * static_cast<float>(i);
    flight.jumpHeight = jumpHeight + jumpHeightStep * static_cast<float>(k);
    flight.jumpSeconds = jumpSeconds + jumpSecondsStep * static_cast<float>(k);
    flight.end = counter;
    flight.endSeconds = flySeconds;
    engine::Node* coin = reward_flights::launchCoin(layer, kCoinZ, flight, landed);
    // Coins that could not be launched are not counted, so the result matches the landings to
    // expect.
    if (!coin) continue;
    coin->setUserData(grant);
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
