// A private copy of the template database per test, with the one row of PARAMETRI_GENERALI.
#pragma once

#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

#include <memory>
#include <string>

namespace plantforge::test {

class PlantFixture
{
public:
    PlantFixture();
    platform::db::Connection &db() { return m_plant.db(); }
    // A second connection on the same file, to read results independently of the form's.
    platform::db::Connection reader();
    long long count(const std::string &sql);
    std::string path() const { return m_plant.path().string(); }

private:
    support::TemplateCopy m_plant;
};

} // namespace plantforge::test
