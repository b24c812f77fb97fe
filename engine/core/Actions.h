#pragma once

// Every action kind of the engine.
#include "engine/core/Action.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/FollowAction.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
