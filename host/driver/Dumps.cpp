/*
 * Describes the state of the running game as text, one JSON object per dump. Each dump function
 * opens a JsonLine with its kind and the time, writes its keys through the shared writer and
 * returns the finished line. The scene, tree and timer dumps read the director's running scene,
 * while the Java and sound dumps read the calls recorded by the objects passed in. Every Key must
 * be followed by exactly one value, and every start of an object or array needs its end, or the
 * line is not valid JSON.
 */
#include "host/driver/Dumps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/TextField.h"
#include "engine/media/audio/RecordingAudioBackend.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "host/driver/JsonLine.h"
#include "host/driver/PopupOpeners.h"

namespace host {

// All four corners are transformed because a rotation can bring any of them to an edge. A node 10
// wide and 20 high, turned by 90 degrees and not scaled, gives a box 20 wide and 10 high.
engine::Rect screenBox(const engine::Node* node) {
  const engine::AffineTransform toWorld = node->getNodeToWorldTransform();
  const engine::Size size = node->getContentSize();
  const engine::Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}),
                                   toWorld.apply({0, size.height}), toWorld.apply({size.width, size.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool isShown(const engine::Node* node) {
  // A determinant of 0 means the node or an ancestor is scaled to nothing along some direction, so
  // it covers no area. Opacity plays no part: a fully transparent node can still count as shown.
  return node->isVisibleInTree() && node->getNodeToWorldTransform().determinant() != 0;
}

namespace {

// Lists a popup before those nested in it and goes on searching below it. The node passed in is
// not tested itself.
void collectPopups(engine::Node* node, std::vector<engine::Node*>& out) {
  for (engine::Node* child : node->getChildren()) {
    if (isPopupClass(child->className())) out.push_back(child);
    collectPopups(child, out);
  }
}

// The text a node shows: a label's, or what a text field shows (its mask for
// a password).
const std::string* shownText(const engine::Node* node) {
  // The result points into the node's own string, so it must be used before the node changes or
  // goes. Null means a node without text, which differs from an empty text: that one still gets
  // its key in the tree dump.
  if (auto* label = dynamic_cast<const engine::Label*>(node)) return &label->getString();
  if (auto* field = dynamic_cast<const engine::TextField*>(node)) return &field->getDisplayedText();
  return nullptr;
}

// Writes the node and, by recursion, everything below it. The keys for picture, text, actions and
// children appear only when there is something to put in them, so a reader must allow for their
// absence.
void writeNode(Writer& w, engine::Node* node) {
  w.StartObject();
  w.Key("class");
  writeText(w, node->className());
  w.Key("tag");
  w.Int(node->getTag());
  w.Key("z");
  w.Int(node->getLocalZOrder());
  w.Key("x");
  writeNumber(w, node->getPositionX());
  w.Key("y");
  writeNumber(w, node->getPositionY());
  // The position above is the node's own, relative to its parent; the box has all the parents'
  // transforms applied, so the two can differ widely.
  const engine::Rect box = screenBox(node);
  w.Key("box");
  w.StartArray();
  for (float value : {box.minX(), box.minY(), box.size.width, box.size.height}) writeNumber(w, value);
  w.EndArray();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && !sprite->getPictureName().empty()) {
    w.Key("picture");
    writeText(w, sprite->getPictureName());
  }
  if (const std::string* text = shownText(node)) {
    w.Key("text");
    writeText(w, *text);
  }
  w.Key("opacity");
  w.Int(node->getOpacity());
  // This is the node's own flag, while "shown" also looks at its ancestors: a child of a hidden
  // parent has visible true and shown false.
  w.Key("visible");
  w.Bool(node->isVisible());
  w.Key("shown");
  w.Bool(isShown(node));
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

// Climbs from the node to the top, so the root counts as inside itself and a null node is inside
// nothing.
bool isInside(const engine::Node* node, const engine::Node* root) {
  for (const engine::Node* n = node; n; n = n->getParent())
    if (n == root) return true;
  return false;
}

}  // namespace

engine::Node* mainLayer() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  // The first child stands for the whole scene here. The count is tested first because front on an
  // empty list is undefined.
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
    writeText(w, main->className());
  else
    w.Null();
  w.Key("popups");
  w.StartArray();
  for (engine::Node* popup : openPopups()) writeText(w, popup->className());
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
    // Timers of targets outside the running scene are left out, and without a scene the array
    // stays empty. A null target is dropped here too, before its class name is asked for.
    if (!scene || !isInside(timer.target, scene)) continue;
    w.StartObject();
    w.Key("node");
    writeText(w, timer.target->className());
    w.Key("callback");
    writeText(w, timer.name);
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
    writeText(w, call.method);
    w.Key("signature");
    writeText(w, call.signature);
    w.Key("args");
    w.StartArray();
    for (int argument : call.arguments) w.Int(argument);
    w.EndArray();
    // The key is left out for void methods, so a result of 0 is always an answer that was given.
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
    // Other audio operations are passed over; the plays keep the order of the recorded calls.
    if (call.op != engine::AudioCall::Op::Play) continue;
    w.StartObject();
    w.Key("kind");
    w.String(call.kind == engine::AudioCall::Kind::Music ? "music" : "effect");
    w.Key("file");
    writeText(w, call.file);
    w.EndObject();
  }
  w.EndArray();
  return dump.finish();
}


}  // namespace host
