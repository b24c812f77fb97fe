#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/media/widgets/ScrollView.h"

namespace engine {

class TableView;

// A row of a table view. The table places it (its bottom-left corner) and
// hands it back for reuse when it scrolls out of sight.
class TableViewCell : public Node {
 public:
  static TableViewCell* create() { return engine::create<TableViewCell>(); }
  // The row shown, or -1 while the cell waits for reuse.
  int getIdx() const { return idx_; }
  void setIdx(int idx) { idx_ = idx; }

 private:
  int idx_ = -1;
};

// Where a table's rows come from.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfCells(TableView* table) = 0;
  virtual Size cellSizeForIndex(TableView* table, int idx) = 0;
  // The cell for a row: a cell from TableView::dequeueCell() or a new one.
  virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
};

// Told what happens in a table. Every hook may be left as it is.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  // A touch of the table's own (not taken by a button in the cell) ended on the cell without a drag.
  virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

enum class VerticalFillOrder {
  TopDown,   // row 0 at the top of the container
  BottomUp,  // row 0 at the bottom
};

// A vertical list of rows in a scroll view. Only the rows that show through
// the view exist as cells in the container; the others wait in a reuse queue
// that the data source draws from. Nothing is built until reloadData().
class TableView : public ScrollView {
 public:
  static TableView* create(TableViewDataSource* source, Size viewSize) {
    return engine::create<TableView>(source, viewSize);
  }
  bool init(Size viewSize) override { return init(nullptr, viewSize); }
  bool init(TableViewDataSource* source, Size viewSize);

  void setDataSource(TableViewDataSource* source) { source_ = source; }
  TableViewDataSource* getDataSource() const { return source_; }
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getDelegate() const { return tableDelegate_; }
  // Lays the rows out again when it changes the order.
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  // Asks the data source for the number and sizes of the rows and for the
  // cells that show. The first load shows the container's top; later ones keep
  // the offset, brought inside the ends.
  void reloadData();
  // The cell showing the row, or null.
  TableViewCell* cellAtIndex(int idx) const;
  // A cell waiting for reuse, or null.
  TableViewCell* dequeueCell();
  // The rows that have a cell, in increasing order.
  std::vector<int> shownIndexes() const;
  int numberOfRows() const { return static_cast<int>(rowStarts_.size()); }

 protected:
  ~TableView() override;
  void onScrolled() override;
  void onTapped(Vec2 worldPoint) override;
  void onTouchFinished() override { layoutCells(); }

 private:
  using ScrollView::setDelegate;
  using ScrollView::setDirection;

  // The row's rectangle in the container.
  Rect rowRect(int idx) const;
  // Adds the cells of the rows that show, queues the others for reuse. The
  // cell holding the widget a drag began on stays until the touch ends: the
  // drag reaches the view through that widget, and only while it is shown.
  void layoutCells();
  bool holdsTouchSource(const TableViewCell* cell) const;
  void queueForReuse(TableViewCell* cell);

  TableViewDataSource* source_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
  std::vector<float> rowStarts_;   // distance of each row from the fill's first end
  std::vector<Size> rowSizes_;
  bool loaded_ = false;
  bool layingOut_ = false;
  std::vector<RefPtr<TableViewCell>> shown_;
  std::vector<RefPtr<TableViewCell>> reusable_;
};

}  // namespace engine
