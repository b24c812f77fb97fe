/*
 * Parses one HTTP request in pieces, as a state machine that can stop after any byte. read loops
 * over the current part_: the head first, then a counted body, or chunk size, data and end in turn
 * until the trailer. A part that lacks bytes returns with part_ and the counters kept, and the
 * next call goes on from there. Used bytes are erased from the caller's buffer. Once state_ is
 * Done or Failed, read takes nothing more until reset.
 */
#include "server/HttpRequestReader.h"

#include <algorithm>
#include <cctype>

namespace account_server {

namespace {

constexpr std::size_t kChunkLineLimit = 1024;

std::string lowered(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits only, and no more than a body could ever be.
bool readLength(std::string_view text, std::size_t& length) {
  // Eighteen digits stay below 2^63, so the sum cannot overflow a 64-bit size_t.
  if (text.empty() || text.size() > 18) return false;
  length = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return true;
}

// The size at the start of a chunk line, before any extension.
bool readChunkSize(std::string_view line, std::size_t& size) {
  std::size_t end = std::min(line.find(';'), line.size());
  std::string_view digits = trimmed(line.substr(0, end));
  // Fifteen hex digits are 60 bits, so the size cannot overflow a 64-bit size_t. "1a;x=1" is cut
  // to "1a" and gives 1 * 16 + 10 = 26.
  if (digits.empty() || digits.size() > 15) return false;
  size = 0;
  for (char c : digits) {
    int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                                                           : -1;
    if (value < 0) return false;
    size = size * 16 + static_cast<std::size_t>(value);
  }
  return true;
}

}  // namespace

HttpRequestReader::HttpRequestReader(std::size_t maxHeadBytes, std::size_t maxBodyBytes)
    : maxHeadBytes_(maxHeadBytes), maxBodyBytes_(maxBodyBytes) {}

void HttpRequestReader::reset() { *this = HttpRequestReader(maxHeadBytes_, maxBodyBytes_); }

HttpRequestReader::State HttpRequestReader::fail(int status) {
  failureStatus_ = status;
  return state_ = State::Failed;
}

// False means either that the line is incomplete or that it was too long and fail has run; callers
// return state_, which tells the two apart. The limit counts a '\r' but not the '\n'.
bool HttpRequestReader::takeLine(std::string& input, std::string& line, std::size_t limit, int statusWhenLong) {
  std::size_t end = input.find('\n');
  if (end == std::string::npos) {
    if (input.size() > limit) fail(statusWhenLong);
    return false;
  }
  if (end > limit) {
    fail(statusWhenLong);
    return false;
  }
  line.assign(input, 0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  input.erase(0, end + 1);
  return true;
}

HttpRequestReader::State HttpRequestReader::read(std::string& input) {
  if (!input.empty()) started_ = true;
  while (state_ == State::Reading) {
    std::string line;
    switch (part_) {
      case Part::Head:
        // Still Reading but no longer in Head means the head is complete, and the loop goes on
        // with the body bytes already in input.
        if (readHead(input) == State::Reading && part_ == Part::Head) return state_;
        break;
      case Part::Body:
        if (input.empty()) return state_;
        appendBody(input, std::min(input.size(), length_ - body_.size()));
        if (body_.size() == length_) state_ = State::Done;
        break;
      case Part::ChunkSize: {
        if (!takeLine(input, line, kChunkLineLimit, 400)) return state_;
        std::size_t size = 0;
        if (!readChunkSize(line, size)) return fail(400);
        // body_ never exceeds maxBodyBytes_, so the subtraction cannot wrap. With a limit of 1000
        // and 900 bytes held, a chunk of 101 is refused before its data is read.
        if (size > maxBodyBytes_ - body_.size()) return fail(413);
        chunkLeft_ = size;
        part_ = size == 0 ? Part::Trailer : Part::ChunkData;
        break;
      }
      case Part::ChunkData: {
        if (input.empty()) return state_;
        std::size_t count = std::min(input.size(), chunkLeft_);
        appendBody(input, count);
        chunkLeft_ -= count;
        if (chunkLeft_ == 0) part_ = Part::ChunkEnd;
        break;
      }
      case Part::ChunkEnd:
        if (!takeLine(input, line, kChunkLineLimit, 400)) return state_;
        if (!line.empty()) return fail(400);
        part_ = Part::ChunkSize;
        break;
      case Part::Trailer: {
        // Trailer lines share the head's allowance; they are dropped, not applied as headers.
        std::size_t room = maxHeadBytes_ - std::min(headBytes_, maxHeadBytes_);
        std::size_t before = input.size();
        if (!takeLine(input, line, room, 431)) return state_;
        headBytes_ += before - input.size();
        if (line.empty()) state_ = State::Done;
        break;
      }
    }
  }
  return state_;
}

HttpRequestReader::State HttpRequestReader::readHead(std::string& input) {
  for (;;) {
    // A line's '\n' is not held against room, so headBytes_ can end one past the limit: at 90 of
    // 100, a line of 10 bytes passes and makes it 101. Without std::min the next subtraction would
    // wrap to a huge room.
    std::size_t room = maxHeadBytes_ - std::min(headBytes_, maxHeadBytes_);
    std::string line;
    std::size_t before = input.size();
    // method_ is empty until the request line is read, so an overlong request line gives 414 and
    // an overlong header 431.
    if (!takeLine(input, line, room, method_.empty() ? 414 : 431)) return state_;
    headBytes_ += before - input.size();
    if (method_.empty()) {
      if (line.empty()) continue;  // stray line ends before a request are allowed
      std::size_t first = line.find(' ');
      std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
      // Exactly two spaces are allowed: "GET /a b HTTP/1.1" has three and is refused.
      if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) return fail(400);
      method_ = line.substr(0, first);
      target_ = line.substr(first + 1, second - first - 1);
      version_ = line.substr(second + 1);
      if (method_.empty() || target_.empty()) return fail(400);
      if (version_ != "HTTP/1.1" && version_ != "HTTP/1.0") return fail(version_.starts_with("HTTP/") ? 505 : 400);
      keepAlive_ = version_ == "HTTP/1.1";
      continue;
    }
    if (line.empty()) return finishHead();
    if (!applyHeader(line)) return state_;
  }
}

bool HttpRequestReader::applyHeader(std::string_view line) {
  std::size_t colon = line.find(':');
  // Folded lines and nameless fields are refused rather than guessed at.
  if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' || line.front() == '\t') {
    fail(400);
    return false;
  }
  std::string name = lowered(trimmed(line.substr(0, colon)));
  std::string value = lowered(trimmed(line.substr(colon + 1)));
  if (name == "content-length") {
    std::size_t length = 0;
    // Content-Length may be repeated only with the same value; "5, 5" in one line fails on the
    // comma.
    if (!readLength(value, length) || (hasLength_ && length != length_)) {
      fail(400);
      return false;
    }
    hasLength_ = true;
    length_ = length;
  } else if (name == "transfer-encoding") {
    if (value != "chunked") {
      fail(501);
      return false;
    }
    chunked_ = true;
  } else if (name == "connection") {
    if (value.find("close") != std::string::npos) keepAlive_ = false;
    if (value.find("keep-alive") != std::string::npos) keepAlive_ = true;
  }
  return true;
}

HttpRequestReader::State HttpRequestReader::finishHead() {
  // Both framings at once is how requests are smuggled past a proxy.
  if (chunked_ && hasLength_) return fail(400);
  if (chunked_) {
    part_ = Part::ChunkSize;
    return state_;
  }
  if (length_ > maxBodyBytes_) return fail(413);
  part_ = Part::Body;
  // Also the case of a request without Content-Length. Waiting in Body would stall, since that
  // part returns on empty input.
  if (length_ == 0) state_ = State::Done;
  return state_;
}

void HttpRequestReader::appendBody(std::string& input, std::size_t count) {
  body_.append(input, 0, count);
  input.erase(0, count);
}

}  // namespace account_server
