// A colour ball's lightning: one ray to every piece of its colour, each ray
// marks its piece, and when the rays have landed every marked piece is blasted.

#include <cmath>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/ShakeAction.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/PieceMarks.h"
#include "play/specials/ColourBallSteps.h"

namespace {

constexpr float kDegreesPerRadian = 57.29747f;
// A ray shorter than this is drawn as the short ray, scaled from its own length.
constexpr float kShortRayReach = 125;
constexpr float kShortRayLength = 124;
// Length of the long ray at scale 1: a target 512 points away gives a scale of 2.
constexpr float kLongRayLength = 256;
// Spaces the rays in shootRay and also sets the landing time in ShootLightType, so the two stay in
// step when it changes.
constexpr float kRayStep = 0.06f;
constexpr float kBlastStep = 0.02f;
// From this many blasts on, the turn end waits a little longer.
constexpr int kManyBlasts = 56;

// Clockwise degrees that turn a ray lying along +x towards way.
float rayRotation(engine::Vec2 way) {
  // A vertical way would divide by zero below; no way at all leaves the ray unturned.
  if (way.x == 0) return way.y > 0 ? -90.0f : (way.y < 0 ? 90.0f : 0.0f);
  // atan covers only the right half, so ways to the left get another 180. For (-100, 100) it gives
  // -45, then 135, and the result is -135: up and to the left, as the engine turns clockwise.
  float degrees = std::atan(way.y / way.x) * kDegreesPerRadian;
  if (way.x < 0) degrees += 180;
  return -degrees;
}

// The ray's tag is the ray base plus the piece's tag. It keeps shootRays from sending a second ray
// to the piece, and FlyToSameType subtracts the base to find the piece again.
void shootRay(BlastPlayingScene& scene, engine::Vec2 from, const engine::Node& piece, int order) {
  engine::Armature* ray = engine::Armature::create("SpecialRay");
  if (!ray) return;
  ray->setPosition(from);
  // Anchored at its left end, the ray turns and stretches about the ball.
  ray->setAnchorPoint({0, 0.5f});
  scene.addChild(ray, 1, BoardTag::ColourBallRay + piece.getTag());
  ray->getAnimation()->setMovementEventCallback(
      [&scene](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        scene.ArmatureRemoveItself(armature, type, movement);
      });
  const engine::Vec2 way = piece.getPosition() - from;
  ray->setRotation(rayRotation(way));
  const float length = colour_ball::distance(from, piece.getPosition());
  if (length < kShortRayReach) {
    // ColorBallShootLine reads this name to choose the movement: 0 for a short ray, 1 or 2 at
    // random for a long one.
    ray->setName("short");
    ray->setScaleX(length / kShortRayLength);
  } else {
    ray->setName("long");
    ray->setBlendMode(engine::BlendMode::Additive);
    ray->setScaleX(length / kLongRayLength);
  }
  // The ray of order 3 starts to play at 0.18 s and marks its piece at 0.48 s.
  ray->runAction(engine::Sequence::create(
      engine::DelayTime::create(kRayStep * static_cast<float>(order)),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorBallShootLine(node); }),
      engine::DelayTime::create(0.3f),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.FlyToSameType(node); })));
}

// The ball strikes its colour; the partner of a pair strikes every fruit colour.
bool struck(const ColourBallFields& balls, int code) {
  // Codes above 40 count by their last digit, so 43 is struck as colour 3. A ball colour of 0
  // matches nothing by itself.
  const int colour = code > 40 ? code % 10 : code;
  if (balls.colourBallColour != 0 && colour == balls.colourBallColour) return true;
  return balls.secondBallCell >= 0 && colour >= ElementCode::FruitFirst && colour <= ElementCode::FruitLast;
}

// A ray to every piece struck that has none yet; how many pieces were struck.
int shootRays(BlastPlayingScene& scene, engine::Vec2 from) {
  int count = 0;
  for (const auto& [serial, entry] : scene.board.fruitMap) {
    const engine::Sprite* piece = entry.sprite.get();
    // The map may hold entries without a sprite or with one that is no longer a direct child of
    // the scene; these get no ray.
    if (!struck(scene.colourBall, entry.data.code) || !piece || piece->getParent() != &scene) continue;
    // A piece that already has a ray takes no place in the count, so the new rays follow each
    // other without gaps.
    if (scene.getChildByTag(BoardTag::ColourBallRay + piece->getTag())) continue;
    shootRay(scene, from, *piece, count++);
  }
  return count;
}

}  // namespace

