// The library's exported entry points; each reports failure until its converter is built.
#include "treebridge/Exports.h"

extern "C" {

__attribute__((visibility("default"))) int Xml2Bin(const char *)
{
    return -1;
}

__attribute__((visibility("default"))) int GetCSVName(char *name, int size, const char *)
{
    if (name && size > 0)
        name[0] = '\0';
    return 0;
}

} // extern "C"
