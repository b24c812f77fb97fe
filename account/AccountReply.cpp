#include "account/AccountReply.h"

#include <string>

#include "app/HttpHelper.h"
#include "app/ReplyDocument.h"

AccountReply AccountReply::read(const engine::HttpResponse* response) {
  AccountReply reply;
  const std::string text = HttpHelper::translateDataToSrting(response);
  if (text.empty()) return reply;

  rapidjson::Document document;
  // The server answers with one object; any other shape is as unusable as text
  // that does not parse.
  if (!parseReplyObject(text, document)) {
    reply.kind = Kind::Unusable;
    return reply;
  }
  reply.kind = Kind::Answer;
  auto code = document.FindMember("ec");
  if (code != document.MemberEnd()) reply.ec = code->value.IsInt() ? code->value.GetInt() : kUnreadableCode;
  auto player = document.FindMember("playerid");
  if (player != document.MemberEnd() && player->value.IsInt()) reply.playerId = player->value.GetInt();
  return reply;
}
