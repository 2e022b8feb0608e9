// Keeps the exception types' vtables in one place.
#include "platform/core/Error.h"
