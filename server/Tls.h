#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace account_server {

// The server's TLS settings: its certificate chain and key, TLS 1.2 or later.
class TlsContext {
 public:
  // Throws std::runtime_error when the certificate or the key cannot be used.
  TlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;
  SSL_CTX* get() const { return context_; }

 private:
  SSL_CTX* context_ = nullptr;
};

// The server's side of one TLS connection over a non-blocking socket, which
// it owns. Each call goes as far as the socket allows and says what it waits for.
class TlsStream {
 public:
  enum class Io { Done, WantRead, WantWrite, Closed };

  TlsStream(int socket, const TlsContext& context);
  ~TlsStream();
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  int socket() const { return socket_; }
  Io handshake();
  // Appends what has arrived to `into`, up to `most` bytes in all; Done when
  // it stopped at `most`.
  Io read(std::string& into, std::size_t most);
  // Sends from bytes[sent] on, moving `sent`; Done once all is sent.
  Io write(std::string_view bytes, std::size_t& sent);
  // Says goodbye and stops sending; what the client still sends can be read
  // and dropped with discard().
  void closeSending();
  // Reads and drops raw bytes, counting them in `dropped`; Closed once the
  // client has hung up.
  Io discard(std::size_t& dropped);

 private:
  Io failed(int result);

  int socket_;
  SSL* ssl_ = nullptr;
};

}  // namespace account_server
