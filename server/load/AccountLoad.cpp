/*
 * Runs simulated players against a server over HTTPS and measures the replies. runLoad gives each
 * Player a thread of its own, and every request goes through ask(), which adds its time and
 * outcome to the shared Tally under its mutex. Once the threads have ended, the players check
 * their last acknowledged uploads again, and the collected times become the median, 95th
 * percentile and maximum that describe() prints.
 */
#include "server/load/AccountLoad.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace account_load {

namespace {

using Clock = std::chrono::steady_clock;
// Must equal the server's ec::kBusy, or busy answers are no longer asked again.
constexpr int kBusy = -7;
constexpr int kMostTries = 20;

struct Progress {
  int level = 0, coin = 0, booster = 0;
  bool operator==(const Progress&) const = default;
};

// A request object member by member, "action" first and "time" last, as the game writes it.
class Body {
 public:
  // Opens the object and leaves it open for further members; finish() adds "time" and closes it,
  // so it is called once and last.
  explicit Body(const char* action) : writer_(buffer_) {
    writer_.StartObject();
    text("action", action);
  }
  Body& text(const char* name, const std::string& value) {
    writer_.Key(name);
    writer_.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
  }
  Body& integer(const char* name, int value) {
    writer_.Key(name);
    writer_.Int(value);
    return *this;
  }
  std::string finish() {
    integer("time", static_cast<int>(std::time(nullptr)));
    writer_.EndObject();
    return buffer_.GetString();
  }

 private:
  // Declared before writer_, which is constructed with a reference to it.
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

// Sent as a string member, not as a nested object: Body::text escapes the quotes in it.
std::string progressText(const Progress& p) {
  return "{\"level\":" + std::to_string(p.level) + ",\"coin\":" + std::to_string(p.coin) +
         ",\"GameBooster1\":" + std::to_string(p.booster) + "}";
}

struct Tally {
  std::mutex mutex;
  std::vector<double> times;
  LoadResult result;
};

// One player's requests; each reply's time and code go into the tally.
class Player {
 public:
  Player(const LoadSettings& settings, Tally& tally, int index)
      : settings_(settings), tally_(tally), account_(settings.namePrefix + "-" + std::to_string(index)) {}

  // Gives up when registration brings no player id, for instance because an earlier run with the
  // same prefix took the account name. playerId_ then stays 0, which makes checkFinal() skip this
  // player.
  void play() {
    auto registered = ask(Body("register").text("account", account_).text("password", "pw").text("language", "0").finish());
    if (!registered || code(*registered) != 0 || !(*registered)["playerid"].IsInt()) return;
    playerId_ = (*registered)["playerid"].GetInt();
    std::optional<Progress> acknowledged;
    for (int round = 0; round < settings_.rounds; ++round) {
      ask(Body("login").text("account", account_).text("password", "pw").finish());
      // The numbers change with the round, so values left from another round do not compare equal.
      // In round 2, player 1234 uploads level 102, coin 2234 and booster 2.
      Progress mine{100 + round, 1000 * round + playerId_ % 1000, round};
      auto stored = ask(Body("setPlayerGameData").integer("playerid", playerId_).text("values", progressText(mine)).finish());
      if (stored && code(*stored) == 0) acknowledged = mine;
      if (acknowledged && !readBack(*acknowledged)) lost(1);
    }
  }

  // After every player is done: the last acknowledged upload is what the server holds.
  void checkFinal() {
    if (playerId_ == 0 || !lastAcknowledged_) return;
    if (!readBack(*lastAcknowledged_)) lost(1);
  }

 private:
  static int code(const rapidjson::Document& reply) {
    auto found = reply.FindMember("ec");
    return found != reply.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
  }

  bool readBack(const Progress& expected) {
    // Kept for checkFinal(), which repeats this comparison after the other players have finished.
    lastAcknowledged_ = expected;
    auto reply = ask(Body("getPlayerGameData")
                         .integer("playerid", playerId_)
                         .text("types", R"(["level","coin","GameBooster1"])")
                         .finish());
    if (!reply || code(*reply) != 0 || !(*reply)["values"].IsObject()) return true;  // unanswered, counted there
    const auto& values = (*reply)["values"];
    auto number = [&values](const char* name) {
      auto found = values.FindMember(name);
      // A missing or non-integer member becomes -1, which differs from an uploaded level of 100 or
      // more and a booster count of 0 or more.
      return found != values.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : -1;
    };
    return Progress{number("level"), number("coin"), number("GameBooster1")} == expected;
  }

  void lost(std::size_t count) {
    std::lock_guard lock(tally_.mutex);
    tally_.result.writesLost += count;
  }

