#include "server/ClientConnection.h"

#include <algorithm>

namespace account_server {

namespace {

// How long, and how much, a closing connection may go on sending before it is
// dropped: its reply has gone, and what it sends is read only so that the
// reply arrives before the close.
constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr std::size_t kDrainBytes = 256 * 1024;

}  // namespace

ClientConnection::ClientConnection(std::uint64_t id, int socket, const TlsContext& tls,
                                   const ServerSettings& settings, Clock::time_point now)
    : id_(id),
      tls_(socket, tls),
      settings_(settings),
      reader_(settings.maxHeadBytes, settings.maxBodyBytes),
      since_(now),
      lastProgress_(now),
      requestStart_(now) {}

void ClientConnection::enter(Stage stage, Clock::time_point now) {
  stage_ = stage;
  since_ = now;
  lastProgress_ = now;
}

bool ClientConnection::mayKeepOpen() const {
  return reader_.keepAlive() && requestsDone_ + 1 < settings_.requestsPerConnection;
}

ClientConnection::Event ClientConnection::step(Clock::time_point now) {
  for (;;) {
    switch (stage_) {
      case Stage::Handshake:
        wants_ = tls_.handshake();
        if (wants_ == TlsStream::Io::Closed) stage_ = Stage::Finished;
        if (wants_ != TlsStream::Io::Done) return Event::None;
        enter(Stage::Reading, now);
        break;
      case Stage::Reading: {
        // Never more than one request's worth waits here: the rest stays in the socket.
        std::size_t before = input_.size();
        wants_ = tls_.read(input_, settings_.maxHeadBytes + settings_.maxBodyBytes);
        if (input_.size() != before) {
          // The first request's time runs from the connection's start, the handshake's share included.
          if (!reader_.started() && requestsDone_ > 0) requestStart_ = now;
          lastProgress_ = now;
        }
        HttpRequestReader::State state = reader_.read(input_);
        if (state == HttpRequestReader::State::Done) {
          enter(Stage::Working, now);
          wants_ = TlsStream::Io::Done;
          return Event::RequestReady;
        }
        if (state == HttpRequestReader::State::Failed) {
          enter(Stage::Working, now);
          wants_ = TlsStream::Io::Done;
          return Event::RequestRefused;
        }
        if (wants_ == TlsStream::Io::Closed) stage_ = Stage::Finished;
        if (wants_ != TlsStream::Io::Done) return Event::None;
        break;  // the buffer filled up: read on once the reader has taken it
      }
      case Stage::Working:
        return Event::None;
      case Stage::Writing: {
        std::size_t before = sent_;
        wants_ = tls_.write(output_, sent_);
        if (sent_ != before) lastProgress_ = now;
        if (wants_ == TlsStream::Io::Closed) stage_ = Stage::Finished;
        if (wants_ != TlsStream::Io::Done) return Event::None;
        ++requestsDone_;
        output_.clear();
        sent_ = 0;
        if (closeAfterReply_) {
          tls_.closeSending();
          enter(Stage::Draining, now);
          break;
        }
        reader_.reset();
        enter(Stage::Reading, now);
        requestStart_ = now;
        break;  // a request the client sent meanwhile may be waiting already
      }
      case Stage::Draining:
        wants_ = tls_.discard(drained_);
        if (wants_ == TlsStream::Io::Closed || drained_ > kDrainBytes) stage_ = Stage::Finished;
        return Event::None;
      case Stage::Finished:
        return Event::None;
    }
  }
}

void ClientConnection::reply(std::string response, bool last, Clock::time_point now) {
  output_ = std::move(response);
  sent_ = 0;
  closeAfterReply_ = last;
  enter(Stage::Writing, now);
  step(now);
}

bool ClientConnection::expired(Clock::time_point now) const {
  switch (stage_) {
    case Stage::Handshake:
      return now - since_ > std::min(settings_.readTimeout, settings_.requestTimeout);
    case Stage::Reading:
      if (!reader_.started() && requestsDone_ > 0) return now - since_ > settings_.idleTimeout;
      if (!reader_.started() && now - since_ > settings_.idleTimeout) return true;
      return now - lastProgress_ > settings_.readTimeout || now - requestStart_ > settings_.requestTimeout;
    case Stage::Writing:
      return now - lastProgress_ > settings_.writeTimeout;
    case Stage::Draining:
      return now - since_ > kDrainTime;
    case Stage::Working:
    case Stage::Finished:
      return false;
  }
  return false;
}

}  // namespace account_server
