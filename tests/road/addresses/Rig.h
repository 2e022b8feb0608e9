// Reaches the simulator through another header.
#pragma once
#include "Sim.h"
