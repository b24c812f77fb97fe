#include "engine/platform/HttpWorker.h"

#include <curl/curl.h>
#include <pthread.h>

#include <map>
#include <memory>

namespace engine {
namespace {

constexpr const char* kShutDown = "client shut down";
constexpr const char* kThreadName = "http-worker";  // shows in debuggers and /proc

// One request in flight. Owns what libcurl points into while it runs.
struct Transfer {
  HttpJob job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* transfer) {
  static_cast<Transfer*>(transfer)->received.append(data, size * count);
  return size * count;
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
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
  // The read time-out: abort when less than one byte a second arrives over that many seconds.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.readTimeout));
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
  if (code != CURLE_OK)
    return failure(transfer.job.id, transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code));
  HttpResult result;
  result.id = transfer.job.id;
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
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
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
