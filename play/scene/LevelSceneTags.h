#pragma once

// Tags of the level layer's children that the scene and its popups look up;
// the board's own tags are in play/board/BoardTags.h.
namespace scene_tags {

inline constexpr int LevelLayer = 1;    // the level layer inside its scene
inline constexpr int Background = 99;
// The popup the level has open (gift, target introduction, pause, continue
// offer); the result popup carries it on the running scene instead.
inline constexpr int LevelPopup = 102;

}  // namespace scene_tags
