/*
 * Runs the HTTPS front end of the account service around one epoll loop. The loop's thread accepts
 * clients, steps their connections and sends complete requests to the quick pool, which passes
 * those that hash a password on to a second pool. Workers never touch a connection: they queue the
 * reply under its id and write to the wake-up eventfd, and the loop delivers it if that connection
 * still exists. bind() must come before run(), and stop() uses the same eventfd to end the wait.
 */
#include "server/AccountHttpsServer.h"

#include <netdb.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/AccountService.h"
#include "server/ClientConnection.h"
#include "server/ResultCodes.h"
#include "server/Tls.h"
#include "server/WorkQueue.h"

namespace account_server {

namespace {

constexpr const char* kJson = "application/json";
// The ids 0 and 1 mark the listener and the eventfd in epoll events, which is why connection ids
// start at 2.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr auto kSweepEvery = std::chrono::milliseconds(100);

// For example, code -5 gives {"ec":-5}.
std::string codeOnly(int code) { return "{\"ec\":" + std::to_string(code) + "}"; }

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
  }
}

// Content-Length counts the bytes of the body, which is how a client on a kept-open connection
// knows where this reply ends.
std::string httpReply(int status, const std::string& body, bool keepOpen) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Type: " + kJson +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: " +
         (keepOpen ? "keep-alive" : "close") + "\r\n\r\n" + body;
}

std::size_t passwordThreads(const ServerSettings& settings) {
  if (settings.passwordThreads > 0) return settings.passwordThreads;
  // 6 processors give 3 threads and 16 give 4. hardware_concurrency() may return 0 when the number
  // is unknown, and the lower bound turns that into 1.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
}

}  // namespace

// What one run() keeps: the connections, the worker pools and the replies
// they have finished, which only the loop's thread hands to the connections.
struct AccountHttpsServer::Loop {
  struct Finished {
    std::uint64_t connection;
    std::string response;
    bool last;
  };

  AccountHttpsServer& server;
  int epoll = -1;
  // Ids only count up and are not reused during a run, so a late reply or event cannot reach a
  // newer connection the way a recycled socket number could.
  std::uint64_t nextId = 2;
  std::unordered_map<std::uint64_t, std::unique_ptr<ClientConnection>> connections;
  std::mutex finishedMutex;
  std::vector<Finished> finished;
  // Last, so that they stop before anything their jobs touch goes.
  std::unique_ptr<WorkQueue> quick;
  std::unique_ptr<WorkQueue> passwords;

  explicit Loop(AccountHttpsServer& owner) : server(owner), epoll(epoll_create1(EPOLL_CLOEXEC)) {
    if (epoll < 0) throw std::runtime_error("cannot create the event loop");
    watch(server.listener_, kListenerId, EPOLLIN, EPOLL_CTL_ADD);
    watch(server.wake_, kWakeId, EPOLLIN, EPOLL_CTL_ADD);
    quick = std::make_unique<WorkQueue>(server.settings_.requestThreads);
    passwords = std::make_unique<WorkQueue>(passwordThreads(server.settings_));
  }

  ~Loop() {
    // The quick pool goes first because its jobs submit to the password pool. Both go before the
    // connections and the epoll descriptor are released.
    quick.reset();
    passwords.reset();
    connections.clear();
    ::close(epoll);
  }

