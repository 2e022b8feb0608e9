// The origin list lives with the record layouts it keys (image/OriginLayout.h).
#pragma once

#include "image/PointOrigin.h"
