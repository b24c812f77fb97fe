#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/AccountHttpsServer.h"
#include "server/HttpRequestReader.h"
#include "server/Tls.h"

namespace account_server {

using Clock = std::chrono::steady_clock;

// One client of the account server, from its TLS handshake through any number
// of requests to its last reply: reads a request whole, hands it over, writes
// the reply it is given, and keeps the time-outs of ServerSettings.
class ClientConnection {
 public:
  enum class Stage { Handshake, Reading, Working, Writing, Draining, Finished };
  enum class Event { None, RequestReady, RequestRefused };

  ClientConnection(std::uint64_t id, int socket, const TlsContext& tls, const ServerSettings& settings,
                   Clock::time_point now);

  std::uint64_t id() const { return id_; }
  int socket() const { return tls_.socket(); }
  Stage stage() const { return stage_; }
  // What the socket must become ready for before step() can go on.
  bool wantsRead() const { return wants_ == TlsStream::Io::WantRead; }
  bool wantsWrite() const { return wants_ == TlsStream::Io::WantWrite; }

  // Goes on as far as the socket allows. RequestReady: request() holds a
  // whole request, and the connection waits in Working for reply().
  // RequestRefused: the request broke a rule (status in refusedStatus()).
  Event step(Clock::time_point now);
  const HttpRequestReader& request() const { return reader_; }
  int refusedStatus() const { return reader_.failureStatus(); }
  // Whether the reply to the current request may leave the connection open.
  bool mayKeepOpen() const;
  // Sends a whole HTTP reply; `last` closes the connection after it.
  void reply(std::string response, bool last, Clock::time_point now);

  // Past one of its time-outs (a connection in Working waits for its reply).
  bool expired(Clock::time_point now) const;
  // Since when it has waited in its stage: who goes first at the connection cap.
  Clock::time_point waitingSince() const { return since_; }

 private:
  void enter(Stage stage, Clock::time_point now);

  std::uint64_t id_;
  TlsStream tls_;
  const ServerSettings& settings_;
  HttpRequestReader reader_;
  Stage stage_ = Stage::Handshake;
  TlsStream::Io wants_ = TlsStream::Io::WantRead;
  std::string input_;
  std::string output_;
  std::size_t sent_ = 0;
  bool closeAfterReply_ = false;
  std::size_t requestsDone_ = 0;
  std::size_t drained_ = 0;
  Clock::time_point since_;         // entered the current stage
  Clock::time_point lastProgress_;  // a byte moved
  Clock::time_point requestStart_;  // the first byte of the current request
};

}  // namespace account_server
