/*
 * Builds the pictures that mark a piece as children centred on it. addCentred creates, places and
 * attaches the child; addLineMark builds on it and adds the lift and the pulse, while glowPicture
 * only works out a file name.
 */
#include "play/board/PieceMarks.h"

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"

namespace piece_marks {

engine::Sprite* addCentred(engine::Node* parent, std::string_view picture, int tag, int z) {
  if (!parent) return nullptr;
  engine::Sprite* child = engine::Sprite::create(picture);
  if (!child) return nullptr;
  const engine::Size size = parent->getContentSize();
  child->setPosition(size.width / 2, size.height / 2);
  parent->addChild(child, z, tag);
  return child;
}

engine::Sprite* addLineMark(engine::Node* piece, bool vertical, float lift) {
  engine::Sprite* mark = addCentred(piece, vertical ? "QX_GameEffect_Vertical.png" : "QX_GameEffect_Horizontal.png",
                                    vertical ? PieceTag::VerticalLine : PieceTag::HorizontalLine, -1);
  if (!mark) return nullptr;
  mark->setPositionY(mark->getPositionY() + lift);
  mark->setScale(0.8f);
  // Grows to full size in one second and shrinks to 0.8 in the next, so each round ends at the
  // starting scale and the loop shows no jump.
  mark->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(1, 1), engine::ScaleTo::create(1, 0.8f))));
  return mark;
}

std::string glowPicture(int code, bool bombMarked) {
  return bombMarked ? std::string("HLight_Bomb.png") : pictureName("HLight%d.png", code);
}

}  // namespace piece_marks
