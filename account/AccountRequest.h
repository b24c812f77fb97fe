#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>

// One account-server request body, a JSON object: "action" first, the
// action's members in the order given, "time" (whole seconds since 1970 as a
// signed 32-bit integer) last.
//
// Bodies carry passwords. The text is written into one buffer sized for the
// worst case up front, so it is never copied by growing, and the buffer is
// wiped when the request goes: nothing of a body outlives its send.
class AccountRequest {
 public:
  struct Member {
    std::string_view name;
    std::variant<std::string_view, std::int32_t> value;
  };

  AccountRequest(std::string_view action, std::initializer_list<Member> members);
  ~AccountRequest();
  AccountRequest(const AccountRequest&) = delete;
  AccountRequest& operator=(const AccountRequest&) = delete;

  std::string_view body() const;

 private:
  struct Text;
  std::unique_ptr<Text> text_;
};
