/*
 * Pairs requests kept on the game thread with results coming back from a worker thread. send files
 * the request in waiting_ under a fresh id and gives the worker a plain copy; deliverFinished
 * matches results to entries by id and runs the handlers. A shared instance is created on demand
 * and pumped by the director.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Director.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpWorker.h"

namespace engine {

std::string_view methodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
  }
  return "GET";
}

HttpClient::HttpClient() : worker_(std::make_unique<HttpWorker>()) {}

HttpClient::~HttpClient() {
  // Joining the thread first means nothing is running when the table is emptied.
  worker_->stop();
  if (!waiting_.empty())
    logf(LogLevel::Info, "http", "dropped %zu undelivered replies at shutdown", waiting_.size());
  // The requests (and the targets they hold) go here, on the game thread.
  waiting_.clear();
}

void HttpClient::send(HttpRequest request) {
  HttpJob job;
  job.id = nextId_++;
  job.url = request.url;
  job.method = request.method;
  job.headers = request.headers;
  job.body = request.body;
  job.connectTimeout = connectTimeout_;
  job.readTimeout = readTimeout_;
  job.deadline = deadline_;
  job.maxReplyBytes = maxReplyBytes_;
  job.certificateAuthority = certificateAuthority_;
  // Moves the request away, so the job's fields have to be copied before this. It is filed even
  // after shutdown, because deliverFinished skips results without an entry.
  waiting_.emplace(job.id, std::move(request));

  if (shutDown_) {
    HttpResult result;
    result.id = job.id;
    result.error = "client shut down";
    failedAtSend_.push_back(std::move(result));
    return;
  }
  worker_->submit(std::move(job));
}

std::size_t HttpClient::deliverFinished() {
  std::vector<HttpResult> results = worker_->takeFinished();
  if (!failedAtSend_.empty()) {
    auto early = std::exchange(failedAtSend_, {});
    // Failures recorded by send come after the worker's results in the same pass.
    results.insert(results.end(), std::make_move_iterator(early.begin()), std::make_move_iterator(early.end()));
  }
  std::size_t delivered = 0;
  for (HttpResult& result : results) {
    // Taken out of the table before the handler runs, so that a handler may
    // send again (or deliver) without disturbing this pass.
    auto entry = waiting_.extract(result.id);
    if (entry.empty()) continue;
    HttpResponse response{std::move(entry.mapped()), result.succeeded, result.status, std::move(result.body),
                          std::move(result.error)};
    if (!response.succeeded)
      logf(LogLevel::Warning, "http", "%s failed: %s", response.request.url.c_str(), response.error.c_str());
    if (response.request.onReply) response.request.onReply(*this, response);
    ++delivered;
  }
  return delivered;
}

void HttpClient::shutdown() {
  worker_->stop();
  // Set before delivering, so a handler that sends again during the pass gets a recorded failure.
  // That reply waits for the next deliverFinished, or is dropped if the client is destroyed first.
  shutDown_ = true;
  deliverFinished();
}

namespace {

std::unique_ptr<HttpClient>& processClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

}  // namespace

HttpClient& httpClient() {
  auto& client = processClient();
  if (!client) {
    client = std::make_unique<HttpClient>();
    // Replies of the shared client reach the game at the next frame.
    Director::instance().setServicePump("http", [] {
      // The pump stays registered after shutdownHttpClient, so it looks the client up afresh and
      // does nothing when there is none.
      if (auto& shared = processClient()) shared->deliverFinished();
    });
  }
  return *client;
}

void shutdownHttpClient() {
  auto& client = processClient();
  if (!client) return;
  // The client is still installed while its last handlers run, so a call to httpClient() from one
  // of them returns this client instead of creating another.
  client->shutdown();
  client.reset();
}

}  // namespace engine
