#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/widgets/Button.h"
#include "engine/media/widgets/TableView.h"
#include "WidgetTestSupport.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using widgets_test::Backdrop;
using widgets_test::eventName;

constexpr int kButtonTag = 1;

// Rows of 100 points, each with a push button in its middle whose action tag is the row.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  int numberOfCells(TableView*) override { return count; }
  Size cellSizeForIndex(TableView*, int) override { return {480, 100}; }
  TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell) {
      ++reused;
    } else {
      cell = TableViewCell::create();
      Button* button = Button::create("Row_1.png", "Row_2.png");
      button->setPosition(240, 50);
      button->setTag(kButtonTag);
      button->addTouchEventListener([this](Node* sender, TouchPhase type) {
        events.push_back(std::to_string(static_cast<Widget*>(sender)->getActionTag()) + " " + eventName(type));
      });
      cell->addChild(button);
      ++built;
    }
    cell->getChildByTag<Button>(kButtonTag)->setActionTag(idx);
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
  void scrollViewScrolled(ScrollView*) override { ++scrolled; }

  int count = 20;
  int built = 0;
  int reused = 0;
  int scrolled = 0;
  std::vector<int> touched;
  std::vector<std::string> events;
};

class TableViewTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("Row_1.png", 60, 60);
    writePicture("Row_2.png", 60, 60);
    backdrop = Backdrop::create();
    scene()->addChild(backdrop);
    // A 480 x 350 window whose bottom edge is at y 100 of the screen.
    table = TableView::create(&rows, {480, 350});
    table->setPosition(0, 100);
    table->setDelegate(&rows);
    scene()->addChild(table);
  }

  // The screen y of a point at `y` in row `idx` of a top-down table.
  float screenY(int idx, float y) const {
    return 100 + table->getContentOffset().y + (rows.count - 1 - idx) * 100 + y;
  }

  Rows rows;
  Backdrop* backdrop = nullptr;
  TableView* table = nullptr;
};

TEST_F(TableViewTest, OnlyTheRowsThatShowHaveCellsAndScrolledOutCellsAreReused) {
  EXPECT_TRUE(table->shownIndexes().empty());  // nothing before the first load
  table->reloadData();
  EXPECT_EQ(table->getContainerSize(), Size(480, 2000));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1650));  // the top of the list shows first
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(rows.built, 4);

  table->setContentOffset({0, -1400});
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(rows.built, 4);
  EXPECT_EQ(rows.reused, 2);
  EXPECT_EQ(table->cellAtIndex(4)->getPosition(), Vec2(0, 1500));
  EXPECT_EQ(table->cellAtIndex(4)->getChildByTag<Button>(kButtonTag)->getActionTag(), 4);
  EXPECT_EQ(table->cellAtIndex(0), nullptr);

  // A reload keeps the offset (inside the new ends) and hands every cell back for reuse first.
  rows.count = 5;
  table->reloadData();
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -150));
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(rows.built, 4);

  // Bottom up, row 0 is at the container's bottom, below the window at this offset.
  table->setVerticalFillOrder(VerticalFillOrder::BottomUp);
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 100));
  table->setContentOffset({0, 0});
  EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));

  // Fewer rows than fit: the list stands at the window's top.
  rows.count = 2;
  table->reloadData();
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 150));
  EXPECT_EQ(table->minContainerOffset().y, table->maxContainerOffset().y);
}

TEST_F(TableViewTest, AnimatedOffsetsMoveEvenlyAndMayGoBeyondTheEnds) {
  table->reloadData();
  rows.scrolled = 0;
  table->setContentOffsetInDuration({0, 20}, 1);
  EXPECT_TRUE(table->isMoving());
  advance(0.5);
  EXPECT_NEAR(table->getContentOffset().y, -1650 + 1670 * 0.5f, 30);
  advance(0.6);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 20));
  EXPECT_FALSE(table->isMoving());
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{16, 17, 18, 19}));
  int scrolled = rows.scrolled;
  EXPECT_GT(scrolled, 30);
  advance(0.5);
  EXPECT_EQ(rows.scrolled, scrolled);

  // The short animated form, then a touch that stops a running animation.
  table->setContentOffset({0, -1000}, true);
  advance(0.2);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1000));
  table->setContentOffsetInDuration({0, -500}, 1);
  advance(0.25);
  touchDown(240, 300);
  frames(1);
  float held = table->getContentOffset().y;
  advance(1);
  EXPECT_EQ(table->getContentOffset().y, held);
  EXPECT_FALSE(table->isMoving());
}

