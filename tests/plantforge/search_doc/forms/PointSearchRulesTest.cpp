// The per-source rules of the search on local and serial points: I/O numbers by card group, the
// analog details, the pulses, and the serial full scale.
#include "plantforge/search_doc/PointSearch.h"

#include "support/TemplateCopy.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Cards: Rostig (6), Tumbek (17), Velmar 2 POLE (16), Yorvel (26), Modbus FULL (23).
const char *kFixture = R"SQL(
INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, PostoCarta, idTipoScheda)
    VALUES (30,0,0,6),(31,0,1,17),(32,0,2,16),(33,0,3,26),(34,0,4,23);
INSERT INTO PARMS_BIND_Elkan (ID_PROT, LINE_Elkan, ID_SK) VALUES (14,0,34);
INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES
    (200,30,15,0),(201,30,16,0),(202,30,16,1),(203,31,3,0),(204,31,3,0),(205,32,2,0),
    (207,33,17,0),(208,30,4,0),(209,30,5,0);
INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO) VALUES
    (1,11,'a',0,0),(2,12,'b',0,0),(3,13,'c',0,0),(4,17,'g',0,0);
INSERT INTO TS_SEMPLICE (ID_OCCUPAZIONE, INDICESPI) VALUES (200,1),(201,2),(202,3),(207,4);
INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, Descrizione, WTT, TIPOPUNTO) VALUES
    (1,14,'m',0,0),(2,18,'v',0,0),(3,19,'x',0,0),(4,20,'s',0,3),(5,21,'t',0,3);
INSERT INTO TELEMISURAANALOGICA (ID_OCCUPAZIONE, INDICEMNV, TMA_TipoFondoscala, TMAFds_Corrente,
    TMAFds_Tensione, TMA_DataReduction) VALUES (203,1,1,7,0,5),(208,2,0,0,5,NULL),(209,3,1,9,0,10);
INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, HI_FS)
    VALUES (4,14,1,1,'0','100'),(5,14,1,2,'5','100');
INSERT INTO SINGLECOMMAND (ID, INDICESC, Descrizione, WTT, TIPOPUNTO) VALUES (1,15,'k',0,0);
INSERT INTO TELECOMANDOSINGOLO1CONTATTO (ID_OCCUPAZIONE, INDICESC, SHORTPULSE, LongPulse)
    VALUES (204,1,1,2);
INSERT INTO TELECOMANDOSINGOLO2CONTATTI (ID_OCCUPAZIONEC1, IndiceSC, ShortPulse, LongPulse)
    VALUES (204,1,30,40);
INSERT INTO DOUBLECOMMAND (ID, INDICEDC, Descrizione, WTT, TIPOPUNTO) VALUES (1,16,'d',0,0);
INSERT INTO TELECOMANDODOPPIO2C (Id_OccupazioneC1, IndiceDC, ShortPulse, LongPulse)
    VALUES (205,1,7,15);
)SQL";

using Field = QString plantforge::TRecTelesegn::*;

