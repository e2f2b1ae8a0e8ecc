// Moved to the core tier; kept until the last includer of this header is changed.
#pragma once

#include "client/common/ScreenEvents.h"
