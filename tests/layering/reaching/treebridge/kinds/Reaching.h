// A header that leans on dbpush, for the check that must find it.
#pragma once

#include "dbpush/compiler/EquationLanguage.h"
