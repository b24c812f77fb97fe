#pragma once

#include "account/SignFamilyLayer.h"

// The registration popup, on top of the sign-in popup: an account name and a
// password typed twice, sent as "register". A success stores the new player
// id and uploads the device's progress to the new account.
class SignRegisterLayer : public SignFamilyLayer {
 public:
  static constexpr int FirstTag = 195;

  static SignRegisterLayer* create() { return engine::create<SignRegisterLayer>(); }
  bool init() override;

  void RegisterCodeShow(engine::Node* sender);
  void ReturnToolCallBack(engine::Node*) { returnToTitle(); }

 protected:
  void onSuccess(const AccountReply& reply) override;
};
