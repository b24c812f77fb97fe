/*
 * Stores each request with its time-outs and callback, and calls that callback only when the test
 * picks the request by index. reply() and fail() build the response, and both go through
 * deliver(), which permits one answer per request.
 */
#include "support/FakeAccountTransport.h"

#include <stdexcept>

namespace testing_support {

void FakeAccountTransport::send(engine::HttpRequest request, int connectTimeoutSeconds, int readTimeoutSeconds,
                                Reply reply) {
  // The hook runs before the request is stored, so count() does not include it yet.
  if (onSend) onSend(request);
  sent_.push_back({std::move(request), connectTimeoutSeconds, readTimeoutSeconds, std::move(reply), false});
}

void FakeAccountTransport::reply(std::size_t index, const std::string& body, long status) {
  engine::HttpResponse response;
  response.succeeded = true;
  response.status = status;
  response.body = body;
  deliver(index, std::move(response));
}

void FakeAccountTransport::fail(std::size_t index, const std::string& error) {
  engine::HttpResponse response;
  response.error = error;
  deliver(index, std::move(response));
}

void FakeAccountTransport::deliver(std::size_t index, engine::HttpResponse response) {
  // An index that was never sent throws std::out_of_range.
  Sent& sent = sent_.at(index);
  if (sent.answered) throw std::logic_error("request answered twice");
  sent.answered = true;
  // The copy is made before the target is cleared, so the response still carries it.
  response.request = sent.request;
  // The request lets go of its target once the reply is delivered.
  sent.request.target = nullptr;
  if (sent.reply) sent.reply(nullptr, response);
}

}  // namespace testing_support