TEST(PointSearchRules, EachSourceRuleGivesItsTexts)
{
    support::TemplateCopy plant;
    plant.db().executeScript(kFixture);
    plantforge::SearchFilter filter;
    for (const auto &[code, name] : plantforge::TypeNames())
        filter.types.insert(code);
    for (const auto &[code, name] : plantforge::GroupNames())
        filter.groups.insert(code);
    const plantforge::IoaCache cache = plantforge::LoadIoaCache(plant.db());
    const std::vector<plantforge::TRecTelesegn> rows =
        plantforge::RunSearch(plant.db(), filter, cache);

    struct Case
    {
        const char *name;
        int index;
        Field field;
        const char *expected;
    };
    using R = plantforge::TRecTelesegn;
    const Case cases[] = {
        {"Group6Below16IsA", 11, &R::IoNumber, "A - 15"},
        {"Group6From16IsBLess16", 12, &R::IoNumber, "B - 0"},
        {"Group6MixedSectionIsB", 13, &R::IoNumber, "B - 16"},
        {"Group26Above16IsB", 17, &R::IoNumber, "B - 1"},
        {"Group17MeasureIsAai", 14, &R::IoNumber, "Aai - 3"},
        {"Group17CommandIsAco", 15, &R::IoNumber, "Aco - 3"},
        {"Group16UpTo32IsA", 16, &R::IoNumber, "A - 2"},
        {"CurrentRange7", 14, &R::FullScale, "4-20mA"},
        {"DataReductionInTenths", 14, &R::DataRed, "0.5"},
        {"VoltageRange5", 18, &R::FullScale, "\u00b110V"},
        {"NullDataReductionIsEmpty", 18, &R::DataRed, ""},
        {"CurrentRangeWithoutText", 19, &R::FullScale, "-"},
        {"TenTenthsIsOne", 19, &R::DataRed, "1"},
        {"NoAnalogRuleOnGroup6SinglePoint", 11, &R::FullScale, "-"},
        {"SecondSingleCommandTableWins", 15, &R::ShortPulse, "3"},
        {"SecondSingleCommandTableWinsLong", 15, &R::LongPulse, "4"},
        {"Group16DoubleFromTwoContactTable", 16, &R::ShortPulse, "0.7"},
        {"Group16DoubleLong", 16, &R::LongPulse, "1.5"},
        {"SerialLowZero", 20, &R::LowFs, "0"},
        {"SerialLowZeroHigh", 20, &R::HiFs, "64535"},
        {"SerialOtherLow", 21, &R::LowFs, "-32768"},
        {"SerialOtherHigh", 21, &R::HiFs, "+32768"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const R &r) { return r.PointIndex == c.index; });
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(((*it).*c.field).toStdString(), c.expected);
    }
}

// An IEC 1107 card (34) with a time-tagged measure and the integrated total of the same meter
// counter; a Marlux double point on an even bit and a Marlux single point.
TEST(PointSearchRules, EnergyCounterAndMarluxBits)
{
    support::TemplateCopy plant;
    plant.db().executeScript(R"SQL(
INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, PostoCarta, idTipoScheda)
    VALUES (40,0,6,34),(41,0,7,23);
INSERT INTO PARMS_BIND_Elkan (ID_PROT, LINE_Elkan, ID_SK) VALUES (15,0,40),(16,0,41);
INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, Descrizione, WTT, TIPOPUNTO)
    VALUES (6,22,'e',-1,3);
INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, COUNTER_ID) VALUES (6,15,9,1,44);
INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, Descrizione, WTT, TIPOPUNTO) VALUES (1,23,'it',-1,3);
INSERT INTO BRIX_M_IT (ID_PT, ID_LINEA, SLAVE_ADDR, COUNTER_ID) VALUES (1,15,9,44);
INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, Descrizione, WTT, TIPOPUNTO)
    VALUES (2,24,'md',0,3);
INSERT INTO MARLUX_M_DP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES (2,16,5,100,4);
INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO)
    VALUES (8,25,'ms',0,3);
INSERT INTO MARLUX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES (8,16,5,101,7);
)SQL");
    plantforge::SearchFilter filter;
    for (const auto &[code, name] : plantforge::TypeNames())
        filter.types.insert(code);
    for (const auto &[code, name] : plantforge::GroupNames())
        filter.groups.insert(code);
    const std::vector<plantforge::TRecTelesegn> rows =
        plantforge::RunSearch(plant.db(), filter, plantforge::LoadIoaCache(plant.db()));
    const auto row = [&](int index) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto &r) {
            return r.PointIndex == index;
        });
        EXPECT_NE(it, rows.end()) << index;
        return it == rows.end() ? plantforge::TRecTelesegn{} : *it;
    };
    EXPECT_EQ(row(22).SlaveAddr.toStdString(), "44") << "the measure's meter counter";
    EXPECT_EQ(row(23).SlaveAddr.toStdString(), "9") << "other rows keep their slave address";
    EXPECT_EQ(row(24).BitPos.toStdString(), "4-5 (on)");
    EXPECT_EQ(row(25).BitPos.toStdString(), "7");
}

TEST(PointSearchRules, DescriptionsAreJoinedAndQuotedLineByLine)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    const Case cases[] = {
        {"", ""},
        {"\r\n", "\"\""},
        {"uno", "uno"},
        {"uno\r\ndue tre\nquattro\r\"cinque\"", "uno,\"due tre\",quattro,\"\"\"cinque\"\"\""},
        {"a,b", "\"a,b\""},
        {"tab\there", "\"tab\there\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plantforge::ConvertDescription(QString::fromUtf8(c.in)).toStdString(), c.out)
            << c.in;
}

} // namespace
