#pragma once

#include "account/SignFamilyLayer.h"

// The sign-in popup: an account name and a password sent as "login". A
// success stores the player id, downloads the account's progress and, once
// the popup has closed, has the title's account button pressed again. The
// registration, password-change and forgotten-password popups open on top.
class SignInLayer : public SignFamilyLayer {
 public:
  static constexpr int AccountTag = 198;
  static constexpr int PasswordTag = 199;
  // The tag of a popup opened on top (looked up by nothing).
  static constexpr int PopupTag = 800;

  static SignInLayer* create() { return engine::create<SignInLayer>(); }
  bool init() override;

  void TipItemShow(engine::Node* sender);
  void RegisterCodeShow(engine::Node* sender);
  void ForgotCodeShow(engine::Node* sender);
  void ChangeCodeShow(engine::Node* sender);
  void SignInCodeShow(engine::Node* sender);
  // Tells the title before the popup goes when a sign-in has succeeded.
  void RemoveItself(engine::Node* node) override;

  engine::TextField* getAccountField() const { return getInputField(0); }
  engine::TextField* getPasswordField() const { return getInputField(1); }
  int getSignInDone() const { return signInDone; }

 protected:
  void onSuccess(const AccountReply& reply) override;

 private:
  template <class Popup>
  void openOnTop();

  int signInDone = 0;
};
