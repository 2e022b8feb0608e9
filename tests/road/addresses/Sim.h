// Samples for the simulator address check: a rig that starts a simulator.
#pragma once
#include "tools/rtusim/core/RtuSimulator.h"
