#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

// What the worker needs to send one request: plain data, so that nothing the
// game owns (handlers, reference-counted targets) is touched off its thread.
struct HttpJob {
  std::uint64_t id = 0;
  std::string url;
  HttpMethod method = HttpMethod::Get;
  std::vector<std::string> headers;
  std::string body;
  int connectTimeout = 5;
  int readTimeout = 5;
  int deadline = 0;              // seconds for the whole exchange; 0: no limit
  std::size_t maxReplyBytes = 0;  // 0: no limit
  std::string certificateAuthority;
};

struct HttpResult {
  std::uint64_t id = 0;
  bool succeeded = false;
  long status = 0;
  std::string body;
  std::string error;
};

// One thread running every transfer through libcurl's multi interface, so
// that new work and a stop wake it at once even while transfers wait.
class HttpWorker {
 public:
  HttpWorker();
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Starts the thread on first use.
  void submit(HttpJob job);
  std::vector<HttpResult> takeFinished();
  // Joins the thread; every job not finished by then is reported failed.
  void stop();

 private:
  void run();

  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::thread thread_;
  std::mutex mutex_;
  std::deque<HttpJob> queue_;
  std::vector<HttpResult> finished_;
  bool stopping_ = false;
};

}  // namespace engine
