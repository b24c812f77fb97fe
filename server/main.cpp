// ludora-account-server: the account server the game talks to, for development
// and tests. See server/README.md.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

#include <pthread.h>

#include "server/AccountDatabase.h"
#include "server/AccountHttpsServer.h"
#include "server/AccountService.h"
#include "server/ServerOptions.h"

namespace {

using namespace account_server;

// Ends the server on SIGINT or SIGTERM. The signals are blocked in every
// thread and taken by one waiting thread, so stopping runs as ordinary code
// rather than inside a signal handler.
class StopOnSignal {
 public:
  StopOnSignal() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  }

  void watch(AccountHttpsServer& server) {
    std::thread([this, &server] {
      int signal = 0;
      sigwait(&signals_, &signal);
      server.stop();
    }).detach();
  }

 private:
  sigset_t signals_;
};

int serve(const ServerOptions& options) {
  // Before any thread starts, so that every thread inherits the blocked signals.
  StopOnSignal stopOnSignal;
  LogSink log = standardErrorLog();
  AccountDatabase database(options.databaseFile);
  AccountService service(database, PasswordHasher(options.hashLimits));
  AccountHttpsServer server(options.server, service, log);
  int port = server.bind();
  stopOnSignal.watch(server);
  // Standard output carries this one line, so that a parent that asked for
  // any free port can read which one it got.
  std::printf("listening on https://%s:%d%s\n", options.server.bindAddress.c_str(), port, kApiPath);
  std::fflush(stdout);
  log("started, database " + options.databaseFile.string());
  bool served = server.run();
  log("stopped");
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "ludora-account-server";
  ServerOptions options;
  try {
    options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << program << ": " << error.what() << "\n" << serverUsage(program);
    return 2;
  }
  if (options.showHelp) {
    std::cout << serverUsage(program);
    return 0;
  }
  try {
    return serve(options);
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << "\n";
    return 1;
  }
}
