/*
 * Stacks the rows by size in reloadData, then keeps cells matched to the strip of the container
 * that shows. Each reported scroll reaches layoutCells through onScrolled, which queues cells that
 * left the strip and asks the data source for missing ones. Cells move between shown_ and
 * reusable_, and the source takes queued ones back through dequeueCell.
 */
#include "engine/media/widgets/TableView.h"

#include <algorithm>

namespace engine {

bool TableView::init(TableViewDataSource* source, Size viewSize) {
  if (!ScrollView::init(viewSize)) return false;
  ScrollView::setDirection(Direction::Vertical);
  source_ = source;
  return true;
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
  tableDelegate_ = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  if (loaded_) reloadData();
}

// Does not check the index, which must be a loaded row. With heights 40, 60 and 50, row 1 starts
// at 40: y is 150 - 40 - 60 = 50 from the top down, and 40 from the bottom up.
Rect TableView::rowRect(int idx) const {
  float start = rowStarts_[idx];
  Size size = rowSizes_[idx];
  float y = fillOrder_ == VerticalFillOrder::TopDown ? getContainerSize().height - start - size.height : start;
  return {0, y, size.width, size.height};
}

void TableView::reloadData() {
  // Walking a copy keeps the loop valid should the removal of a cell lead to a change of shown_.
  for (const RefPtr<TableViewCell>& cell : std::vector<RefPtr<TableViewCell>>(shown_)) queueForReuse(cell.get());
  shown_.clear();

  int count = source_ ? std::max(0, source_->numberOfCells(this)) : 0;
  rowStarts_.assign(count, 0);
  rowSizes_.assign(count, Size());
  float height = 0;
  for (int idx = 0; idx < count; ++idx) {
    Size size = source_->cellSizeForIndex(this, idx);
    size.height = std::max(0.0f, size.height);
    rowStarts_[idx] = height;
    rowSizes_[idx] = size;
    height += size.height;
  }
  setContainerSize({getViewSize().width, height});

  Vec2 offset = getContentOffset();
  if (!loaded_)
    offset.y = minContainerOffset().y;  // the first row of a top-down table shows first
  else
    offset.y = std::clamp(offset.y, minContainerOffset().y, maxContainerOffset().y);
  loaded_ = true;
  // Set directly, with onScrolled called whatever the offset: moveContainer would skip an
  // unchanged offset and leave the new rows without cells.
  getContainer()->setPosition(offset);
  onScrolled();
}

void TableView::onScrolled() {
  layoutCells();
  ScrollView::onScrolled();
}

void TableView::queueForReuse(TableViewCell* cell) {
  // Keeps the cell alive while its parent lets go of it.
  RefPtr<TableViewCell> keep(cell);
  if (cell->getParent()) cell->removeFromParentAndCleanup(true);
  cell->setIdx(-1);
  // A cell queued twice could be handed out for two rows.
  if (std::find(reusable_.begin(), reusable_.end(), keep) == reusable_.end()) reusable_.push_back(keep);
}

void TableView::layoutCells() {
  // The data source may scroll or reload from inside tableCellAtIndex.
  if (layingOut_ || !loaded_) return;
  layingOut_ = true;
  RefPtr<Node> keepAlive(this);
  // With the container at -50 in a view 100 high, the strip from 50 to 150 shows. A row that only
  // touches an edge of it does not count.
  float bottom = -getContentOffset().y;
  float top = bottom + getViewSize().height;
  auto shows = [&](int idx) {
    Rect rect = rowRect(idx);
    return rect.size.height > 0 && rect.maxY() > bottom && rect.minY() < top;
  };

  std::vector<RefPtr<TableViewCell>> kept;
  for (const RefPtr<TableViewCell>& cell : shown_) {
    int idx = cell->getIdx();
    // The index is checked before shows() reads the row arrays, which may have become shorter.
    bool wanted = idx >= 0 && idx < numberOfRows() && (shows(idx) || holdsTouchSource(cell.get()));
    if (wanted && cell->getParent() == getContainer())
      kept.push_back(cell);
    else
      queueForReuse(cell.get());
  }
  shown_ = std::move(kept);

  // The row count and the source are read again on each turn, since the call below may change
  // both.
  for (int idx = 0; idx < numberOfRows() && source_; ++idx) {
    if (!shows(idx) || cellAtIndex(idx)) continue;
    RefPtr<TableViewCell> cell = source_->tableCellAtIndex(this, idx);
    // The row stays empty and is asked for again at the next layout.
    if (!cell) continue;
    // A source may hand back a cell it keeps itself, queued or even showing another row.
    std::erase(reusable_, cell);
    std::erase(shown_, cell);
    cell->setIdx(idx);
    cell->setPosition(rowRect(idx).origin);
    if (cell->getParent() != getContainer()) {
      if (cell->getParent()) cell->removeFromParentAndCleanup(false);
      addChild(cell.get());
    }
    shown_.push_back(cell);
  }
  // New cells were appended at the end; shownIndexes relies on row order.
  std::sort(shown_.begin(), shown_.end(), [](const auto& a, const auto& b) { return a->getIdx() < b->getIdx(); });
  layingOut_ = false;
}

bool TableView::holdsTouchSource(const TableViewCell* cell) const {
  for (const Node* node = touchSource(); node; node = node->getParent())
    if (node == cell) return true;
  return false;
}

TableViewCell* TableView::cellAtIndex(int idx) const {
  for (const RefPtr<TableViewCell>& cell : shown_)
    if (cell->getIdx() == idx) return cell.get();
  return nullptr;
}

TableViewCell* TableView::dequeueCell() {
  if (reusable_.empty()) return nullptr;
  TableViewCell* cell = reusable_.front().get();
  // The queue's reference goes to the release pool, as a new cell's would.
  cell->retain();
  cell->autorelease();
  // Comes after the retain, because the queue may hold the last reference.
  reusable_.erase(reusable_.begin());
  return cell;
}

std::vector<int> TableView::shownIndexes() const {
  std::vector<int> indexes;
  for (const RefPtr<TableViewCell>& cell : shown_) indexes.push_back(cell->getIdx());
  return indexes;
}

void TableView::onTapped(Vec2 worldPoint) {
  if (!tableDelegate_) return;
  // Row rectangles are in the container's space, so the scroll offset is already accounted for.
  Vec2 local = getContainer()->convertToNodeSpace(worldPoint);
  for (const RefPtr<TableViewCell>& cell : shown_)
    if (rowRect(cell->getIdx()).containsPoint(local)) {
      RefPtr<Node> keepAlive(this);
      tableDelegate_->tableCellTouched(this, cell.get());
      // Leaves the loop at once, as the delegate may have changed shown_.
      return;
    }
}

}  // namespace engine
