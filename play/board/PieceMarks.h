#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Pictures that sit on a piece: centred children, the line clearer's marks and
// the highlight of a special piece.
namespace piece_marks {

// A picture centred on parent (null parent or missing picture: null).
engine::Sprite* addCentred(engine::Node* parent, std::string_view picture, int tag, int z);
// A line clearer's pulsing mark (PieceTag::HorizontalLine or VerticalLine),
// raised from the centre by lift points.
engine::Sprite* addLineMark(engine::Node* piece, bool vertical, float lift = 0);
// The highlight of a special fruit of colour code: the bomb's own with a bomb mark.
std::string glowPicture(int code, bool bombMarked);

}  // namespace piece_marks
