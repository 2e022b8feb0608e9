// No simulator here: addresses typed into a form may repeat.
#include "Form.h"

TEST(Plain, Types)
{
    type("127.0.0.9");
}

TEST(Plain, TypesAgain)
{
    type("127.0.0.9");
}
