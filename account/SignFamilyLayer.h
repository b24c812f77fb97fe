#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "account/AccountBoardLayer.h"
#include "engine/media/widgets/TextField.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

class AccountRequest;
struct AccountReply;

// The popups in which a player types an account name and passwords: sign-in,
// registration, password change and forgotten password. On top of the
// account board they share the input boxes (a picture that hands the keyboard
// to its text field), the rule that keeps the keyboard on a box whose text grew
// too long, the waiting spinner and the reading of the server's reply.
//
// Password boxes show one dot per character. The popup keeps no copy of what
// was typed: the keyboard rule needs only the length of the text last typed into.
class SignFamilyLayer : public AccountBoardLayer, public engine::TextFieldDelegate {
 public:
  // A box gives the keyboard up only while the text last typed into held at most this many bytes.
  static constexpr std::size_t KeyboardReleaseBytes = 34;

  // The popup's boxes, each picture with its listener and text field.
  void AddCodeNumberInput();
  // Box `index`: its touch listener and its text field with the box's tag.
  void AddCodeNumberInputListener(int index, engine::Sprite* box);
  // The reply to the popup's request.
  void GetRewardResult(engine::HttpClient* client, const engine::HttpResponse* response);
  // Asks every box to give the keyboard up, then shrinks away; without a
  // sender (a success) after the popup's pause.
  void CloseCallBack(engine::Node* sender) override;

  engine::TextField* getInputField(int index) const;
  int getInputFieldCount() const { return static_cast<int>(inputFields.size()); }
  engine::Sprite* getInputBox(int index) const;
  engine::Sprite* getLoadingSprite() const { return loadingSprite; }
  std::size_t getLastInputLength() const { return lastInputLength; }

  // ---- engine::TextFieldDelegate
  bool textFieldWillAttach(engine::TextField* field) override;
  bool textFieldWillDetach(engine::TextField* field) override;
  bool textFieldWillInsert(engine::TextField* field, std::string_view text) override;
  bool textFieldWillDelete(engine::TextField* field, std::string_view deleted) override;

 protected:
  struct Box {
    engine::Vec2 position;  // of the box's left edge, vertically centred, on the board
    bool masked;            // a password box
  };
  // The message a server code other than 0 shows.
  struct CodeMessage {
    int ec;
    std::string_view picture;
  };
  struct Family {
    std::string_view boardPicture;
    TipStyle tip;
    std::vector<Box> boxes;
    int firstTag;           // the first box's tag; the others follow
    float successPause;     // before the board shrinks after a success
    bool attachRemovesTip;  // a box taking the keyboard removes the message picture
    std::vector<CodeMessage> codeMessages;
    std::string_view otherCodes;  // the message of every other code
  };

  // The board, the close button and the boxes; the popup then adds its buttons and calls finishBuild.
  bool initFamily(Family family);
  // The popup's own listener and the board's sound.
  void finishBuild(bool touchRemovesTip);
  // The text of box `index` ("" when there is none).
  const std::string& boxText(int index) const;
  // A button's first steps: the click, then, when a box is empty (spaces
  // count as text), its message. True when every box holds text.
  bool clickWithBoxesFilled();
  // Boxes a and b hold the same bytes (no trimming, letter case counts);
  // otherwise their message. True when alike.
  bool boxesAlike(int a, int b);
  // Sends the request to the account server, its reply to GetRewardResult, and shows the spinner.
  void sendRequest(const AccountRequest& request);
  // Stores the player id of a success. One that names no player, or an id
  // below 1, signs nobody in: it shows the failure message and stores nothing,
  // rather than "signed in" over a device that stays signed out. True when stored.
  bool storeAnsweredPlayer(const AccountReply& reply);
  // Called with a reply whose "ec" is 0 or missing.
  virtual void onSuccess(const AccountReply& reply) = 0;
  // Back to the title through a 0.3 s fade (no button calls it).
  void returnToTitle();

  void forget(engine::Node* removed) override;

  std::vector<engine::TextField*> inputFields;
  engine::Sprite* loadingSprite = nullptr;
  std::size_t lastInputLength = 0;

 private:
  void showSpinner();
  void removeSpinner();
  engine::TextField* fieldOf(engine::TextField* field) const;

  std::vector<Box> boxes_;
  std::vector<CodeMessage> codeMessages_;
  std::string_view otherCodes_;
  std::vector<engine::Sprite*> boxSprites_;
  int firstTag_ = 0;
  float successPause_ = 0;
  bool attachRemovesTip_ = false;
};
