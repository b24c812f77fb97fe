/*
 * Builds the board's media nodes and answers questions about them. Armatures and particles are
 * both NamedMediaNode objects, told apart by a kind prefix in the node name, and the armature
 * functions just record the movement asked for. Labels and fill bars are real engine nodes.
 * Callers hold plain Node pointers, so a query on a null pointer or a node of another kind gets an
 * empty string, 0 or -1, and a play request on it does nothing.
 */
#include "play/board/BoardMedia.h"

#include <algorithm>

#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"

namespace board_media {

namespace {

// Until the skeletal-animation and particle nodes of the media layer are in,
// the board holds a named node that remembers the movement asked for, so the
// board is built and inspected the same way.
class NamedMediaNode : public engine::Node {
 public:
  bool init(std::string_view name, std::string_view kind) {
    name_ = std::string(name);
    // The node name becomes, for example, "armature:SpacePortal_Ani". asMedia tests this prefix,
    // so renaming the node would make the functions here stop recognising it.
    setName(std::string(kind) + ":" + name_);
    return true;
  }
  const std::string& mediaName() const { return name_; }
  int movement = -1;
  std::string movementName;
  MovementCompleted completed;

 private:
  std::string name_;
};

constexpr std::string_view kArmature = "armature";
constexpr std::string_view kParticle = "particle";
// Movements each stand-in offers; the fishbowl's state movements run 0..7.
constexpr int kStandInMovements = 8;

const NamedMediaNode* asMedia(const engine::Node* node, std::string_view kind) {
  auto* media = dynamic_cast<const NamedMediaNode*>(node);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  if (!media || media->getName().rfind(std::string(kind) + ":", 0) != 0) return nullptr;
  return media;
}
NamedMediaNode* asMedia(engine::Node* node, std::string_view kind) {
  // Casting const away is sound because the node came in as non-const.
  return const_cast<NamedMediaNode*>(asMedia(static_cast<const engine::Node*>(node), kind));
}

}  // namespace

engine::Node* createArmature(std::string_view name) { return engine::create<NamedMediaNode>(name, kArmature); }

void playMovement(engine::Node* armature, int index) {
  NamedMediaNode* media = asMedia(armature, kArmature);
  if (!media) return;
  // Indexes are held to 0 to 7, so 12 is stored as 7 and -3 as 0. The name is cleared below
  // because this movement was chosen by index.
  media->movement = std::clamp(index, 0, kStandInMovements - 1);
  media->movementName.clear();
}

void playMovement(engine::Node* armature, std::string_view movement) {
  NamedMediaNode* media = asMedia(armature, kArmature);
  if (!media) return;
  // The name is not looked up, so the index reads 0 whatever movement was named;
  // currentMovementName tells them apart.
  media->movement = 0;
  media->movementName = std::string(movement);
}

void onMovementCompleted(engine::Node* armature, MovementCompleted callback) {
  // A later callback replaces the earlier one, as the node holds just one.
  if (NamedMediaNode* media = asMedia(armature, kArmature)) media->completed = std::move(callback);
}

int movementCount(const engine::Node* armature) { return asMedia(armature, kArmature) ? kStandInMovements : 0; }

int currentMovementIndex(const engine::Node* armature) {
  const NamedMediaNode* media = asMedia(armature, kArmature);
  // The value -1 can mean either that no movement was asked for or that the node is not an
  // armature.
  return media ? media->movement : -1;
}

std::string currentMovementName(const engine::Node* armature) {
  const NamedMediaNode* media = asMedia(armature, kArmature);
  return media ? media->movementName : std::string();
}

std::string armatureName(const engine::Node* armature) {
  const NamedMediaNode* media = asMedia(armature, kArmature);
  return media ? media->mediaName() : std::string();
}

// Nothing needs registering, since a NamedMediaNode is made from its name alone.
void registerArmatureFiles(std::string_view, std::string_view, std::string_view) {}

engine::Node* createParticle(std::string_view plist) { return engine::create<NamedMediaNode>(plist, kParticle); }

std::string particleFile(const engine::Node* particle) {
  const NamedMediaNode* media = asMedia(particle, kParticle);
  return media ? media->mediaName() : std::string();
}

engine::Node* createBitmapLabel(std::string_view fntFile, std::string_view text) {
  return engine::Label::createWithBMFont(fntFile, text);
}

std::string labelText(const engine::Node* label) {
  auto* text = dynamic_cast<const engine::Label*>(label);
  return text ? text->getString() : std::string();
}

engine::Node* createBottomFillBar(std::string_view picture) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
  if (!bar) return nullptr;
  bar->setType(engine::ProgressType::Bar);
  bar->setMidpoint({0, 0});
  // Changing only along y from a midpoint at the bottom makes the bar grow upward at full width.
  bar->setBarChangeRate({0, 1});
  bar->setReverseDirection(false);
  bar->setPercentage(0);
  return bar;
}

}  // namespace board_media
