#pragma once

// Tags of the level layer's children that the scene and its popups look up.
namespace scene_tags {

inline constexpr int LevelLayer = 1;    // the level layer inside its scene
inline constexpr int Background = 99;
// The popup the level has open (gift, target introduction, pause, continue
// offer); the result popup carries it on the running scene instead.
inline constexpr int LevelPopup = 102;
// A piece flying to a cell to become a horizontal line piece, a vertical line
// piece or a colour ball: the base plus the cell.
inline constexpr int HorizontalFlyDot = 1100;
inline constexpr int VerticalFlyDot = 1200;
inline constexpr int ColourBallFlyDot = 1300;

}  // namespace scene_tags
