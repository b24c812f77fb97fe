#include "engine/platform/HttpWorker.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

namespace engine {
namespace {

constexpr const char* kShutDown = "client shut down";
constexpr const char* kThreadName = "http-worker";  // shows in debuggers and /proc
constexpr int kLongestWaitMs = 1000;
constexpr int kShortestWaitMs = 5;

using Clock = std::chrono::steady_clock;

// One request in flight. Owns what libcurl points into while it runs.
struct Transfer {
  HttpJob job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};

  // The reply's size limit: a longer reply is cut off and fails.
  bool tooLarge = false;

  // The read time-out: from the moment the connection is ready, the longest
  // the exchange may go without a byte moving either way.
  bool connected = false;
  curl_off_t bytesMoved = 0;
  Clock::time_point lastMoved;
  bool stalled = false;

  // How long the worker may wait for news before this transfer's read
  // time-out falls due, capped at `longest`.
  int millisecondsUntilStalled(Clock::time_point now, int longest) const {
    if (!connected || job.readTimeout <= 0) return longest;
    auto due = std::chrono::ceil<std::chrono::milliseconds>(lastMoved + std::chrono::seconds(job.readTimeout) - now);
    // A time-out already due is found by the next pass; waiting a little
    // keeps a transfer libcurl is not stepping from spinning the loop.
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(due.count(), kShortestWaitMs), longest));
  }

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* pointer) {
  auto* transfer = static_cast<Transfer*>(pointer);
  std::size_t limit = transfer->job.maxReplyBytes;
  if (limit > 0 && size * count > limit - transfer->received.size()) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR, before the excess is held
  }
  transfer->received.append(data, size * count);
  return size * count;
}

// Called once the connection is ready (TLS included), new or reused, just
// before the request goes out: the read time-out starts here.
int onConnected(void* pointer, char*, char*, int, int) {
  auto* transfer = static_cast<Transfer*>(pointer);
  transfer->connected = true;
  transfer->lastMoved = Clock::now();
  return CURL_PREREQFUNC_OK;
}

// Called by libcurl each time the worker steps the transfer, idle or not.
// libcurl's own low-speed limit would not do here: it averages over
// the last few seconds, so the bytes of the request itself keep a stalled
// reply "fast" for seconds past the limit.
int watchForStall(void* pointer, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto* transfer = static_cast<Transfer*>(pointer);
  if (!transfer->connected || transfer->job.readTimeout <= 0) return 0;
  Clock::time_point now = Clock::now();
  if (received + sent != transfer->bytesMoved) {
    transfer->bytesMoved = received + sent;
    transfer->lastMoved = now;
    return 0;
  }
  if (now - transfer->lastMoved < std::chrono::seconds(transfer->job.readTimeout)) return 0;
  transfer->stalled = true;
  return 1;  // ends the transfer with CURLE_ABORTED_BY_CALLBACK
}

// Returns null when libcurl cannot take the request.
std::unique_ptr<Transfer> prepare(HttpJob job) {
  auto transfer = std::make_unique<Transfer>();
  transfer->job = std::move(job);
  const HttpJob& request = transfer->job;
  CURL* easy = transfer->easy = curl_easy_init();
  if (!easy) return nullptr;

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(request.connectTimeout, 0)));
  // The whole exchange, however the server paces it; libcurl keeps this clock itself.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(request.deadline, 0)));
  // A declared length over the limit fails before a byte of the body is read.
  if (request.maxReplyBytes > 0)
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, watchForStall);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.certificateAuthority.empty())
    curl_easy_setopt(easy, CURLOPT_CAINFO, request.certificateAuthority.c_str());

  for (const std::string& line : request.headers) transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  bool withBody = request.method != HttpMethod::Get && (request.method != HttpMethod::Delete || !request.body.empty());
  if (request.method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
  if (request.method == HttpMethod::Delete) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
  if (withBody) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  }
  return transfer;
}

HttpResult failure(std::uint64_t id, std::string error) {
  HttpResult result;
  result.id = id;
  result.error = std::move(error);
  return result;
}

HttpResult outcome(Transfer& transfer, CURLcode code) {
  const HttpJob& job = transfer.job;
  if (code != CURLE_OK && transfer.stalled)
    return failure(job.id, "no data for " + std::to_string(job.readTimeout) + " s: read timed out");
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return failure(job.id, "reply longer than " + std::to_string(job.maxReplyBytes) + " bytes");
  // Once connected, only the deadline times a transfer out.
  if (code == CURLE_OPERATION_TIMEDOUT && transfer.connected && job.deadline > 0)
    return failure(job.id, "no whole reply within " + std::to_string(job.deadline) + " s");
  if (code != CURLE_OK)
    return failure(job.id, transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code));
  HttpResult result;
  result.id = job.id;
  result.succeeded = true;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
  result.body = std::move(transfer.received);
  return result;
}

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpWorker::HttpWorker() {
  initialiseCurlOnce();
  multi_ = curl_multi_init();
}

HttpWorker::~HttpWorker() {
  stop();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::submit(HttpJob job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      finished_.push_back(failure(job.id, kShutDown));
      return;
    }
    queue_.push_back(std::move(job));
  }
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), kThreadName);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::vector<HttpResult> HttpWorker::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void HttpWorker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (!thread_.joinable()) {
    std::lock_guard lock(mutex_);
    for (HttpJob& job : queue_) finished_.push_back(failure(job.id, kShutDown));
    queue_.clear();
    return;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  thread_.join();
}

void HttpWorker::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  auto report = [this](HttpResult result) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(result));
  };

  for (;;) {
    std::deque<HttpJob> fresh;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(queue_);
    }
    for (HttpJob& job : fresh) {
      std::uint64_t id = job.id;
      auto transfer = prepare(std::move(job));
      if (!transfer || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        report(failure(id, "cannot start the request"));
        continue;
      }
      CURL* easy = transfer->easy;
      active.emplace(easy, std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = active.find(message->easy_handle);
      if (found == active.end()) continue;
      CURLcode code = message->data.result;
      curl_multi_remove_handle(multi, found->first);
      report(outcome(*found->second, code));
      active.erase(found);
    }
    // libcurl wakes the loop for its own timers and sockets; the read
    // time-outs are ours to wake for.
    int wait = kLongestWaitMs;
    for (auto& [easy, transfer] : active) wait = transfer->millisecondsUntilStalled(Clock::now(), wait);
    curl_multi_poll(multi, nullptr, 0, wait, nullptr);
  }

  for (auto& [easy, transfer] : active) {
    curl_multi_remove_handle(multi, easy);
    report(failure(transfer->job.id, kShutDown));
  }
  std::lock_guard lock(mutex_);
  for (HttpJob& job : queue_) finished_.push_back(failure(job.id, kShutDown));
  queue_.clear();
}

}  // namespace engine