  void watch(int socket, std::uint64_t id, std::uint32_t events, int operation) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    epoll_ctl(epoll, operation, socket, &event);
  }

  void serve() {
    std::vector<epoll_event> events(128);
    Clock::time_point swept = Clock::now();
    while (!server.stopRequested_) {
      // The timeout bounds the wait to 100 ms, so sweep() gets its turn even when no socket has
      // anything to report.
      int ready = epoll_wait(epoll, events.data(), static_cast<int>(events.size()),
                             static_cast<int>(kSweepEvery.count()));
      Clock::time_point now = Clock::now();
      for (int i = 0; i < ready; ++i) {
        std::uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
        if (id == kListenerId) {
          acceptAll(now);
        } else if (id == kWakeId) {
          std::uint64_t count = 0;
          // Reading sets the eventfd's counter back to zero; otherwise epoll would report it again
          // at once. It happens before deliverFinished(), so a reply queued later raises the
          // counter anew and is not left waiting.
          [[maybe_unused]] ssize_t got = ::read(server.wake_, &count, sizeof count);
        } else if (auto found = connections.find(id); found != connections.end()) {
          advance(*found->second, now);
        }
      }
      deliverFinished(now);
      if (now - swept >= kSweepEvery) {
        swept = now;
        sweep(now);
      }
    }
  }

  void acceptAll(Clock::time_point now) {
    for (;;) {
      int socket = ::accept4(server.listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      // The listener is non-blocking, so this is the usual way out, once no client is left to
      // accept.
      if (socket < 0) return;
      // letOneGo() fails only when no connection may be dropped, that is, when all of them are
      // being worked on. The newcomer is then closed instead.
      if (connections.size() >= server.settings_.maxConnections && !letOneGo()) {
        ::close(socket);
        continue;
      }
      std::uint64_t id = nextId++;
      auto connection = std::make_unique<ClientConnection>(id, socket, *server.tls_, server.settings_, now);
      watch(socket, id, EPOLLIN, EPOLL_CTL_ADD);
      ClientConnection& added = *connection;
      connections.emplace(id, std::move(connection));
      // Stepped at once rather than at the next event. The reference stays good after the move
      // into the map, because the map holds a pointer to the object; advance() may destroy it, so
      // nothing here uses it afterwards.
      advance(added, now);
    }
  }

  // At the cap: the connection that has waited longest without a request
  // being carried out goes, so that new clients always get in and a crowd of
  // slow ones only ever pushes out its own oldest members.
  bool letOneGo() {
    ClientConnection* oldest = nullptr;
    for (auto& [id, connection] : connections) {
      // A connection in the Working stage has a request with the workers and is passed over.
      if (connection->stage() == ClientConnection::Stage::Working) continue;
      if (!oldest || connection->waitingSince() < oldest->waitingSince()) oldest = connection.get();
    }
    if (!oldest) return false;
    close(*oldest);
    return true;
  }

  void close(ClientConnection& connection) { connections.erase(connection.id()); }

  // Moves a connection on as far as it can go and acts on the result. The connection may be
  // destroyed by the time this returns, since settle() closes finished ones.
  void advance(ClientConnection& connection, Clock::time_point now) {
    switch (connection.step(now)) {
      case ClientConnection::Event::RequestReady:
        dispatch(connection, now);
        break;
      case ClientConnection::Event::RequestRefused: {
        int status = connection.refusedStatus();
        // Status 413 has a result code of its own; the other refusals share the malformed one. The
        // reply is marked as the last, so the connection is not used for another request.
        int code = status == 413 ? ec::kBodyTooLarge : ec::kMalformedRequest;
        server.logRequest(kNoAction, code, "HTTP " + std::to_string(status));
        connection.reply(httpReply(status, codeOnly(code), false), true, now);
        break;
      }
      case ClientConnection::Event::None:
        break;
    }
    settle(connection);
  }

  // Watches the socket for what the connection waits for, or lets it go.
  void settle(ClientConnection& connection) {
    if (connection.stage() == ClientConnection::Stage::Finished) {
      close(connection);
      return;
    }
    std::uint32_t events = connection.wantsWrite() ? std::uint32_t{EPOLLOUT}
                           : connection.wantsRead() ? std::uint32_t{EPOLLIN}
                                                    : 0;
    if (events == 0) {
      // Waiting for its worker: out of the loop, which would otherwise hear a
      // hang-up over and over until the reply is ready.
      epoll_ctl(epoll, EPOLL_CTL_DEL, connection.socket(), nullptr);
      return;
    }
    epoll_event event{};
    event.events = events;
    event.data.u64 = connection.id();
    // MOD fails when the socket was taken out while its worker ran, and ADD then puts it back. For
    // a socket still registered, MOD is enough.
    if (epoll_ctl(epoll, EPOLL_CTL_MOD, connection.socket(), &event) != 0)
      epoll_ctl(epoll, EPOLL_CTL_ADD, connection.socket(), &event);
  }

  void dispatch(ClientConnection& connection, Clock::time_point now) {
    const HttpRequestReader& request = connection.request();
    bool keepOpen = connection.mayKeepOpen();
    if (request.method() != "POST" || request.target() != kApiPath) {
      server.logRequest(kNoAction, ec::kMalformedRequest, "HTTP 404");
      connection.reply(httpReply(404, codeOnly(ec::kMalformedRequest), keepOpen), !keepOpen, now);
      return;
    }
    std::uint64_t id = connection.id();
    // The job takes the id and a copy of the body, not the connection, which the loop may close
    // while the job waits or runs.
    quick->submit([this, id, keepOpen, body = request.body()] {
      PreparedRequest prepared = server.service_.prepare(body);
      if (!prepared.hashesPassword) {
        finish(id, server.service_.finish(prepared), keepOpen);
        return;
      }
      // queued is set when the job is handed over, so the wait is measured when a password thread
      // picks it up. With a limit of 3000 ms, a job that waited 3200 ms is answered as busy
      // without its hash being computed.
      passwords->submit([this, id, keepOpen, prepared = std::move(prepared), queued = Clock::now()] {
        bool late = Clock::now() - queued > server.settings_.passwordWaitLimit;
        finish(id, late ? AccountService::busy(prepared) : server.service_.finish(prepared), keepOpen);
      });
    });
  }

  // On a worker thread.
  void finish(std::uint64_t connection, const Outcome& outcome, bool keepOpen) {
    server.logRequest(outcome.action, outcome.ec, outcome.logNote);
    {
      std::lock_guard lock(finishedMutex);
      // Every outcome of the service goes out as HTTP 200; success or failure is told by the reply
      // text.
      finished.push_back({connection, httpReply(200, outcome.replyText, keepOpen), !keepOpen});
    }
    std::uint64_t one = 1;
    // Written after the reply is queued, so the loop finds it there when it wakes.
    [[maybe_unused]] ssize_t put = ::write(server.wake_, &one, sizeof one);
  }

  void deliverFinished(Clock::time_point now) {
    std::vector<Finished> replies;
    {
      std::lock_guard lock(finishedMutex);
      // Swapping keeps the lock short: the replies are written out without holding up workers that
      // want to add theirs.
      replies.swap(finished);
    }
    for (Finished& reply : replies) {
      auto found = connections.find(reply.connection);
      if (found == connections.end()) continue;  // the client went meanwhile
      found->second->reply(std::move(reply.response), reply.last, now);
      settle(*found->second);
    }
  }

  // The ids are gathered first because erasing inside the loop over the map would invalidate its
  // iterator.
  void sweep(Clock::time_point now) {
    std::vector<std::uint64_t> expired;
    for (auto& [id, connection] : connections)
      if (connection->expired(now)) expired.push_back(id);
    for (std::uint64_t id : expired) connections.erase(id);
  }
};

