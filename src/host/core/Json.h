// JSON for what the client builds, edits and exchanges; accessors that never throw.
#pragma once

#include <nlohmann/json.hpp>

#include "host/core/JsonFwd.h"
