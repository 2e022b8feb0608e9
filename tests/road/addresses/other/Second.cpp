// Reaches the simulator through a header found from the tests' folder.
#include "Rig.h"

const Case kCases[] = {
    {"Own", "127.0.0.12"},
    {"Shared", "127.0.0.9"},
};

TEST_P(Second,
       NameOnTheNextLine)
{
    download("127.0.0.11");
    download(QStringLiteral("127.0.0.%1").arg(20 + GetParam()));
}
