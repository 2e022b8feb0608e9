// Rows built column by column: the column names are the program's own, every value is bound.
#pragma once

#include "dbpush/tables/PlantTable.h"
