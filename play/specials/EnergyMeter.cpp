#include "play/BlastPlayingScene.h"

// The energy meter fills with the sparks of energy fruits and releases fire-flies.
// Until it is built, a spark that reaches the meter just goes.
void BlastPlayingScene::LightRemoveItself(engine::Node* spark) { RemoveItself(spark); }
void BlastPlayingScene::ActionZhuFireFly(float) {}
void BlastPlayingScene::RocketFireFly(float) {}
void BlastPlayingScene::RocketFireFlyDot(engine::Node*) {}
void BlastPlayingScene::RocketFireFlyDotAgain(engine::Node*) {}
