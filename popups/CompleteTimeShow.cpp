/*
 * Draws the score and coin balance from values copied out of GlobalData when the panel is built,
 * after which only the balance can be read again, through SetCoinNewNum.
 */
#include "popups/CompleteTimeShow.h"

#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/media/Label.h"
#include "engine/media/widgets/Button.h"

namespace {

// The parent keeps the picture; the returned pointer lets the caller adjust the scale, and is null
// when nothing was added.
engine::ImageView* addPicture(engine::Node* parent, const char* picture, engine::Vec2 at) {
  engine::ImageView* view = engine::ImageView::create(picture);
  if (!view) return nullptr;
  view->setPosition(at);
  parent->addChild(view);
  return view;
}

}  // namespace

bool CompleteTimeShow::init() {
  if (!engine::Layer::init()) return false;
  const GlobalData& data = GlobalData::instance();
  levelScore = data.GetLevelScore();
  levelIndex = data.GetCurrentLevel();
  coinBalance = data.getTotalCoin();

  engine::Layer* inner = engine::Layer::create();
  // Only a missing base or inner layer fails the panel; a missing picture or font just leaves its
  // part out.
  if (!inner) return false;
  addChild(inner);
  if (engine::ImageView* ribbon = addPicture(inner, "Win_Silk.png", {240, 380})) ribbon->setScale(0.85f, 0.7f);
  scoreLabel = engine::Label::createWithBMFont("Win_Font_Score.fnt", format64("%d", levelScore));
  if (scoreLabel) {
    scoreLabel->setPosition(240, 390);
    scoreLabel->setScale(0.6f);
    inner->addChild(scoreLabel);
  }
  if (engine::ImageView* coin = addPicture(inner, "Select_TotalCoins2.png", {240, 345})) coin->setScale(0.9f);
  coinLabel = engine::Label::createWithBMFont("Select_Font_StarTotal.fnt", format64("%d", coinBalance));
  if (coinLabel) {
    coinLabel->setPosition(260, 350);
    inner->addChild(coinLabel);
  }
  return true;
}

// The stored balance is updated even without a label, so getCoinBalance still agrees with the last
// refresh.
void CompleteTimeShow::SetCoinNewNum() {
  coinBalance = GlobalData::instance().getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coinBalance));
}
