/*
 * Writes a request as JSON straight into a buffer whose capacity is computed beforehand, and
 * overwrites that text with zeros on destruction. The constructor goes through the members twice,
 * first to add up the worst case and then to write them, so both passes must cover the same
 * strings. body() returns a view into the buffer, valid only while the request lives.
 */
#include "account/AccountRequest.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/Clock.h"

namespace {

// The most a JSON string takes per byte of its text ("\u001f"), and its quotes.
constexpr std::size_t kBytesPerTextByte = 6;
constexpr std::size_t kQuotes = 2;
// Braces, separators, integers and the "time" member.
constexpr std::size_t kFrameBytes = 64;

// The extra byte is for the colon or comma after the string: "time" counts as 4 * 6 + 2 + 1 = 27.
std::size_t worstCase(std::string_view text) { return text.size() * kBytesPerTextByte + kQuotes + 1; }

void wipe(char* bytes, std::size_t size) {
  // Volatile, so that the stores are not dropped as dead just before the memory goes.
  volatile char* out = bytes;
  for (std::size_t i = 0; i < size; ++i) out[i] = 0;
}

}  // namespace

struct AccountRequest::Text {
  explicit Text(std::size_t capacity) : buffer(nullptr, capacity), writer(buffer) {}
  ~Text() { wipe(const_cast<char*>(buffer.GetString()), buffer.GetSize()); }

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer;
};

AccountRequest::AccountRequest(std::string_view action, std::initializer_list<Member> members) {
  // For "deletePlayer" with an integer "playerid" this gives 64 + 39 + 75 + 27 = 205, then 51 + 64
  // = 115 for the member, 320 bytes in all.
  std::size_t capacity = kFrameBytes + worstCase("action") + worstCase(action) + worstCase("time");
  for (const Member& member : members) {
    capacity += worstCase(member.name) + kFrameBytes;
    if (const auto* text = std::get_if<std::string_view>(&member.value)) capacity += worstCase(*text);
  }
  text_ = std::make_unique<Text>(capacity);

  auto& writer = text_->writer;
  auto key = [&writer](std::string_view name) {
    writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  };
  writer.StartObject();
  key("action");
  writer.String(action.data(), static_cast<rapidjson::SizeType>(action.size()));
  for (const Member& member : members) {
    key(member.name);
    if (const auto* text = std::get_if<std::string_view>(&member.value))
      writer.String(text->data(), static_cast<rapidjson::SizeType>(text->size()));
    else
      writer.Int(std::get<std::int32_t>(member.value));
  }
  key("time");
  writer.Int(static_cast<std::int32_t>(engine::unixTime()));
  writer.EndObject();
}

AccountRequest::~AccountRequest() = default;

std::string_view AccountRequest::body() const { return {text_->buffer.GetString(), text_->buffer.GetSize()}; }