// A ball that is not the partner flies to it. The partner of balls that met as neighbours clears
// the board; any other ball sends its rays and arms LightBowType.
void BlastPlayingScene::ShootLightType(engine::Node* ball) {
  if (!ball) return;
  ball->setLocalZOrder(2);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(ball)) sprite->setBlendMode(engine::BlendMode::Additive);
  ColourBallFields& balls = colourBall;
  const int partner = colour_ball::partnerCell(balls);
  if (partner >= 0 && ball->getTag() != partner) {
    MusicPlayManager::instance().PlaySoundEffect("Music/lighting_fly.mp3");
    colour_ball::flyToPartner(*this, ball, 0.4f);
    return;
  }
  if (balls.secondBallCell >= colour_ball::NeighboursMet) {
    // Taking the offset off leaves the plain cell to pass on, and keeps the pair from clearing the
    // board a second time.
    balls.secondBallCell -= colour_ball::NeighboursMet;
    ColorBallBowAllScreen(dynamic_cast<engine::Sprite*>(ball), balls.secondBallCell);
    return;
  }
  balls.lightningSoundId = MusicPlayManager::instance().PlaySoundEffect("Music/lighting_run.mp3");
  if (auto* effect = ball->getChildByTag<engine::Armature>(PieceTag::Effect)) effect->getAnimation()->playByIndex(2);
  gravity.boardSettled = 1;
  // Leaves 0.16 s after the last mark: four rays mark their pieces by 0.48 s and land at 0.64.
  const float landing = 0.4f + kRayStep * static_cast<float>(shootRays(*this, ball->getPosition()));
  // A sweep already waiting keeps its time.
  if (!isScheduled("LightBowType")) armOnce("LightBowType", &BlastPlayingScene::LightBowType, landing);
  reconsiderPendingLoss(landing + 2);
}

void BlastPlayingScene::ColorBallShootLine(engine::Node* node) {
  auto* ray = dynamic_cast<engine::Armature*>(node);
  if (!ray) return;
  ray->getAnimation()->playByIndex(ray->getName() == "short" ? 0 : engine::rand() % 2 + 1);
}

void BlastPlayingScene::FlyToSameType(engine::Node* ray) {
  if (!ray || ray->getTag() < BoardTag::ColourBallRay) return;
  engine::Node* piece = getChildByTag(ray->getTag() - BoardTag::ColourBallRay);
  // A piece already shaking was marked by an earlier ray and gets no second mark or effect.
  if (!piece || piece->getActionByTag(ActionTag::SpecialIdle)) return;
  piece_marks::addCentred(piece, "InvisibleGrid.png", PieceTag::BallGrid, 1);
  if (engine::Armature* effect = engine::Armature::create("SpecialElement_Effect")) {
    const engine::Size size = piece->getContentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    piece->addChild(effect, 1, PieceTag::Effect);
    effect->getAnimation()->playByIndex(5);
  }
  // The endless shake carries the tag tested above, which is how a later ray knows the piece.
  if (ShakeAction* shake = ShakeAction::create(0.2f, 2)) {
    auto* jitter = engine::RepeatForever::create(shake);
    jitter->setTag(ActionTag::SpecialIdle);
    piece->runAction(jitter);
  }
}

// Blasts whatever carries the BallGrid mark, without looking at colours. Fruits recoloured by
// ColorChangeSameType carry it too, so they are struck even if no ray reached them.
void BlastPlayingScene::LightBowType(float) {
  ColourBallFields& balls = colourBall;
  if (balls.lightningSoundId != 0) MusicPlayManager::instance().StopSound(balls.lightningSoundId);
  balls.lightningSoundId = 0;
  MusicPlayManager::instance().PlaySoundEffect("Music/lighting_super.mp3");
  int blasted = 0;
  for (const auto& [serial, entry] : board.fruitMap) {
    engine::Sprite* piece = entry.sprite.get();
    engine::Node* mark = piece && piece->getParent() == this ? piece->getChildByTag(PieceTag::BallGrid) : nullptr;
    if (!mark) continue;
    // The blast runs as an action of the piece, so FruitCutedBow is not called while fruitMap is
    // being walked.
    piece->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBlastStep * static_cast<float>(blasted++)),
        engine::CallFuncN::create([this](engine::Node* node) { FruitCutedBow(node); })));
    // Without its mark the piece is not picked again by a later sweep.
    mark->removeFromParent();
  }
  // With 20 blasts the last is at 0.38 s, t is 0.8 and the drop starts at 1.0; with 60 they are
  // 1.18, 1.6 and 1.9. SetColorballOver thus comes before the drop, and both are armed even when
  // nothing was marked.
  const float t = 0.4f + kBlastStep * static_cast<float>(blasted);
  unschedule("SetStartDrop");
  armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, t + (blasted >= kManyBlasts ? 0.3f : 0.2f));
  armOnce("SetColorballOver", &BlastPlayingScene::SetColorballOver, t);
  const bool pair = balls.secondBallCell >= 0;
  level_effects::shakeLayer(*this, pair ? 0.4f : 0.25f, pair ? 8.0f : 4.0f);
}
