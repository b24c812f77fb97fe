#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class RecordingAudioBackend;
class ScriptedJavaBridge;
}  // namespace engine

namespace host {

// Each dump is one JSON object on one line, stamped with the virtual time.
std::string dumpScene(double time);
std::string dumpTree(double time);
std::string dumpTimers(double time);
std::string dumpJava(double time, const engine::ScriptedJavaBridge& java);
std::string dumpSounds(double time, const engine::RecordingAudioBackend& audio);
std::string dumpData(double time);

// The node's content rectangle on the screen (design points), after the
// transforms and scales of the node and its parents: the bounds of its corners.
engine::Rect screenBox(const engine::Node* node);
// Drawn: the node and its parents are visible and none is scaled to nothing.
bool isShown(const engine::Node* node);

// The screen's main layer: the running scene's first child in drawing order.
engine::Node* mainLayer();
// Popups open on the running screen, bottom first.
std::vector<engine::Node*> openPopups();

}  // namespace host
