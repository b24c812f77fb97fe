/*
 * Turns an address and a JSON text into a request for the account transport, and gives reply
 * handlers the body text of an exchange that succeeded.
 */
#include "app/HttpHelper.h"

#include "app/AccountTransport.h"
#include "engine/core/Log.h"

void HttpHelper::send(engine::Ref* target, ReplyHandler reply, std::string_view address, std::string_view json,
                      engine::HttpMethod type) {
  engine::HttpRequest request;
  request.url = std::string(address);
  request.method = type;
  request.target = target;
  // The address only: request bodies carry passwords.
  engine::logf(engine::LogLevel::Info, "HttpHelper", "request to %s", request.url.c_str());
  request.headers = {ContentTypeHeader};
  // Copied because the caller's text may be a temporary that is gone before the request is sent.
  request.body = std::string(json);

  AccountTransport::Reply delivered;
  // Wrapping an empty handler would make delivered callable and throw std::bad_function_call when
  // the reply came.
  if (reply) {
    delivered = [reply = std::move(reply)](engine::HttpClient* client, const engine::HttpResponse& response) {
      reply(client, &response);
    };
  }
  accountTransport().send(std::move(request), TimeoutSeconds, TimeoutSeconds, std::move(delivered));
}

std::string HttpHelper::translateDataToSrting(const engine::HttpResponse* response) {
  if (!response || !response->succeeded) return {};
  return response->body;
}
