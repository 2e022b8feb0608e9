// The origin list lives with the record layouts it keys (imagefile/OriginLayout.h).
#pragma once

#include "dbpush/imagefile/PointOrigin.h"
