/*
 * Parses by length, needing no terminator; arrays and bare values fail.
 */
#include "app/ReplyDocument.h"

bool parseReplyObject(std::string_view text, rapidjson::Document& document) {
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  return !document.HasParseError() && document.IsObject();
}
