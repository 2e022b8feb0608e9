// The port field text moved to the framework, where the serial point editors read it too.
#pragma once

#include "plantforge/framework/FormatLineNumber.h"
