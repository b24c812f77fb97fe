#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class HttpClient;
struct HttpResponse;
class HttpWorker;
struct HttpResult;

enum class HttpMethod { Get, Post, Put, Delete };
std::string_view methodName(HttpMethod method);

// Called on the game thread, from HttpClient::deliverFinished, once per request.
using HttpReplyHandler = std::function<void(HttpClient& client, const HttpResponse& response)>;

struct HttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  // Header lines as sent, "Name: value" or "Name:value".
  std::vector<std::string> headers;
  std::string body;
  // Kept alive until the reply has been delivered (or dropped with the client).
  RefPtr<Ref> target;
  // May be empty: the reply is then dropped when it arrives.
  HttpReplyHandler onReply;
};

struct HttpResponse {
  HttpRequest request;     // the request as sent, its target included
  bool succeeded = false;  // a whole reply arrived, whatever its HTTP status
  long status = 0;         // HTTP status; 0 when no reply arrived
  std::string body;        // the reply's bytes as text (empty on failure)
  std::string error;       // why the request failed; empty on success
};

// Sends requests on one worker thread and hands the replies back on the game
// thread. Every request sent gets exactly one reply, success or failure,
// delivered by deliverFinished(), which the director calls once per frame.
// Only http and https addresses are fetched, and redirects are not followed.
// HTTPS verifies the server's certificate and host name against the trusted
// certificate authority (the system's unless one is set). A request that
// fails writes one log line with its address and why; bodies are never logged.
//
// send, deliverFinished, shutdown and the setters are for the game thread.
// The settings apply to requests sent after they change.
class HttpClient {
 public:
  HttpClient();
  // Stops the worker; replies not yet delivered are dropped without calling
  // their handlers (their targets are let go).
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Seconds allowed to connect (TLS handshake included); 0 leaves libcurl's
  // own limit (300 s).
  void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
  int connectTimeout() const { return connectTimeout_; }
  // Seconds the exchange may stall (not a byte sent or received) once the
  // connection is ready, so a reply that keeps back longer fails; 0: no limit.
  void setReadTimeout(int seconds) { readTimeout_ = seconds; }
  int readTimeout() const { return readTimeout_; }
  // Seconds the whole exchange may take, connecting included, however the
  // server paces its reply; 0: no limit.
  void setDeadline(int seconds) { deadline_ = seconds; }
  int deadline() const { return deadline_; }
  // The longest reply body taken; a longer one fails without being held
  // whole. 0: no limit.
  void setMaxReplyBytes(std::size_t bytes) { maxReplyBytes_ = bytes; }
  std::size_t maxReplyBytes() const { return maxReplyBytes_; }
  // PEM file of the certificate authorities trusted for HTTPS; empty: the system's.
  void setCertificateAuthority(std::string path) { certificateAuthority_ = std::move(path); }
  const std::string& certificateAuthority() const { return certificateAuthority_; }

  void send(HttpRequest request);
  // Calls the handler of every request finished since the last call, in the
  // order they finished; returns how many replies it delivered.
  std::size_t deliverFinished();
  // Requests sent whose replies have not been delivered yet.
  std::size_t pending() const { return waiting_.size(); }

  // Stops the worker: requests still in flight or queued fail ("client shut
  // down"), and every reply to a request sent before this call is delivered
  // before it returns. Requests sent afterwards fail at once and are delivered
  // by the next deliverFinished().
  void shutdown();

 private:
  int connectTimeout_ = 5;
  int readTimeout_ = 5;
  int deadline_ = 15;
  std::size_t maxReplyBytes_ = 1 << 20;
  std::string certificateAuthority_;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, HttpRequest> waiting_;
  std::unique_ptr<HttpWorker> worker_;
  std::vector<HttpResult> failedAtSend_;
  bool shutDown_ = false;
};

// The client the game shares. Made on first use; its worker thread starts with
// the first request. The host calls shutdownHttpClient() before it exits.
HttpClient& httpClient();
void shutdownHttpClient();

}  // namespace engine
