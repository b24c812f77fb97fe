/*
 * Lays out the offer buttons of both store pages and turns a finished press into a product number.
 * Each page has its own touch callback, and both end in pressed, which stores the number in
 * currentProduct and lets SetNewCoinNum grant it. Opening the table drops pageBoard and refills
 * videoButton, and tableCell then takes over as the holder of the first-purchase marks.
 */
#include "app/GlobalData.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "meta/ShopLayerTable.h"
#include "meta/ShopProducts.h"
#include "popups/PopupParts.h"

// The store's two pages: the first page of six offers under the title, and
// the table of all thirteen that replaces it for good after the more button.

namespace {

struct PageButton {
  const char* normal;
  const char* pressed;
  const char* disabled;
  engine::Vec2 position;
  int product;  // what the button grants; the video and more buttons grant through their own steps
};

// Entry i gets action tag i + 1, and chooseCallback looks up the entry by that tag, so the order
// here must agree with PageVideoTag and PageMoreTag. A button with action tag 4, for example,
// reads entry 3 and grants product 8.
constexpr PageButton kFirstPage[] = {
    {"CoinShop_Btn7_0.png", "CoinShop_Btn7_1.png", "CoinShop_Btn7_0.png", {380, -120}, 1},
    {"CoinShop_Btn8_0.png", "CoinShop_Btn8_1.png", "CoinShop_Btn8_0.png", {380, -290}, 2},
    {"CoinShop_Btn1_0.png", "CoinShop_Btn1_1.png", "CoinShop_Btn1_2.png", {380, -380}, 0},
    {"CoinShop_Btn2_0.png", "CoinShop_Btn2_1.png", "CoinShop_Btn2_0.png", {380, -450}, 8},
    {"CoinShop_Btn3_0.png", "CoinShop_Btn3_1.png", "CoinShop_Btn3_0.png", {380, -520}, 9},
    {"Shop_More_Btn_0.png", "Shop_More_Btn_1.png", "Shop_More_Btn_0.png", {240, -590}, -1},
};

// Row r of the table (action tag r) grants product r; row 7 is the video.
struct TableRow {
  int picture;  // "CoinShop_Btn%d_0.png" and "_1.png"
  float y;
};
// Row r is stored at index r - 1. The picture number is not the product number: the first entry
// shows picture 7 but grants product 1.
constexpr TableRow kTableRows[] = {{7, 1420}, {8, 1260}, {9, 1090}, {10, 920}, {11, 750}, {13, 570}, {1, 485},
                                   {2, 415},  {3, 340},  {4, 265},  {5, 195},  {6, 125},  {12, 45}};

constexpr float kTableWidth = 480;
constexpr float kTableHeight = 734;
// The single cell is more than twice as high as the 734 view, so the player scrolls inside it. The
// y values of the rows count up from its bottom edge.
constexpr float kCellHeight = 1555;
constexpr float kButtonX = 380;

}  // namespace

// Needs pageBoard to exist already, because its height is read first and the marks are hung on it.
void ShopLayerTable::FirstAddButtonGame(engine::Node* layer) {
  const float pageHeight = pageBoard->getContentSize().height;
  for (int i = 0; i < 6; ++i) {
    const PageButton& row = kFirstPage[i];
    engine::Button* button = engine::Button::create(row.normal, row.pressed, row.disabled);
    // Tags come from i and not from the number of buttons made, so a skipped button does not shift
    // the products of the others.
    if (!button) continue;
    button->setPosition(row.position);
    button->setActionTag(i + 1);
    button->addTouchEventListener(
        [this](engine::Node* sender, engine::TouchPhase type) { chooseCallback(sender, type); });
    layer->addChild(button);
    if (i + 1 == PageVideoTag) videoButton = button;
    const int product = row.product;
    // Only coin packs carry a mark. On this page those are products 8 and 9, with flags 1 and 2.
    if (product >= ShopProducts::FirstPack && GlobalData::instance().GetFirstGouMai(ShopProducts::firstPurchaseFlag(product)) == 0) {
      if (engine::Sprite* mark = engine::Sprite::create("Double_First_Purchase.png")) {
        const float width = mark->getContentSize().width;
        mark->setPosition(row.position.x - width + 40, row.position.y + pageHeight + 10);
        // The flag is also the mark's tag, by which SetNewCoinNum finds and removes it once the
        // doubled purchase is granted.
        pageBoard->addChild(mark, 2, ShopProducts::firstPurchaseFlag(product));
      }
    }
  }
  addPopupSprite(layer, "CoinShop_HotSale.png", {420, -60}, 2);
}

