// Moved to the framework, where the automation editors use it too.
#pragma once

#include "plantforge/framework/TFrameEditIp.h"
