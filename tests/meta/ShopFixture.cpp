/*
 * Opens the coin store over a probe and finds, scrolls and presses its parts for the store's
 * tests. openStore() must come first, as the other helpers read the store it keeps; openTable()
 * has to precede showRow() and tableButton(). Rewards are followed through the store's own
 * in-flight state and through its tagged children.
 */
#include "ShopFixture.h"

#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"

namespace meta_testing {

// The balance is set before the store opens, so the coin label shows it from the start. The wait
// applies only to a store that was created; otherwise null is returned.
ShopLayerTable* ShopFixture::openStore(int windowType, int coins) {
  setBalance(coins);
  opener = addOpener();
  shop = openOn<ShopLayerTable>(opener, windowType);
  if (shop) advance(0.55);
  return shop.get();
}

engine::Button* ShopFixture::pageButton(int tag) const {
  // The button layer hangs on the title board while the first page is up and goes with it, so
  // after the table has opened this gives null.
  engine::Node* layer = shop->getTitleBoard()->getChildByTag(ShopLayerTable::ButtonLayerTag);
  if (!layer) return nullptr;
  for (engine::Node* child : layer->getChildren())
    if (auto* button = dynamic_cast<engine::Button*>(child); button && button->getActionTag() == tag) return button;
  return nullptr;
}

engine::Button* ShopFixture::tableButton(int row) const {
  engine::Node* cell = shop->getTableCell();
  // In the table the layer of the same tag sits inside the cell, and either may be absent.
  engine::Node* layer = cell ? cell->getChildByTag(ShopLayerTable::ButtonLayerTag) : nullptr;
  if (!layer) return nullptr;
  for (engine::Node* child : layer->getChildren())
    if (auto* button = dynamic_cast<engine::Button*>(child); button && button->getActionTag() == row) return button;
  return nullptr;
}

void ShopFixture::openTable() { tapNode(pageButton(ShopLayerTable::PageMoreTag)); }

void ShopFixture::showRow(int row) {
  engine::TableView* table = shop->getProductTable();
  // Rows 1..4 show at the table's first load; the others once it is scrolled to its bottom.
  table->setContentOffset(row <= 4 ? table->minContainerOffset() : table->maxContainerOffset());
  frames(1);
}

void ShopFixture::tapClose() {
  const engine::Node* title = shop->getTitleBoard();
  // The close button is pressed by position, 40 below the top edge of the title board, so the
  // point follows the board's height.
  tapAt(worldOf(title, {435, title->getContentSize().height - 40}));
}

bool ShopFixture::untilRewardsLanded(double seconds) {
  return advanceUntil(seconds, [this] { return !shop->rewardsInFlight(); });
}

int ShopFixture::flyingCoins(int value) const {
  int coins = 0;
  // The tag alone could belong to another child, so user data above zero is required too. Each
  // match adds one.
  for (engine::Node* child : shop->getChildren()) coins += child->getTag() == value && child->getUserData() > 0;
  return coins;
}

}  // namespace meta_testing