// Ignoring SIGPIPE applies to the whole process, not just to this server's sockets.
AccountHttpsServer::AccountHttpsServer(const ServerSettings& settings, AccountService& service, LogSink log)
    : settings_(settings),
      service_(service),
      log_(std::move(log)),
      tls_(std::make_unique<TlsContext>(settings.certificateFile, settings.keyFile)),
      wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  // A client that hangs up while its reply is being written must cost that
  // reply only, not end the whole process.
  std::signal(SIGPIPE, SIG_IGN);
  if (wake_ < 0) throw std::runtime_error("cannot create the server's wake-up event");
}

AccountHttpsServer::~AccountHttpsServer() {
  if (listener_ >= 0) ::close(listener_);
  ::close(wake_);
}

int AccountHttpsServer::bind() {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::string port = std::to_string(settings_.port);
  auto failure = [this] {
    return std::runtime_error("cannot listen on " + settings_.bindAddress + " port " + std::to_string(settings_.port));
  };
  if (getaddrinfo(settings_.bindAddress.c_str(), port.c_str(), &hints, &found) != 0 || !found) throw failure();
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
  // Only the first address found is tried.
  int socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int on = 1;
  if (socket < 0 || setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      ::bind(socket, found->ai_addr, found->ai_addrlen) != 0 || ::listen(socket, SOMAXCONN) != 0) {
    if (socket >= 0) ::close(socket);
    throw failure();
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  // Asks for the port actually bound, which matters when the settings say 0 and the system picks
  // one.
  getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length);
  // Stored only once the socket is listening, so after a failed bind() listener_ is still -1 and
  // run() returns false.
  listener_ = socket;
  if (bound.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool AccountHttpsServer::run() {
  if (listener_ < 0) return false;
  // Nothing clears the flag, so a stop() that came before run() counts, and a stopped server does
  // not serve again.
  if (stopRequested_) return true;
  Loop loop(*this);
  loop.serve();
  return true;
}

void AccountHttpsServer::stop() {
  // The flag is set before the write, so the loop sees it when the eventfd wakes it. The write can
  // fail only if the counter is full, and then the eventfd is already readable.
  stopRequested_ = true;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t put = ::write(wake_, &one, sizeof one);
}

// Called from the loop's thread and from the workers, so log_ must accept calls from several
// threads at once. A body over the limit gives a line ending in "ec=-5 (HTTP 413)".
void AccountHttpsServer::logRequest(std::string_view action, int code, std::string_view note) {
  std::string line = "action=" + std::string(action) + " ec=" + std::to_string(code);
  if (!note.empty()) line += " (" + std::string(note) + ")";
  log_(line);
}

}  // namespace account_server
