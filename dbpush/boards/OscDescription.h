// One oscillography description of a recording device: its home is the record's layout.
#pragma once

#include "image/OscDescriptionLayout.h"
