// One body may use its address as often as it likes; 127.0.0.1 is everybody's.
#include "Rig.h"

TEST(First, Downloads)
{
    download("127.0.0.9");
    rebuild("127.0.0.9");
    fallBackTo("127.0.0.1");
}

TEST_F(First, Again)
{
    download("127.0.0.11");
}
