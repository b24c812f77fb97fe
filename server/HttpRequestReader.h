#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace account_server {

// Reads one HTTP/1.1 request from the bytes of a connection as they arrive,
// holding no more than the limits allow: the request line and headers up to
// maxHeadBytes, the body up to maxBodyBytes whether it comes with a
// Content-Length or chunked. A request past a limit fails the moment it passes
// it, so a body that never ends is cut off there.
class HttpRequestReader {
 public:
  enum class State { Reading, Done, Failed };

  HttpRequestReader(std::size_t maxHeadBytes, std::size_t maxBodyBytes);

  // Takes bytes from the front of `input` and erases what it used; what is
  // left after Done belongs to the next request.
  State read(std::string& input);
  State state() const { return state_; }
  // Back to the start, for the next request on the connection.
  void reset();

  // Once some byte of the request has come.
  bool started() const { return started_; }

  // After Done.
  const std::string& method() const { return method_; }
  const std::string& target() const { return target_; }
  const std::string& body() const { return body_; }
  bool keepAlive() const { return keepAlive_; }
  // After Failed: the HTTP status that says why (400, 413, 414, 431, 501, 505).
  int failureStatus() const { return failureStatus_; }

 private:
  enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

  State fail(int status);
  // One line of the head or of the chunk framing; false while it is not whole.
  bool takeLine(std::string& input, std::string& line, std::size_t limit, int statusWhenLong);
  State readHead(std::string& input);
  bool applyHeader(std::string_view line);
  State finishHead();
  void appendBody(std::string& input, std::size_t count);

  std::size_t maxHeadBytes_;
  std::size_t maxBodyBytes_;
  State state_ = State::Reading;
  Part part_ = Part::Head;
  bool started_ = false;
  std::size_t headBytes_ = 0;
  std::string method_, target_, version_, body_;
  bool keepAlive_ = true;
  bool chunked_ = false;
  bool hasLength_ = false;
  std::size_t length_ = 0;
  std::size_t chunkLeft_ = 0;
  int failureStatus_ = 0;
};

}  // namespace account_server
