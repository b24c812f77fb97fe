#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The animated and drawn parts of board pieces, made in one place so that the
// board's code speaks of skeletal animations, particle systems, bitmap labels
// and bar indicators without caring how the media layer builds them.
namespace board_media {

// Called when a movement of a skeletal animation completes, with its name.
using MovementCompleted = std::function<void(engine::Node* armature, const std::string& movement)>;

// A skeletal animation by name, not yet playing; null when it cannot be made.
engine::Node* createArmature(std::string_view name);
// Plays a movement with the file's own blend time and loop setting; an index
// outside the movements the file offers plays the nearest one.
void playMovement(engine::Node* armature, int index);
void playMovement(engine::Node* armature, std::string_view movement);
void onMovementCompleted(engine::Node* armature, MovementCompleted callback);
// The number of movements the animation offers (0 for a null armature).
int movementCount(const engine::Node* armature);
// The movement playing or last completed, -1 for none.
int currentMovementIndex(const engine::Node* armature);
std::string currentMovementName(const engine::Node* armature);
// The animation's name as created.
std::string armatureName(const engine::Node* armature);
// Registers an animation's exported files ahead of use.
void registerArmatureFiles(std::string_view image, std::string_view plist, std::string_view exportJson);

// A particle system from its property list; null when it cannot be made.
engine::Node* createParticle(std::string_view plist);
std::string particleFile(const engine::Node* particle);

// A label in a bitmap font; null when the font cannot be read.
engine::Node* createBitmapLabel(std::string_view fntFile, std::string_view text);
std::string labelText(const engine::Node* label);

// A bar indicator over a picture, filling from the bottom (midpoint (0, 0),
// change rate (0, 1), not reversed) and starting at 0 %; null when the picture is missing.
engine::Node* createBottomFillBar(std::string_view picture);

}  // namespace board_media
