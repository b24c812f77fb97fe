/*
 * Runs the real server program as a child process and checks its start, service, shutdown and exit
 * statuses; option parsing and certificate trust are tested inside the test process. ServerProcess
 * forks and executes the program, with standard output on a pipe that yields the chosen port and
 * standard error in a file that serves as the log. A test reads the first line, talks HTTPS to
 * that port, sends a signal, waits, and only then reads the log.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RequestBody.h"
#include "TestServer.h"
#include "server/ResultCodes.h"
#include "server/ServerOptions.h"

namespace server_test {
namespace {

using namespace account_server;

// The server program as a child process, its standard output on a pipe and its
// standard error in a file.
class ServerProcess {
 public:
  // Starts the program at once. A failed start is not reported here but shows in wait as status
  // 127.
  ServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      // Truncating lets several processes use the same file in turn, each starting with an empty
      // one.
      int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(error, STDERR_FILENO);
      close(pipeEnds[0]);
      // execv wants pointers to non-const char and a null pointer at the end. The strings belong
      // to the caller and live until the program image is replaced.
      std::vector<char*> argv{const_cast<char*>(LUDORA_ACCOUNT_SERVER_PROGRAM)};
      for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied from
      // the test process, which must not run twice.
      _exit(127);
    }
    // The parent has to give up the writing end, or firstLine would never see the end of the
    // output when a child exits without a word.
    close(pipeEnds[1]);
    // The stream now owns the descriptor, so fclose in the destructor closes it as well.
    output_ = fdopen(pipeEnds[0], "r");
  }

  // Covers tests that leave early through a failed ASSERT: the child is killed and then collected,
  // so that no process stays behind. After wait this is skipped, because the number may belong to
  // another process by then.
  ~ServerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_) std::fclose(output_);
  }

  // The first line the program writes, empty when it wrote none.
  std::string firstLine() {
    // Blocks until a line is complete or the output ends, which makes it double as the wait for
    // the server to be ready.
    char line[512];
    return std::fgets(line, sizeof line, output_) ? std::string(line) : std::string();
  }

  void signal(int number) { kill(pid_, number); }

  // The exit status, or -1 when the program did not exit normally.
  int wait() {
    // Waits without a time limit and must be called once only, since a collected child cannot be
    // waited for again.
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  bool exited_ = false;
};

// A file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ServerProgram, ServesWithItsOptionsUntilTerminated) {
  testing_support::TempDir dir;
  makeDevCertificates(dir.path());
  auto errors = dir / "stderr.txt";
  // Default hashing limits, as the program runs for real.
  ServerProcess process({"--port", "0", "--bind", "127.0.0.1", "--cert", (dir / "server.pem").string(),
                         "--key", (dir / "server-key.pem").string(), "--database",
                         (dir / "accounts.sqlite").string()},
                        errors);
  std::string line = process.firstLine();
  std::smatch match;
  ASSERT_TRUE(std::regex_search(line, match, std::regex(R"(^listening on https://127\.0\.0\.1:(\d+)/api/v1)")))
      << line << fileText(errors);
  // The match points into line, which therefore has to stay alive and unchanged up to here.
  int port = std::stoi(match[1]);

  auto client = verifyingClient("localhost", port, dir / "ca.pem");
  auto reply = client->Post(kApiPath, registerBody("dora", "program-pw"), "application/json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix
  // and leaves the player's number open.
  EXPECT_EQ(reply->body.rfind(R"({"ec":0,"playerid":)", 0), 0u) << reply->body;
  reply = client->Post(kApiPath, loginBody("dora", "program-pw"), "application/json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body.rfind(R"({"ec":0,"playerid":)", 0), 0u) << reply->body;

  process.signal(SIGTERM);
  // Status 0 means that the program handled SIGTERM and ended by itself; death by the signal would
  // give -1. Once it has ended, the log is complete and can be read.
  EXPECT_EQ(process.wait(), 0);
  std::string log = fileText(errors);
  EXPECT_NE(log.find("action=register ec=0"), std::string::npos) << log;
  EXPECT_NE(log.find("action=login ec=0"), std::string::npos) << log;
  EXPECT_EQ(log.find("program-pw"), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists(dir / "accounts.sqlite"));
}

TEST(ServerProgram, RefusesUnusableCommandLines) {
  testing_support::TempDir dir;
  std::string cert = (dir / "missing.pem").string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  // Status 2 stands for a command line that is refused, as with 70000, which is above the highest
  // port 65535, or 80x with its trailing letter. Status 1 is for one that parses but cannot be
  // served, here because the certificate file was never created.
  const Case cases[] = {
      {{}, 2},
      {{"--cert", cert}, 2},
      {{"--cert", cert, "--key", cert, "--port"}, 2},
      {{"--cert", cert, "--key", cert, "--port", "70000"}, 2},
      {{"--cert", cert, "--key", cert, "--port", "80x"}, 2},
      {{"--cert", cert, "--key", cert, "--hash-limits", "fast"}, 2},
      {{"--cert", cert, "--key", cert, "--verbose", "1"}, 2},
      {{"--cert", cert, "--key", cert, "--database", (dir / "db").string()}, 1},  // no such certificate
      {{"--help"}, 0},
  };
  for (const auto& c : cases) {
    // A new process for each case, gone before the next one empties the shared error file.
    ServerProcess process(c.arguments, dir / "stderr.txt");
    std::string joined;
    for (const auto& argument : c.arguments) joined += argument + " ";
    EXPECT_EQ(process.wait(), c.status) << joined << fileText(dir / "stderr.txt");
  }
}

TEST(ServerProgram, OptionsFillTheSettings) {
  auto options = parseServerOptions({"--port", "8443", "--bind", "0.0.0.0", "--database", "a.db", "--cert",
                                     "c.pem", "--key", "k.pem", "--hash-limits", "minimal"});
  EXPECT_EQ(options.server.port, 8443);
  EXPECT_EQ(options.server.bindAddress, "0.0.0.0");
  EXPECT_EQ(options.databaseFile, "a.db");
  EXPECT_EQ(options.server.certificateFile, "c.pem");
  EXPECT_EQ(options.server.keyFile, "k.pem");
  // The memory limit stands in for the whole set of limits when telling minimal from standard.
  EXPECT_EQ(options.hashLimits.memLimit, HashLimits::minimal().memLimit);

  // Only the certificate and key are given, so what follows are the defaults, among them the local
  // address and a body limit of 65536 bytes.
  auto defaults = parseServerOptions({"--cert", "c.pem", "--key", "k.pem"});
  EXPECT_EQ(defaults.server.port, 10571);
  EXPECT_EQ(defaults.server.bindAddress, "127.0.0.1");
  EXPECT_EQ(defaults.server.maxBodyBytes, 64u * 1024u);
  EXPECT_EQ(defaults.hashLimits.memLimit, HashLimits::standard().memLimit);
}

TEST(ServerTls, ClientsTrustTheServerOnlyThroughTheGivenAuthority) {
  TestServer server;
  // The certificate has to be valid for both the address and the name. Any reply will do, even a
  // refused login, as only the connection is tested.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    auto reply = server.client(host)->Post(kApiPath, loginBody("x", "y"), "application/json");
    EXPECT_TRUE(reply) << host;
  }

  // A second authority made in the same way, so the two differ in their keys and not in their
  // form.
  testing_support::TempDir otherDir;
  makeDevCertificates(otherDir.path());
  auto stranger = verifyingClient("127.0.0.1", server.port(), otherDir / "ca.pem");
  auto refused = stranger->Post(kApiPath, loginBody("x", "y"), "application/json");
  EXPECT_FALSE(refused);
  // The exact error matters: a server that could not be reached would also give no reply.
  EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);
}

}  // namespace
}  // namespace server_test
