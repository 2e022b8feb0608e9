// Copies the staged template into a temporary folder; nothing outside it is touched.
#include "PlantFixture.h"

namespace plantforge::test {

PlantFixture::PlantFixture()
{
    db().execute("DELETE FROM PARAMETRI_GENERALI");
    db().execute("INSERT INTO PARAMETRI_GENERALI (ProtVers, Tipo_Identificazione) VALUES (2, 2)");
}

platform::db::Connection PlantFixture::reader()
{
    return m_plant.other();
}

long long PlantFixture::count(const std::string &sql)
{
    return db().scalar(sql).toInt();
}

} // namespace plantforge::test