void ShopLayerTable::chooseCallback(engine::Node* sender, engine::TouchPhase type) {
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (type != engine::TouchPhase::Ended || !button) return;
  const int tag = button->getActionTag();
  // Keeps the index tag - 1 inside the six entries of kFirstPage.
  if (tag < 1 || tag > 6) return;
  // The more button must be handled before the lookup below, since its entry holds -1 and names no
  // product.
  if (tag == PageMoreTag) {
    if (!boosterBar) openTable();
    return;
  }
  pressed(kFirstPage[tag - 1].product, tag == PageVideoTag);
}

void ShopLayerTable::ChooseType2Callback(engine::Node* sender, engine::TouchPhase type) {
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (type != engine::TouchPhase::Ended || !button) return;
  const int row = button->getActionTag();
  if (row < 1 || row > 13) return;
  // Here the tag is the product number itself, so no table lookup is needed.
  pressed(row, row == TableVideoRow);
}

void ShopLayerTable::pressed(int product, bool isVideo) {
  // While a bundle's boosters fly into the bar every press waits.
  if (boosterBar) return;
  if (isVideo) {
    // Product 0 is the video. It is only noted here; SetNewCoinNum is not called directly as it is
    // for the other products.
    currentProduct = 0;
    VideoWatchCallBack();
    return;
  }
  currentProduct = product;
  SetNewCoinNum(0);
}

void ShopLayerTable::openTable() {
  PlatformBridge::GoogleRemoveBanner();
  if (videoButton) {
    videoButton->removeFromParent();
    // Must be cleared before the table is built, because tableCellAtIndex stores the new video
    // button in the same field.
    videoButton = nullptr;
  }
  productTable = engine::TableView::create(this, {kTableWidth, kTableHeight});
  if (productTable) {
    productTable->setDelegate(this);
    productTable->setPosition(0, -720);
    titleBoard->addChild(productTable, -1);
    productTable->reloadData();
  }
  if (pageBoard) {
    pageBoard->removeFromParent();
    // A null pageBoard also tells SetNewCoinNum that the marks are now on tableCell.
    pageBoard = nullptr;
  }
  // The table's button layer has the same tag, but it is a child of the cell and not of
  // titleBoard, so it stays.
  titleBoard->removeChildByTag(ButtonLayerTag);
}

int ShopLayerTable::numberOfCells(engine::TableView*) { return 1; }

engine::Size ShopLayerTable::cellSizeForIndex(engine::TableView*, int) { return {kTableWidth, kCellHeight}; }

engine::TableViewCell* ShopLayerTable::tableCellAtIndex(engine::TableView* table, int) {
  // A reused cell already has its buttons, listeners and marks, so it goes back unchanged.
  if (engine::TableViewCell* reused = table ? table->dequeueCell() : nullptr) return reused;
  engine::TableViewCell* cell = engine::TableViewCell::create();
  if (!cell) return nullptr;
  tableCell = cell;
  if (engine::Sprite* background = engine::Sprite::create("CoinShop_Board_3.png")) {
    const engine::Size size = background->getContentSize();
    background->setPosition(size.width / 2, size.height / 2);
    cell->addChild(background);
  }
  engine::Layer* buttons = engine::Layer::create();
  if (!buttons) return cell;
  cell->addChild(buttons, 1, ButtonLayerTag);

  for (int r = 1; r <= 13; ++r) {
    const TableRow& row = kTableRows[r - 1];
    const Text64 normal = format64("CoinShop_Btn%d_0.png", row.picture);
    const Text64 pressed = format64("CoinShop_Btn%d_1.png", row.picture);
    engine::Button* button =
        engine::Button::create(normal, pressed, r == TableVideoRow ? "CoinShop_Btn1_2.png" : normal.c_str());
    if (!button) continue;
    button->setPosition(kButtonX, row.y);
    button->setActionTag(r);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [this](engine::Node* sender, engine::TouchPhase type) { ChooseType2Callback(sender, type); });
    buttons->addChild(button);
    if (r == TableVideoRow) {
      videoButton = button;
      CheckTheWatchButton(0);
    }
    // Rows 8 to 13 are the coin packs, with flags 1 to 6. The mark goes on the cell and not on the
    // button layer, because SetNewCoinNum removes it through tableCell.
    if (r > TableVideoRow && GlobalData::instance().GetFirstGouMai(ShopProducts::firstPurchaseFlag(r)) == 0) {
      if (engine::Sprite* mark = engine::Sprite::create("Double_First_Purchase.png")) {
        mark->setPosition(kButtonX - mark->getContentSize().width + 50, row.y + 20);
        cell->addChild(mark, 2, ShopProducts::firstPurchaseFlag(r));
      }
    }
  }
  addPopupSprite(buttons, "CoinShop_HotSale.png", {420, 1140}, 2);
  addPopupSprite(buttons, "CoinShop_BestValue.png", {420, 620}, 2);
  addPopupSprite(buttons, "CoinShop_HotSale.png", {440, 265}, 2);
  return cell;
}
