/*
 * Turns the command-line words into a ServerOptions, starting from its defaults and overwriting a
 * field for each option met, so a repeated option keeps its last value. The helpers for ports and
 * hash limits throw std::invalid_argument as the main loop does, which gives the caller one kind
 * of error to report.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <stdexcept>

namespace account_server {

namespace {

int parsePort(const std::string& text) {
  int port = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character that is no digit, so the end check refuses "80x",
  // while "70000" parses but fails the range check. 0 passes, as it asks for any free port.
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
    throw std::invalid_argument("not a port number: " + text);
  }
  return port;
}

HashLimits parseHashLimits(const std::string& text) {
  if (text == "standard") return HashLimits::standard();
  if (text == "interactive") return HashLimits::interactive();
  if (text == "minimal") return HashLimits::minimal();
  throw std::invalid_argument("--hash-limits takes standard, interactive or minimal, not " + text);
}

}  // namespace

ServerOptions parseServerOptions(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      options.showHelp = true;
      // Parsing goes on after a help request, so a bad option later in the line still throws.
      continue;
    }
    if (i + 1 >= arguments.size()) throw std::invalid_argument("missing value after " + option);
    // Steps onto the value, so that the loop's own increment moves past the pair.
    const std::string& value = arguments[++i];
    if (option == "--port") {
      options.server.port = parsePort(value);
    } else if (option == "--bind") {
      options.server.bindAddress = value;
    } else if (option == "--database") {
      options.databaseFile = value;
    } else if (option == "--cert") {
      options.server.certificateFile = value;
    } else if (option == "--key") {
      options.server.keyFile = value;
    } else if (option == "--hash-limits") {
      options.hashLimits = parseHashLimits(value);
    } else {
      throw std::invalid_argument("unknown option " + option);
    }
  }
  // A request for help must get through without the two files.
  if (!options.showHelp && (options.server.certificateFile.empty() || options.server.keyFile.empty())) {
    throw std::invalid_argument("--cert and --key are required");
  }
  return options;
}

// The defaults named in this text are literals, so a default changed in the settings has to be
// changed here too.
std::string serverUsage(const std::string& program) {
  return "usage: " + program +
         " --cert FILE --key FILE [options]\n"
         "Serves the game's account protocol over HTTPS (POST " +
         kApiPath +
         ").\n"
         "  --cert FILE          the server's certificate (PEM)\n"
         "  --key FILE           the server's private key (PEM)\n"
         "  --port N             port to listen on (default 10571; 0 picks a free one)\n"
         "  --bind ADDRESS       address to listen on (default 127.0.0.1)\n"
         "  --database FILE      the SQLite file of accounts and progress\n"
         "                       (default ludora-accounts.sqlite; created when missing)\n"
         "  --hash-limits KIND   password hashing cost: standard (default, 19 MiB),\n"
         "                       interactive (64 MiB) or minimal (tests only)\n";
}

}  // namespace account_server