TEST_F(TableViewTest, AFlingKeepsScrollingSlowsDownAndStops) {
  table->reloadData();
  // Drag the list up by 120 points over six frames, then let go.
  touchDown(240, 200);
  frames(1);
  for (int step = 1; step <= 6; ++step) {
    touchMove(240, 200 + 20 * step);
    frames(1);
  }
  EXPECT_TRUE(table->isDragging());
  float afterDrag = table->getContentOffset().y;
  EXPECT_EQ(afterDrag, -1650 + 120);
  touchUp(240, 320);
  frames(2);
  EXPECT_TRUE(table->isMoving());
  EXPECT_GT(table->getContentOffset().y, afterDrag);

  ASSERT_TRUE(advanceUntil(5, [&] { return !table->isMoving(); }));
  float rest = table->getContentOffset().y;
  EXPECT_GT(rest, afterDrag + 100);
  EXPECT_LE(rest, 0);
  int scrolled = rows.scrolled;
  advance(1);
  EXPECT_EQ(table->getContentOffset().y, rest);
  EXPECT_EQ(rows.scrolled, scrolled);

  // A fast fling toward the end stops on the end.
  touchDown(240, 200);
  frames(1);
  for (int step = 1; step <= 4; ++step) {
    touchMove(240, 200 + 150 * step);
    frames(1);
  }
  touchUp(240, 800);
  frames(1);
  ASSERT_TRUE(advanceUntil(5, [&] { return !table->isMoving(); }));
  EXPECT_EQ(table->getContentOffset().y, 0);

  // Holding the finger still before letting go leaves no fling.
  touchDown(240, 300);
  frames(1);
  touchMove(240, 200);
  frames(1);
  advance(0.5);
  touchUp(240, 200);
  frames(1);
  EXPECT_FALSE(table->isMoving());
}

TEST_F(TableViewTest, ButtonsInCellsWorkUntilADragTakesTheTouch) {
  table->reloadData();
  rows.events.clear();
  tap(240, screenY(1, 50));
  EXPECT_EQ(rows.events, (std::vector<std::string>{"1 began", "1 ended"}));
  EXPECT_TRUE(rows.touched.empty());  // the button had the touch

  // A small wobble stays a press.
  rows.events.clear();
  touchDown(240, screenY(2, 50));
  touchMove(243, screenY(2, 50) + 5);
  touchUp(243, screenY(2, 50) + 5);
  frames(1);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"2 began", "2 moved", "2 ended"}));
  EXPECT_EQ(table->getContentOffset().y, -1650);

  // Past the threshold the table scrolls and the button hears cancelled, then nothing more.
  rows.events.clear();
  float start = screenY(2, 50);
  touchDown(240, start);
  frames(1);
  touchMove(240, start + 4);
  frames(1);
  touchMove(240, start + 30);
  frames(1);
  touchMove(240, start + 60);
  frames(1);
  touchUp(240, start + 60);
  frames(1);
  EXPECT_EQ(rows.events, (std::vector<std::string>{"2 began", "2 moved", "2 cancelled"}));
  EXPECT_NEAR(table->getContentOffset().y, -1650 + 56, 0.01);
  EXPECT_EQ(backdrop->touches, 0);
}

TEST_F(TableViewTest, ALongDragFromAButtonKeepsScrollingAfterItsRowLeavesTheWindow) {
  table->reloadData();
  float start = screenY(0, 50);
  touchDown(240, start);
  frames(1);
  for (int step = 1; step <= 10; ++step) {
    touchMove(240, start + 30 * step);
    frames(1);
  }
  // Row 0 left the window after 150 points, yet its cell waits until the finger is lifted.
  EXPECT_NEAR(table->getContentOffset().y, -1650 + 300, 0.01);
  EXPECT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_EQ(table->shownIndexes().front(), 0);
  advance(0.5);  // hold still: no fling
  touchUp(240, start + 300);
  frames(1);
  EXPECT_EQ(table->cellAtIndex(0), nullptr);
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(rows.events, (std::vector<std::string>{"0 began", "0 cancelled"}));
}

TEST_F(TableViewTest, NothingOutsideTheWindowTakesTouchesAndTapsBesideButtonsTouchTheCell) {
  table->reloadData();
  // Row 3 reaches below the window's bottom edge (y 100): its lower part is clipped away.
  float clippedPart = screenY(3, 20);
  ASSERT_LT(clippedPart, 100);
  tap(240, clippedPart);
  EXPECT_EQ(backdrop->touches, 1);
  EXPECT_TRUE(rows.events.empty());

  tap(40, screenY(1, 50));  // beside the button
  EXPECT_EQ(rows.touched, std::vector<int>{1});
  EXPECT_EQ(backdrop->touches, 1);

  table->setTouchEnabled(false);
  tap(40, screenY(1, 50));
  EXPECT_EQ(backdrop->touches, 2);

  // What the rows draw shows only inside the window.
  testing_support::RecordingRenderer renderer;
  director().drawScene(renderer);
  EXPECT_TRUE(renderer.errors().empty());
  std::vector<const testing_support::DrawCall*> buttons = renderer.withTexture("Row_1.png");
  ASSERT_EQ(buttons.size(), 4u);  // rows 0 to 3
  const testing_support::DrawCall* clipped = buttons[3];
  EXPECT_TRUE(clipped->covers({240, clippedPart}));
  EXPECT_FALSE(clipped->showsAt({240, clippedPart}));
  EXPECT_TRUE(clipped->showsAt({240, 110}));
}

}  // namespace
