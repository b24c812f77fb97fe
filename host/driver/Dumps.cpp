#include "host/driver/Dumps.h"

#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/media/audio/RecordingAudioBackend.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "host/driver/JsonLine.h"
#include "host/driver/PopupClasses.h"

namespace host {
namespace {

void collectPopups(engine::Node* node, std::vector<engine::Node*>& out) {
  for (engine::Node* child : node->getChildren()) {
    if (isPopupClass(child->className())) out.push_back(child);
    collectPopups(child, out);
  }
}

void writeNode(Writer& w, engine::Node* node) {
  w.StartObject();
  w.Key("class");
  w.String(node->className().c_str());
  w.Key("tag");
  w.Int(node->getTag());
  w.Key("z");
  w.Int(node->getLocalZOrder());
  w.Key("x");
  writeNumber(w, node->getPositionX());
  w.Key("y");
  writeNumber(w, node->getPositionY());
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && !sprite->getPictureName().empty()) {
    w.Key("picture");
    w.String(sprite->getPictureName().c_str());
  }
  w.Key("opacity");
  w.Int(node->getOpacity());
  w.Key("visible");
  w.Bool(node->isVisible());
  std::vector<int> tags = engine::Director::instance().getActionManager().runningActionTags(node);
  if (!tags.empty()) {
    w.Key("actions");
    w.StartArray();
    for (int tag : tags) w.Int(tag);
    w.EndArray();
  }
  if (node->getChildrenCount() > 0) {
    w.Key("children");
    w.StartArray();
    for (engine::Node* child : node->getChildren()) writeNode(w, child);
    w.EndArray();
  }
  w.EndObject();
}

bool isInside(const engine::Node* node, const engine::Node* root) {
  for (const engine::Node* n = node; n; n = n->getParent())
    if (n == root) return true;
  return false;
}

}  // namespace

engine::Node* mainLayer() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene || scene->getChildrenCount() == 0) return nullptr;
  return scene->getChildren().front();
}

std::vector<engine::Node*> openPopups() {
  std::vector<engine::Node*> popups;
  if (engine::Scene* scene = engine::Director::instance().getRunningScene()) collectPopups(scene, popups);
  return popups;
}

std::string dumpScene(double time) {
  JsonLine dump("scene", time);
  Writer& w = dump.writer();
  w.Key("scene");
  engine::Node* main = mainLayer();
  if (main)
    w.String(main->className().c_str());
  else
    w.Null();
  w.Key("popups");
  w.StartArray();
  for (engine::Node* popup : openPopups()) w.String(popup->className().c_str());
  w.EndArray();
  return dump.finish();
}

std::string dumpTree(double time) {
  JsonLine dump("tree", time);
  Writer& w = dump.writer();
  w.Key("root");
  if (engine::Scene* scene = engine::Director::instance().getRunningScene())
    writeNode(w, scene);
  else
    w.Null();
  return dump.finish();
}

std::string dumpTimers(double time) {
  JsonLine dump("timers", time);
  Writer& w = dump.writer();
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  w.Key("timers");
  w.StartArray();
  for (const engine::TimerInfo& timer : engine::Director::instance().getScheduler().pending()) {
    if (!scene || !isInside(timer.target, scene)) continue;
    w.StartObject();
    w.Key("node");
    w.String(timer.target->className().c_str());
    w.Key("callback");
    w.String(timer.name.c_str());
    w.Key("interval");
    writeNumber(w, timer.interval);
    w.Key("next");
    writeNumber(w, timer.untilNext);
    w.Key("repeating");
    w.Bool(timer.repeating);
    w.EndObject();
  }
  w.EndArray();
  return dump.finish();
}

std::string dumpJava(double time, const engine::ScriptedJavaBridge& java) {
  JsonLine dump("java", time);
  Writer& w = dump.writer();
  w.Key("calls");
  w.StartArray();
  for (const engine::JavaCall& call : java.calls()) {
    w.StartObject();
    w.Key("method");
    w.String(call.method.c_str());
    w.Key("signature");
    w.String(call.signature.c_str());
    w.Key("args");
    w.StartArray();
    for (int argument : call.arguments) w.Int(argument);
    w.EndArray();
    if (call.returnsInt) {
      w.Key("result");
      w.Int(call.result);
    }
    w.EndObject();
  }
  w.EndArray();
  return dump.finish();
}

std::string dumpSounds(double time, const engine::RecordingAudioBackend& audio) {
  JsonLine dump("sounds", time);
  Writer& w = dump.writer();
  w.Key("played");
  w.StartArray();
  for (const engine::AudioCall& call : audio.calls()) {
    if (call.op != engine::AudioCall::Op::Play) continue;
    w.StartObject();
    w.Key("kind");
    w.String(call.kind == engine::AudioCall::Kind::Music ? "music" : "effect");
    w.Key("file");
    w.String(call.file.c_str());
    w.EndObject();
  }
  w.EndArray();
  return dump.finish();
}


}  // namespace host
