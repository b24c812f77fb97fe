#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/AccountTransport.h"

namespace testing_support {

// An account-server transport that keeps every request and answers only when
// the test says so, on the test's thread.
class FakeAccountTransport : public AccountTransport {
 public:
  struct Sent {
    engine::HttpRequest request;
    int connectTimeout = 0;
    int readTimeout = 0;
    Reply reply;
    bool answered = false;
  };

  void send(engine::HttpRequest request, int connectTimeoutSeconds, int readTimeoutSeconds, Reply reply) override;

  // Runs as each request is sent (to see what else has happened by then).
  std::function<void(const engine::HttpRequest&)> onSend;

  const std::vector<Sent>& sent() const { return sent_; }
  std::size_t count() const { return sent_.size(); }
  const engine::HttpRequest& request(std::size_t index) const { return sent_.at(index).request; }

  // Delivers a whole reply with this body (status 200) to request `index`.
  void reply(std::size_t index, const std::string& body, long status = 200);
  // Delivers a failed exchange (no connection, time-out) to request `index`.
  void fail(std::size_t index, const std::string& error = "timed out");

 private:
  void deliver(std::size_t index, engine::HttpResponse response);
  std::vector<Sent> sent_;
};

}  // namespace testing_support