  // Posts on a fresh connection, asking again after a busy answer as a player would.
  std::optional<rapidjson::Document> ask(const std::string& body) {
    // Each try counts as a request of its own. A pause of 200 ms follows each busy answer, 4 s in
    // all at worst, and the body with its "time" stays the same throughout.
    for (int attempt = 0; attempt < kMostTries; ++attempt) {
      httplib::SSLClient client(settings_.host, settings_.port);
      client.set_ca_cert_path(settings_.caFile.c_str());
      client.enable_server_certificate_verification(true);
      client.set_connection_timeout(std::chrono::seconds(15));
      client.set_read_timeout(std::chrono::seconds(15));
      // Taken before Post opens the connection, so the measured time includes connecting and the
      // TLS handshake.
      Clock::time_point sent = Clock::now();
      auto reply = client.Post("/api/v1", body, "application/json");
      double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
      rapidjson::Document document;
      if (reply) document.Parse(reply->body.c_str());
      bool answered = reply && !document.HasParseError() && document.IsObject();
      // 1 is neither success nor kBusy, so an unanswered request raises neither of those counts.
      int result = answered ? code(document) : 1;
      {
        std::lock_guard lock(tally_.mutex);
        LoadResult& tally = tally_.result;
        ++tally.requests;
        tally_.times.push_back(seconds);
        if (!answered) ++tally.unanswered;
        // Busy answers count here too when they are quick enough.
        if (answered && seconds <= std::chrono::duration<double>(settings_.deadline).count()) ++tally.inTime;
        if (answered && result == 0) ++tally.succeeded;
        if (result == kBusy) ++tally.busy;
      }
      if (!answered) return std::nullopt;
      if (result != kBusy) return document;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::nullopt;
  }

  const LoadSettings& settings_;
  Tally& tally_;
  std::string account_;
  int playerId_ = 0;
  std::optional<Progress> lastAcknowledged_;
};

double quantile(std::vector<double>& times, double q) {
  if (times.empty()) return 0;
  // With 10 times, 0.95 gives index 9, the last; with 4 times, 0.5 gives index 2, the upper of the
  // two middle values. The minimum keeps a q of 1 inside the vector.
  std::size_t at = std::min(times.size() - 1, static_cast<std::size_t>(q * static_cast<double>(times.size())));
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(at), times.end());
  return times[at];
}

}  // namespace

LoadResult runLoad(const LoadSettings& settings) {
  Tally tally;
  std::vector<Player> players;
  players.reserve(static_cast<std::size_t>(settings.clients));
  for (int i = 0; i < settings.clients; ++i) players.emplace_back(settings, tally, i);
  // Holds the threads back until the last one has started, so that the players begin together.
  std::latch start(settings.clients);
  Clock::time_point began = Clock::now();
  {
    // A jthread joins when it is destroyed, so the end of this block waits for the players before
    // the elapsed time is taken and the tally is read without its lock.
    std::vector<std::jthread> threads;
    for (Player& player : players)
      threads.emplace_back([&start, &player] {
        start.arrive_and_wait();
        player.play();
      });
  }
  tally.result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  for (Player& player : players) player.checkFinal();
  LoadResult result = tally.result;
  result.medianSeconds = quantile(tally.times, 0.5);
  result.p95Seconds = quantile(tally.times, 0.95);
  result.slowestSeconds = tally.times.empty() ? 0 : *std::max_element(tally.times.begin(), tally.times.end());
  return result;
}

std::string describe(const LoadSettings& settings, const LoadResult& r) {
  char text[1024];
  // The rate and the percentage fall back to 0 when no time or no request was counted, which
  // avoids dividing by zero.
  std::snprintf(text, sizeof text,
                "%d clients x (register + %d rounds of login, upload, download): %zu requests in %.2f s, %.0f/s\n"
                "answered within %.1f s: %zu of %zu (%.1f%%); ec 0: %zu; busy answers asked again: %zu; "
                "unanswered: %zu\n"
                "reply time: median %.3f s, 95th percentile %.3f s, slowest %.3f s\n"
                "writes lost: %zu\n",
                settings.clients, settings.rounds, r.requests, r.seconds,
                r.seconds > 0 ? static_cast<double>(r.requests) / r.seconds : 0.0,
                std::chrono::duration<double>(settings.deadline).count(), r.inTime, r.requests,
                r.requests ? 100.0 * static_cast<double>(r.inTime) / static_cast<double>(r.requests) : 0.0, r.succeeded,
                r.busy, r.unanswered, r.medianSeconds, r.p95Seconds, r.slowestSeconds, r.writesLost);
  return text;
}

}  // namespace account_load
