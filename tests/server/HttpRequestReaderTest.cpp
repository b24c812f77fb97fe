// How the server reads a request off the wire: both framings, any split of the
// bytes, and the refusals that keep a body within its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/HttpRequestReader.h"

namespace server_test {
namespace {

using account_server::HttpRequestReader;
using State = HttpRequestReader::State;

// Small limits let short texts cross them: the 300-character lines below overrun the head, and a
// 33-byte body is one too many.
constexpr std::size_t kHead = 256;
constexpr std::size_t kBody = 32;

// Feeds the text whole and a byte at a time; both must end alike.
struct Read {
  State state;
  std::string body;
  // The HTTP status of a refusal, or 0 when the request was read to its end.
  int status;
};

// Input only grows by appending, and the reader takes from it what it has used, so a half-received
// line waits there for its next byte. Whole, the step is the text's full length and the loop runs
// once; otherwise it moves one byte at a time. It stops as soon as the reader leaves Reading, so
// bytes after a refusal are never fed.
Read readAll(const std::string& text, bool byteByByte) {
  HttpRequestReader reader(kHead, kBody);
  std::string input;
  for (std::size_t at = 0; at < text.size() && reader.state() == State::Reading; at += byteByByte ? 1 : text.size()) {
    input += text.substr(at, byteByByte ? 1 : text.size());
    reader.read(input);
  }
  return {reader.state(), reader.body(), reader.failureStatus()};
}

TEST(HttpRequestReader, ReadsEitherFramingAndRefusesWhatBreaksTheRules) {
  const std::string post = "POST /api/v1 HTTP/1.1\r\nHost: x\r\n";
  struct Case {
    const char* what;
    std::string text;
    State state;
    std::string body;
    int status;
  };
  // Chunk sizes are hexadecimal. In the second case 3 announces "hel", 2 announces "lo" and 0 ends
  // the body, with the extension and the trailer dropped. In the chunked case over the limit, 20
  // means 32 bytes and fills the limit exactly, so the next chunk of 1 brings the 413. A size too
  // large to be a plausible number is answered with 400 instead, like one that is no number.
  const std::vector<Case> cases{
      {"a length", post + "Content-Length: 5\r\n\r\nhello", State::Done, "hello", 0},
      {"chunks with an extension and a trailer",
       post + "Transfer-Encoding: chunked\r\n\r\n3;x=y\r\nhel\r\n2\r\nlo\r\n0\r\nT: 1\r\n\r\n", State::Done, "hello",
       0},
      {"bare line ends", "POST /api/v1 HTTP/1.1\nContent-Length: 2\n\nok", State::Done, "ok", 0},
      {"no body", post + "\r\n", State::Done, "", 0},
      {"a body at the limit", post + "Content-Length: 32\r\n\r\n" + std::string(32, 'a'), State::Done,
       std::string(32, 'a'), 0},
      {"a length over the limit", post + "Content-Length: 33\r\n\r\n", State::Failed, "", 413},
      {"chunks over the limit", post + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'a') + "\r\n1\r\n",
       State::Failed, "", 413},
      {"a chunk size beyond any limit", post + "Transfer-Encoding: chunked\r\n\r\nfffffffffffffffff\r\n", State::Failed,
       "", 400},
      {"a chunk size that is no number", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", State::Failed, "", 400},
      {"a chunk longer than its size", post + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", State::Failed, "", 400},
      {"both framings", post + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n", State::Failed, "", 400},
      {"two lengths", post + "Content-Length: 3\r\nContent-Length: 4\r\n\r\n", State::Failed, "", 400},
      {"a length that is no number", post + "Content-Length: -1\r\n\r\n", State::Failed, "", 400},
      {"another transfer coding", post + "Transfer-Encoding: gzip\r\n\r\n", State::Failed, "", 501},
      {"a folded header", post + " folded\r\n\r\n", State::Failed, "", 400},
      {"a header without a colon", post + "nonsense\r\n\r\n", State::Failed, "", 400},
      {"another protocol", "POST /api/v1 HTTP/2.0\r\n\r\n", State::Failed, "", 505},
      {"no protocol", "POST /api/v1\r\n\r\n", State::Failed, "", 400},
      {"a request line over the limit", "POST /" + std::string(300, 'a'), State::Failed, "", 414},
      {"headers over the limit", post + "X: " + std::string(300, 'a'), State::Failed, "", 431},
      {"a trailer over the limit",
       post + "Transfer-Encoding: chunked\r\n\r\n0\r\nX: " + std::string(300, 'a') + "\r\n\r\n", State::Failed, "",
       431},
  };
  for (const Case& c : cases) {
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (byteByByte ? ", a byte at a time" : ", whole"));
      Read read = readAll(c.text, byteByByte);
      EXPECT_EQ(read.state, c.state);
      // The body is compared only for finished requests; for a refused one, just the state and
      // status are fixed.
      if (c.state == State::Done) {
        EXPECT_EQ(read.body, c.body);
      }
      EXPECT_EQ(read.status, c.status);
    }
  }
}

TEST(HttpRequestReader, KeepsWhatFollowsARequestForTheNextAndTellsWhetherToKeepTheConnection) {
  HttpRequestReader reader(kHead, kBody);
  std::string input =
      "POST /api/v1 HTTP/1.1\r\nContent-Length: 1\r\n\r\na"
      "GET /other HTTP/1.0\r\n\r\n";
  // Both requests are in the input at once, but the read stops at the end of the first, whose
  // length is 1, and leaves the GET untouched.
  ASSERT_EQ(reader.read(input), State::Done);
  EXPECT_EQ(reader.method(), "POST");
  EXPECT_EQ(reader.target(), "/api/v1");
  EXPECT_TRUE(reader.keepAlive());
  // The finished request's method, target and keep-alive answer are read before this, as the
  // reader is now made ready for the next one.
  reader.reset();
  // Nothing was added to the input, so this request can only come from what the first read left
  // behind.
  ASSERT_EQ(reader.read(input), State::Done);
  EXPECT_EQ(reader.method(), "GET");
  EXPECT_EQ(reader.target(), "/other");
  EXPECT_FALSE(reader.keepAlive()) << "HTTP/1.0 closes unless asked otherwise";
  EXPECT_TRUE(input.empty());

  // Each head completes the request line and adds a Connection header that reverses its version's
  // default: 1.1 would otherwise stay open and 1.0 would close. The capitals in Keep-Alive must
  // not matter.
  for (auto [head, keep] : {std::pair{"HTTP/1.1\r\nConnection: close", false},
                            std::pair{"HTTP/1.0\r\nConnection: Keep-Alive", true}}) {
    reader.reset();
    input = std::string("POST /api/v1 ") + head + "\r\n\r\n";
    ASSERT_EQ(reader.read(input), State::Done);
    EXPECT_EQ(reader.keepAlive(), keep) << head;
  }
}

}  // namespace
}  // namespace server_test
