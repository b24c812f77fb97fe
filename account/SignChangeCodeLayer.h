#pragma once

#include "account/SignFamilyLayer.h"

// The password-change popup, on top of the sign-in popup: the account name,
// the current password and the new one typed twice, sent as "resetPassword".
// Nothing on the device changes.
class SignChangeCodeLayer : public SignFamilyLayer {
 public:
  static constexpr int FirstTag = 195;

  static SignChangeCodeLayer* create() { return engine::create<SignChangeCodeLayer>(); }
  bool init() override;

  void ChangeCodeShow(engine::Node* sender);
  void ReturnToolCallBack(engine::Node*) { returnToTitle(); }

 protected:
  void onSuccess(const AccountReply& reply) override;
};
