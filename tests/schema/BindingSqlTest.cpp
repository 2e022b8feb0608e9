// The SELECT texts that dbpush's bindings and plantforge's forms open run on the template and
// give the columns their readers name.
#include "PlantCopy.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

using schema::test::PlantCopy;

namespace {

struct BindingCase
{
    const char *sql;
    std::vector<const char *> columns;
};

const BindingCase kCases[] = {
    {"SELECT * FROM BitString32Bit_Output WHERE TIPOPUNTO=10",
     {"IndiceBITOUT", "Zona", "Modalita", "WTT"}},
    {"SELECT * FROM DoubleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20",
     {"IndiceDC", "Zona", "Modalita"}},
    {"SELECT * FROM RegulatingStepCommand WHERE TIPOPUNTO=10", {"IndiceRSC", "Zona", "Modalita"}},
    {"SELECT * FROM SetPointCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20",
     {"IndiceSPC", "Zona", "Modalita"}},
    {"SELECT * FROM SingleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20",
     {"IndiceSC", "Zona", "Modalita"}},
    {"SELECT * FROM BitString32Bit WHERE TIPOPUNTO = 10", {"IndiceBITS", "DataSet_Id_A", "SpontC"}},
    {"SELECT * FROM DoublePointInformation WHERE TIPOPUNTO = 10", {"IndiceDPI", "SpontA"}},
    {"SELECT * FROM IntegratedTotals WHERE TIPOPUNTO=10", {"IndiceIT", "Gruppo"}},
    {"SELECT * FROM QAUTOM_M_ME WHERE TIPOPUNTO=10", {"IndiceMNV", "CentroA"}},
    {"SELECT * FROM StepPositionInformation WHERE TIPOPUNTO = 10", {"IndiceSTPI", "WTT"}},
    {"SELECT * FROM QuerySPI_DigDiagnostica WHERE TipoGuasto >= 1000", {"IndiceSPI", "TipoGuasto"}},
    {"SELECT * FROM SinglePointInformation WHERE TIPOPUNTO = 11 OR TIPOPUNTO = 12 OR TIPOPUNTO = "
     "13",
     {"IndiceSPI"}},
    {"SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN",
     {"IndiceSPI", "RTU_INDX", "LINE_Elkan", "PostoCarta"}},
    {"SELECT * FROM PARMS_101, PARMS_BIND_CENT WHERE PARMS_101.ID_PROT = PARMS_BIND_CENT.ID_PROT "
     "AND "
     "LINE_TYPE = 1",
     {"CENTR_BIND"}},
    {"SELECT * FROM [PorteTCP/IP]", {"Telecontrollo", "Automazione"}},
    {"SELECT * FROM [Ilvar_SerialeA/B]", {"VelocitàA", "ParitàB"}},
    {"SELECT * FROM [PARMS_101-Elkan]", {"TS_LINE_STATUS_PSTN"}},
    {"SELECT * FROM Equipaggiamento WHERE [indiceCella] = 1 and [IndiceSubtelaio]=0 and "
     "[PostoCarta] = 7",
     {"Id_scheda"}},
    {"SELECT * FROM singlepointinformation", {"indicespi"}},
};

TEST(BindingSql, RunsOnTheTemplateWithTheColumnsItsReadersName)
{
    PlantCopy plant;
    for (const BindingCase &c : kCases) {
        SCOPED_TRACE(c.sql);
        platform::db::Statement st = plant.db().prepare(c.sql);
        while (st.step()) {
        }
        for (const char *column : c.columns)
            EXPECT_GE(st.columnIndex(column), 0) << column;
    }
}

TEST(BindingSql, FindsTheCpuCardByPosition)
{
    PlantCopy plant;
    EXPECT_EQ(plant.db()
                  .scalar("SELECT Id_scheda FROM Equipaggiamento WHERE [indiceCella] = 1 and "
                          "[IndiceSubtelaio]=0 and [PostoCarta] = 7")
                  .toInt(),
              1);
}

} // namespace
