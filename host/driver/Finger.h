#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class HeadlessBackend;
}

// The one finger of the headless game, in design points.
namespace host {

// Down, one frame, up, one frame.
void tapAt(engine::HeadlessBackend& backend, engine::Vec2 at);
// Down at the first point, through every point in four frames a stretch, up at the last.
void dragThrough(engine::HeadlessBackend& backend, const std::vector<engine::Vec2>& points);

}  // namespace host
