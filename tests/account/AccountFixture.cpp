/*
 * Gives the account popup tests a scene with a title-like layer in it, and turns board points and
 * text into the taps and keyboard input a player would give. SetUp writes the popups' pictures and
 * loads the player data before the layer is created. The layer's buttons add each popup under one
 * tag, by which the header's topPopup finds it again. Keyboard helpers queue their input and then
 * run a frame, so a test can check the result as soon as they return.
 */
#include "AccountFixture.h"

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "account/DeleteAccountLayer.h"
#include "account/SignFamilyLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/TextInput.h"
#include "engine/media/Sprite.h"

namespace account_test {
namespace {

// The account popups' own pictures and the close button, as the pack has them.
bool isAccountPicture(const std::string& name) {
  return name.rfind("SignLayer/", 0) == 0 || name.rfind("DeleteAccount/", 0) == 0 ||
         name.rfind("QX_CloseBtn_", 0) == 0;
}

}  // namespace

void TitleLikeLayer::ChenJiuCallFor(engine::Node* sender) {
  ++accountPresses;
  // openFromTitle passes null, so a popup opened through it raises both counters.
  if (!sender) ++accountPressesWithoutSender;
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  engine::Node* popup = nullptr;
  if (GlobalData::instance().GetPlayerID() < 1)
    popup = SignInLayer::create();
  else
    popup = SignOutLayer::create();
  if (!popup) return;
  popup->setPosition(0, 0);
  addChild(popup, 3, PopupTag);
}

void TitleLikeLayer::DeleteAccountCallFor(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (DeleteAccountLayer* popup = DeleteAccountLayer::create()) {
    popup->setPosition(0, 0);
    addChild(popup, 3, PopupTag);
  }
}

void AccountFixture::SetUp() {
  AppFixture::SetUp();
  engine::TextInput::instance().reset();
  std::ifstream manifest(testing_support::sourcePath("assets/manifest"));
  std::string line;
  while (std::getline(manifest, line)) {
    // A line such as "file SignLayer/a.png 420x380" gives width 420 and height 380. With fewer
    // than three words size stays empty, sscanf does not return 2 and the line is skipped.
    std::istringstream words(line);
    std::string kind, name, size;
    words >> kind >> name >> size;
    unsigned width = 0, height = 0;
    if ((kind == "file" || kind == "both") && isAccountPicture(name) &&
        std::sscanf(size.c_str(), "%ux%u", &width, &height) == 2)
      writePicture(name, width, height);
  }
  GlobalData::instance().LoadPlayerData();
  title_ = TitleLikeLayer::create();
  scene()->addChild(title_, -1, 22);
}

void AccountFixture::TearDown() {
  // Drops the held references first, so that a popup already off the scene is not kept past the
  // base teardown.
  kept_.clear();
  engine::TextInput::instance().reset();
  title_ = nullptr;
  AppFixture::TearDown();
}

engine::Vec2 AccountFixture::onBoard(const AccountBoardLayer* popup, engine::Vec2 boardPoint) {
  return popup->getBoard()->convertToWorldSpace(boardPoint);
}

void AccountFixture::tapOnBoard(const AccountBoardLayer* popup, engine::Vec2 boardPoint) {
  const engine::Vec2 at = onBoard(popup, boardPoint);
  tap(at.x, at.y);
}

void AccountFixture::typeInto(SignFamilyLayer* popup, int index, const std::string& text) {
  engine::Sprite* box = popup->getInputBox(index);
  // A fatal assertion leaves only this function; the calling test goes on with nothing typed.
  ASSERT_NE(box, nullptr);
  const engine::Vec2 at = box->convertToWorldSpace({20, box->getContentSize().height / 2});
  tap(at.x, at.y);
  type(text);
}

void AccountFixture::type(const std::string& text) {
  engine::TextInput::instance().queueText(text);
  frames(1);
}

void AccountFixture::pressReturn() {
  engine::TextInput::instance().queueReturn();
  frames(1);
}

void AccountFixture::eraseOne() {
  engine::TextInput::instance().queueDeleteBackward();
  frames(1);
}

std::string AccountFixture::tipOf(const AccountBoardLayer* popup) {
  engine::Sprite* tip = popup ? popup->getTip() : nullptr;
  return tip ? tip->getPictureName() : "";
}

std::vector<std::string> AccountFixture::memberNames(const std::string& body) {
  rapidjson::Document document;
  // A body that does not parse leaves the document null, so it gives an empty list, as an array
  // does. Repeated names are listed as often as they occur.
  document.Parse(body.c_str(), body.size());
  std::vector<std::string> names;
  if (!document.IsObject()) return names;
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member)
    names.emplace_back(member->name.GetString(), member->name.GetStringLength());
  return names;
}

}  // namespace account_test
