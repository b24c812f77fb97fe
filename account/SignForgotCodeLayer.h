#pragma once

#include "account/SignFamilyLayer.h"

// The forgotten-password popup, on top of the sign-in popup: one account name
// sent as "retrievePassword". Nothing on the device changes.
class SignForgotCodeLayer : public SignFamilyLayer {
 public:
  static constexpr int FirstTag = 195;

  static SignForgotCodeLayer* create() { return engine::create<SignForgotCodeLayer>(); }
  bool init() override;

  void ForgotCodeShow(engine::Node* sender);
  void ReturnToolCallBack(engine::Node*) { returnToTitle(); }

 protected:
  void onSuccess(const AccountReply& reply) override;
};
