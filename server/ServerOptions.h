#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/AccountHttpsServer.h"
#include "server/PasswordHasher.h"

namespace account_server {

struct ServerOptions {
  ServerSettings server;
  std::filesystem::path databaseFile = "ludora-accounts.sqlite";
  HashLimits hashLimits = HashLimits::standard();
  bool showHelp = false;
};

// Reads the command line (without the program name). Throws
// std::invalid_argument with a message for the user when it is not usable.
ServerOptions parseServerOptions(const std::vector<std::string>& arguments);

std::string serverUsage(const std::string& program);

}  // namespace account_server
