#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"

// The one sender of account-server requests: one JSON body per request, sent
// unchanged. Holds no state between requests.
class HttpHelper {
 public:
  static constexpr int TimeoutSeconds = 5;
  static constexpr const char* ContentTypeHeader = "Content-Type:application/json";

  using ReplyHandler = std::function<void(engine::HttpClient* client, const engine::HttpResponse* response)>;

  // Sends json to address with the method type. handler is the target's
  // member that receives the reply, exactly once on the game thread, also
  // when the exchange fails or times out; the target is held until then.
  // The two flags change nothing. handler may be null (the account deletion
  // sends that way): the reply is then dropped, the target still held until it
  // arrives.
  template <class Target>
  static void RegisterHttpMsgEncryped(Target* target,
                                      std::type_identity_t<void (Target::*)(engine::HttpClient*,
                                                                            const engine::HttpResponse*)>
                                          handler,
                                      std::string_view address, std::string_view json, engine::HttpMethod type,
                                      bool = false, bool = false) {
    ReplyHandler reply;
    if (target && handler)
      reply = [target, handler](engine::HttpClient* client, const engine::HttpResponse* response) {
        (target->*handler)(client, response);
      };
    send(target, std::move(reply), address, json, type);
  }
  // Without a target the reply is dropped.
  static void RegisterHttpMsgEncryped(std::nullptr_t, std::nullptr_t, std::string_view address,
                                      std::string_view json, engine::HttpMethod type, bool = false, bool = false) {
    send(nullptr, nullptr, address, json, type);
  }

  // The response body as text; empty when there is no response or the
  // exchange did not succeed. The HTTP status is not looked at.
  static std::string translateDataToSrting(const engine::HttpResponse* response);

 private:
  static void send(engine::Ref* target, ReplyHandler reply, std::string_view address, std::string_view json,
                   engine::HttpMethod type);
};
