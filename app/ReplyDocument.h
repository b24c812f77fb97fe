#pragma once

#include <string_view>

#include <rapidjson/document.h>

// Parses the text of an account-server reply into `document`; true when it is
// one JSON object. The parser keeps its own stack on the heap, so nesting in a
// hostile reply cannot run the game thread off its stack.
bool parseReplyObject(std::string_view text, rapidjson::Document& document);
