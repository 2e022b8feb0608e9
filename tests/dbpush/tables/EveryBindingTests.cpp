// Every binding of the plant database opens on the template, binds the columns it names and,
// where its source is a base table, reads a row into its members by column name.
#include "TestDatabase.h"

#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "dbpush/tables/CPorteServizi.h"
#include "dbpush/tables/CUARTLinea.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/QrySPI_TSRCE.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_SP.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_DP.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_ME.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_IT.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_SC.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_DC.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_SE.h"
#include "dbpush/tables/CDAOQuery_Elkan_C_BO.h"
#include "dbpush/tables/CDaoQuery_LAN_M_DB.h"
#include "dbpush/tables/CDAOQuery_ZONE.h"
#include "dbpush/tables/CDaoQueryTCCall101PSTN.h"
#include "dbpush/tables/CDAOQueryTSLinkLineStatus.h"
#include "dbpush/tables/CDaoQueryTSCallAlarm101PSTN.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CCompProt101S.h"
#include "dbpush/tables/CCompProt104S.h"
#include "dbpush/tables/CCompProt104GPRS.h"
#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"
#include "dbpush/tables/CDAO_BrixRem.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CDAOParametriGruppo_MODEM.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"
#include "dbpush/tables/CDaoQAUTOM_C_BO.h"
#include "dbpush/tables/CDaoQAUTOM_C_DB.h"
#include "dbpush/tables/CDaoQAUTOM_C_RC.h"
#include "dbpush/tables/CDaoQAUTOM_C_SE.h"
#include "dbpush/tables/CDaoQAUTOM_C_SP.h"
#include "dbpush/tables/CDaoQAUTOM_M_BO.h"
#include "dbpush/tables/CDaoQAUTOM_M_DP.h"
#include "dbpush/tables/CDaoQAUTOM_M_ST.h"
#include "dbpush/tables/CDaoQAUTOM_M_IT.h"
#include "dbpush/tables/CDaoQAUTOM_M_ME.h"
#include "dbpush/tables/CDAOQry_Elkan_C_DC.h"
#include "dbpush/tables/CDAOQry_Elkan_C_RC.h"
#include "dbpush/tables/CDAOQry_Elkan_C_SC.h"
#include "dbpush/tables/CDAOQry_Elkan_C_SE.h"
#include "dbpush/tables/CDAOQry_Elkan_M_BO.h"
#include "dbpush/tables/CDAOQry_Elkan_M_IT.h"
#include "dbpush/tables/CDAOQry_Elkan_M_ME.h"
#include "dbpush/tables/CDAOQry_Elkan_M_SP.h"
#include "dbpush/tables/CDaoQry_Elkan_M_ST.h"
#include "dbpush/tables/CDAOQryM_DP_Elkan.h"
#include "dbpush/tables/CDAOQry_ALL_IND_VOLPEN.h"
#include "dbpush/tables/CDAOQry_ALL_IND_BRIX.h"
#include "dbpush/tables/CDaoQRY_LINES_VOLPEN.h"
#include "dbpush/tables/CDAOQry_LAN_M_BO.h"
#include "dbpush/tables/CDaoQry_LAN_M_IT.h"
#include "dbpush/tables/CDAOQry_LAN_M_ME.h"
#include "dbpush/tables/CDAOQry_LAN_M_ST.h"
#include "dbpush/tables/CDAOQry_M_SP_LAN.h"
#include "dbpush/tables/CDAOQry_TC_ABIL_LOC_REM.h"
#include "dbpush/tables/CDAOQryBit32_TSMultiplo.h"
#include "dbpush/tables/CDAOQryBit32Out_SegnaliUscita.h"
#include "dbpush/tables/CDAOQryDC_TCDoppio.h"
#include "dbpush/tables/CDAOQryDC_TCDoppio2C.h"
#include "dbpush/tables/CDAOQryDPI_TSDoppio.h"
#include "dbpush/tables/CDAOQryIT_Teleletura.h"
#include "dbpush/tables/CDAOQryMV_TmAnalogica.h"
#include "dbpush/tables/CDAOQryMV_TmDigitale.h"
#include "dbpush/tables/CDAOQryRSC_TCStep.h"
#include "dbpush/tables/CDAOQrySC_TCAttivazioneSequenza.h"
#include "dbpush/tables/CDAOQrySC_TCS1Contatto.h"
#include "dbpush/tables/CDAOQrySC_TCS2Contatti.h"
#include "dbpush/tables/CDAOQrySPC_SPDigitale.h"
#include "dbpush/tables/CDAOQrySPI_DigCalcolato.h"
#include "dbpush/tables/CDAOQrySPI_DigDiagElkan.h"
#include "dbpush/tables/CDAOQrySPI_TSSemplice.h"
#include "dbpush/tables/CDaoQrySpSbloccoSpont.h"
#include "dbpush/tables/CDAOQrySTPI_TapCAnalogico.h"
#include "dbpush/tables/CDAOQrySTPI_TapCDigitale.h"
#include "dbpush/tables/CDAOQryRiepilogoCalcolati.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

using dbpush::test::TestDatabase;

namespace {

using Factory = std::function<std::unique_ptr<dbpush::CDaoRecordset>(platform::db::Connection &)>;

template<class T>
std::unique_ptr<dbpush::CDaoRecordset> make(platform::db::Connection &c)
{
    return std::make_unique<T>(c);
}

struct BindingCase
{
    const char *name;
    Factory make;
    int fieldCount;
    const char *defaultSql;
};

void PrintTo(const BindingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Class, column count and default SQL of each binding.
const BindingCase kBindings[] = {
    {"CParametriGenerali", make<dbpush::CParametriGenerali>, 40, "[Parametri_Generali]"},
    {"CParametriIdentificazione", make<dbpush::CParametriIdentificazione>, 8,
     "[ParametriGenerali_Identificazione]"},
    {"CPorteServizi", make<dbpush::CPorteServizi>, 5, "[PorteTCP/IP]"},
    {"CUARTLinea", make<dbpush::CUARTLinea>, 12, "[Ilvar_SerialeA/B]"},
    {"CEquipaggiamento", make<dbpush::CEquipaggiamento>, 5, "[Equipaggiamento]"},
    {"QrySPI_TSRCE", make<dbpush::QrySPI_TSRCE>, 40, "[QrySPI_TSRCE]"},
    {"CDAOQuery_Marlux_M_SP", make<dbpush::CDAOQuery_Marlux_M_SP>, 27, "[QUERY_MARLUX_M_SP]"},
    {"CDAOQuery_Marlux_M_DP", make<dbpush::CDAOQuery_Marlux_M_DP>, 27, "[QUERY_MARLUX_M_DP]"},
    {"CDAOQuery_Marlux_M_ME", make<dbpush::CDAOQuery_Marlux_M_ME>, 27, "[QUERY_MARLUX_M_ME]"},
    {"CDAOQuery_Marlux_M_IT", make<dbpush::CDAOQuery_Marlux_M_IT>, 23, "[QUERY_MARLUX_M_IT]"},
    {"CDAOQuery_Marlux_C_SC", make<dbpush::CDAOQuery_Marlux_C_SC>, 19, "[QUERY_MARLUX_C_SC]"},
    {"CDAOQuery_Marlux_C_DC", make<dbpush::CDAOQuery_Marlux_C_DC>, 19, "[QUERY_MARLUX_C_DC]"},
    {"CDAOQuery_Marlux_C_SE", make<dbpush::CDAOQuery_Marlux_C_SE>, 21, "[QUERY_MARLUX_C_SE]"},
    {"CDAOQuery_Elkan_C_BO", make<dbpush::CDAOQuery_Elkan_C_BO>, 18, "[Qry_4S_C_BO]"},
    {"CDaoQuery_LAN_M_DB", make<dbpush::CDaoQuery_LAN_M_DB>, 22, "[QUERY_LAN_M_DP]"},
    {"CDAOQuery_ZONE", make<dbpush::CDAOQuery_ZONE>, 8, "[QueryZONE]"},
    {"CDaoQueryTCCall101PSTN", make<dbpush::CDaoQueryTCCall101PSTN>, 20, "[QRY_TC_CALL_101_PSTN]"},
    {"CDAOQueryTSLinkLineStatus", make<dbpush::CDAOQueryTSLinkLineStatus>, 24,
     "SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN"},
    {"CDaoQueryTSCallAlarm101PSTN", make<dbpush::CDaoQueryTSCallAlarm101PSTN>, 21,
     "SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN"},
    {"CComunications", make<dbpush::CComunications>, 46, "[Comunications]"},
    {"CCompProt101S", make<dbpush::CCompProt101S>, 33, "[COMP_PROT101S]"},
    {"CCompProt104S", make<dbpush::CCompProt104S>, 28, "[COMP_PROT104S]"},
    {"CCompProt104GPRS", make<dbpush::CCompProt104GPRS>, 32, "[COMP_PROT104GPRS]"},
    {"CDAO_ConfLineElkanBRIX", make<dbpush::CDAO_ConfLineElkanBRIX>, 12, "[COMP_LINES_ElkanBRIX]"},
    {"CDAO_BrixRem", make<dbpush::CDAO_BrixRem>, 2, "[QUERY_SLAVE_BRIX]"},
    {"CConfigHWCella", make<dbpush::CConfigHWCella>, 9, "[ConfigHW_Cella]"},
    {"CDAOParametriGruppo_MODEM", make<dbpush::CDAOParametriGruppo_MODEM>, 9,
     "[ParametriScheda_GruppoMODEM]"},
    {"CDAOParametriScheda_GruppoVelmar", make<dbpush::CDAOParametriScheda_GruppoVelmar>, 12,
     "[ParametriScheda_GruppoVelmar]"},
    {"CDAOParametriScheda_GruppoWistan", make<dbpush::CDAOParametriScheda_GruppoWistan>, 34,
     "[ParametriScheda_GruppoWistan]"},
    {"CDAOParametriScheda_GruppoRostig", make<dbpush::CDAOParametriScheda_GruppoRostig>, 23,
     "[ParametriScheda_GruppoRostig]"},
    {"CDaoQAUTOM_C_BO", make<dbpush::CDaoQAUTOM_C_BO>, 12,
     "SELECT * FROM BitString32Bit_Output WHERE TIPOPUNTO=10"},
    {"CDaoQAUTOM_C_DB", make<dbpush::CDaoQAUTOM_C_DB>, 12,
     "SELECT * FROM DoubleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20"},
    {"CDaoQAUTOM_C_RC", make<dbpush::CDaoQAUTOM_C_RC>, 12,
     "SELECT * FROM RegulatingStepCommand WHERE TIPOPUNTO=10"},
    {"CDaoQAUTOM_C_SE", make<dbpush::CDaoQAUTOM_C_SE>, 15,
     "SELECT * FROM SetPointCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20"},
    {"CDaoQAUTOM_C_SP", make<dbpush::CDaoQAUTOM_C_SP>, 12,
     "SELECT * FROM SingleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20"},
    {"CDaoQAUTOM_M_BO", make<dbpush::CDaoQAUTOM_M_BO>, 20,
     "SELECT * FROM BitString32Bit WHERE TIPOPUNTO = 10"},
    {"CDaoQAUTOM_M_DP", make<dbpush::CDaoQAUTOM_M_DP>, 20,
     "SELECT * FROM DoublePointInformation WHERE TIPOPUNTO = 10"},
    {"CDaoQAUTOM_M_ST", make<dbpush::CDaoQAUTOM_M_ST>, 20,
     "SELECT * FROM StepPositionInformation WHERE TIPOPUNTO = 10"},
    {"CDaoQAUTOM_M_IT", make<dbpush::CDaoQAUTOM_M_IT>, 17,
     "SELECT * FROM IntegratedTotals WHERE TIPOPUNTO=10"},
    {"CDaoQAUTOM_M_ME", make<dbpush::CDaoQAUTOM_M_ME>, 16,
     "SELECT * FROM QAUTOM_M_ME WHERE TIPOPUNTO=10"},
    {"CDAOQry_Elkan_C_DC", make<dbpush::CDAOQry_Elkan_C_DC>, 24, "[QRY_Elkan_C_DC]"},
    {"CDAOQry_Elkan_C_RC", make<dbpush::CDAOQry_Elkan_C_RC>, 24, "[QRY_Elkan_C_RC]"},
    {"CDAOQry_Elkan_C_SC", make<dbpush::CDAOQry_Elkan_C_SC>, 17, "[QRY_Elkan_C_SC]"},
    {"CDAOQry_Elkan_C_SE", make<dbpush::CDAOQry_Elkan_C_SE>, 22, "[Qry_Elkan_C_SE]"},
    {"CDAOQry_Elkan_M_BO", make<dbpush::CDAOQry_Elkan_M_BO>, 33, "[QRY_Elkan_M_BO]"},
    {"CDAOQry_Elkan_M_IT", make<dbpush::CDAOQry_Elkan_M_IT>, 26, "[Qry_Elkan_M_IT]"},
    {"CDAOQry_Elkan_M_ME", make<dbpush::CDAOQry_Elkan_M_ME>, 27, "[Qry_Elkan_M_ME]"},
    {"CDAOQry_Elkan_M_SP", make<dbpush::CDAOQry_Elkan_M_SP>, 28, "[QryM_SP_Elkan]"},
    {"CDaoQry_Elkan_M_ST", make<dbpush::CDaoQry_Elkan_M_ST>, 28, "[Qry_Elkan_M_ST]"},
    {"CDAOQryM_DP_Elkan", make<dbpush::CDAOQryM_DP_Elkan>, 29, "[QRY_Elkan_M_DP]"},
    {"CDAOQry_ALL_IND_VOLPEN", make<dbpush::CDAOQry_ALL_IND_VOLPEN>, 33, "[QRY_ALL_IND_VOLPEN]"},
    {"CDAOQry_ALL_IND_BRIX", make<dbpush::CDAOQry_ALL_IND_BRIX>, 24, "[Qry_ALL_IND_BRIX]"},
    {"CDaoQRY_LINES_VOLPEN", make<dbpush::CDaoQRY_LINES_VOLPEN>, 14, "[QRY_LINES_VOLPEN]"},
    {"CDAOQry_LAN_M_BO", make<dbpush::CDAOQry_LAN_M_BO>, 22, "[QUERY_LAN_M_BO]"},
    {"CDaoQry_LAN_M_IT", make<dbpush::CDaoQry_LAN_M_IT>, 19, "[QUERY_LAN_M_IT]"},
    {"CDAOQry_LAN_M_ME", make<dbpush::CDAOQry_LAN_M_ME>, 19, "[QUERY_LAN_M_ME]"},
    {"CDAOQry_LAN_M_ST", make<dbpush::CDAOQry_LAN_M_ST>, 22, "[QUERY_LAN_M_ST]"},
    {"CDAOQry_M_SP_LAN", make<dbpush::CDAOQry_M_SP_LAN>, 22, "[QUERY_LAN_M_SP]"},
    {"CDAOQry_TC_ABIL_LOC_REM", make<dbpush::CDAOQry_TC_ABIL_LOC_REM>, 7,
     "[QUERY_TC_ABIL_LOC_REM]"},
    {"CDAOQryBit32_TSMultiplo", make<dbpush::CDAOQryBit32_TSMultiplo>, 32,
     "[QueryBIT32_TSMultiplo]"},
    {"CDAOQryBit32Out_SegnaliUscita", make<dbpush::CDAOQryBit32Out_SegnaliUscita>, 21,
     "[QueryBit32Out_SegnaliUscita]"},
    {"CDAOQryDC_TCDoppio", make<dbpush::CDAOQryDC_TCDoppio>, 27, "[QueryDC_TCDoppio]"},
    {"CDAOQryDC_TCDoppio2C", make<dbpush::CDAOQryDC_TCDoppio2C>, 27, "[QueryDC_TCDoppio2C]"},
    {"CDAOQryDPI_TSDoppio", make<dbpush::CDAOQryDPI_TSDoppio>, 29, "[QryDPI_TSDoppio]"},
    {"CDAOQryIT_Teleletura", make<dbpush::CDAOQryIT_Teleletura>, 30, "[QueryIT_Telelettura]"},
    {"CDAOQryMV_TmAnalogica", make<dbpush::CDAOQryMV_TmAnalogica>, 46, "[QueryMNV_TMAnalogica]"},
    {"CDAOQryMV_TmDigitale", make<dbpush::CDAOQryMV_TmDigitale>, 53, "[QueryMNV_TMDigitale]"},
    {"CDAOQryRSC_TCStep", make<dbpush::CDAOQryRSC_TCStep>, 27, "[QueryRSC_TCStep]"},
    {"CDAOQrySC_TCAttivazioneSequenza", make<dbpush::CDAOQrySC_TCAttivazioneSequenza>, 19,
     "[QuerySC_TCAttivazioneSequenza]"},
    {"CDAOQrySC_TCS1Contatto", make<dbpush::CDAOQrySC_TCS1Contatto>, 23, "[QuerySC_TCS1contatto]"},
    {"CDAOQrySC_TCS2Contatti", make<dbpush::CDAOQrySC_TCS2Contatti>, 23, "[QuerySC_TCS2contatti]"},
    {"CDAOQrySPC_SPDigitale", make<dbpush::CDAOQrySPC_SPDigitale>, 28, "[QuerySPC_SPDigitale]"},
    {"CDAOQrySPI_DigCalcolato", make<dbpush::CDAOQrySPI_DigCalcolato>, 24,
     "[QuerySPI_DigitaleCalcolato]"},
    {"CDAOQrySPI_DigDiagElkan", make<dbpush::CDAOQrySPI_DigDiagElkan>, 23,
     "SELECT * FROM QuerySPI_DigDiagnostica WHERE TipoGuasto >= 1000"},
    {"CDAOQrySPI_TSSemplice", make<dbpush::CDAOQrySPI_TSSemplice>, 28, "[QrySPI_TSSemplice]"},
    {"CDaoQrySpSbloccoSpont", make<dbpush::CDaoQrySpSbloccoSpont>, 20,
     "SELECT * FROM SinglePointInformation"
     " WHERE TIPOPUNTO = 11 OR TIPOPUNTO = 12 OR TIPOPUNTO = 13"},
    {"CDAOQrySTPI_TapCAnalogico", make<dbpush::CDAOQrySTPI_TapCAnalogico>, 29,
     "[QuerySTPI_TapCAnalogico]"},
    {"CDAOQrySTPI_TapCDigitale", make<dbpush::CDAOQrySTPI_TapCDigitale>, 38,
     "[QuerySTPI_TapCDigitale]"},
    {"CDAOQryRiepilogoCalcolati", make<dbpush::CDAOQryRiepilogoCalcolati>, 8,
     "[QryRiepilogoCalcolati]"},
};

TEST(BindingIndex, HoldsSeventyNineBindings)
{
    EXPECT_EQ(std::size(kBindings), 79u);
}

class EveryBinding : public testing::TestWithParam<BindingCase>
{
protected:
    void SetUp() override
    {
        if (!TestDatabase::templateExists())
            GTEST_SKIP() << "template database not built";
    }
};

TEST_P(EveryBinding, OpensOnTheTemplateWithItsColumns)
{
    const BindingCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    auto rs = c.make(db.conn());
    EXPECT_EQ(rs->GetFieldCount(), c.fieldCount);
    EXPECT_EQ(rs->GetDefaultSQL(), c.defaultSql);
    EXPECT_EQ(rs->GetDefaultType(), dbpush::OpenType::Dynaset);
    platform::ui::MessageBoxHook hook;
    ASSERT_NO_THROW(rs->Open());
    rs->Close();
}

// The base table a binding reads, when it reads one directly.
std::string baseTableOf(platform::db::Connection &conn, const std::string &sql)
{
    std::string name;
    if (sql.front() == '[') {
        name = sql.substr(1, sql.size() - 2);
    } else {
        const std::size_t from = sql.find(" FROM ") + 6;
        name = sql.substr(from, sql.find(' ', from) - from);
    }
    return conn.hasTable(name) ? name : std::string();
}

TEST_P(EveryBinding, ReadsARowOfItsBaseTableByColumnName)
{
    const BindingCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    const std::string table = baseTableOf(db.conn(), c.defaultSql);
    if (table.empty())
        GTEST_SKIP() << "reads a saved query";
    db.empty({table.c_str()});
    auto rs = c.make(db.conn());
    const auto fields = rs->GetBoundFields();

    // Column i gets a value of its kind derived from i; TipoPunto matches the SELECT's filter.
    const bool blockingKinds = std::string(c.name) == "CDaoQrySpSbloccoSpont";
    std::string columns, marks;
    std::vector<platform::db::Value> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto &f = fields[i];
        columns += (i ? ", [" : "[") + f.column + "]";
        marks += i ? ", ?" : "?";
        const int n = static_cast<int>(i);
        std::string lower = f.column;
        for (char &ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == "tipopunto") {
            values.emplace_back(blockingKinds ? 12 : 10);
            continue;
        }
        switch (f.kind) {
        case dbpush::FieldKind::Text:
            values.emplace_back("t" + std::to_string(n));
            break;
        case dbpush::FieldKind::Bool:
            values.emplace_back(n % 2 == 0 ? -1 : 0);
            break;
        case dbpush::FieldKind::Byte:
            values.emplace_back(n + 1);
            break;
        case dbpush::FieldKind::Short:
            values.emplace_back(-(n + 1));
            break;
        case dbpush::FieldKind::Long:
            values.emplace_back(1000 + n);
            break;
        case dbpush::FieldKind::Single:
            values.emplace_back(n + 0.25);
            break;
        }
    }
    db.conn().execute("INSERT INTO [" + table + "] (" + columns + ") VALUES (" + marks + ")",
                      values);
    ASSERT_NO_THROW(rs->Open());
    ASSERT_FALSE(rs->IsEOF());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto &f = fields[i];
        SCOPED_TRACE(f.column);
        const platform::db::Value &v = values[i];
        switch (f.kind) {
        case dbpush::FieldKind::Text:
            EXPECT_EQ(*static_cast<std::string *>(f.member), v.toText());
            break;
        case dbpush::FieldKind::Bool:
            EXPECT_EQ(*static_cast<bool *>(f.member), v.toInt() != 0);
            break;
        case dbpush::FieldKind::Byte:
            EXPECT_EQ(*static_cast<std::uint8_t *>(f.member), v.toInt());
            break;
        case dbpush::FieldKind::Short:
            EXPECT_EQ(*static_cast<std::int16_t *>(f.member), v.toInt());
            break;
        case dbpush::FieldKind::Long:
            EXPECT_EQ(*static_cast<std::int32_t *>(f.member), v.toInt());
            break;
        case dbpush::FieldKind::Single:
            EXPECT_EQ(*static_cast<float *>(f.member), static_cast<float>(v.toDouble()));
            break;
        }
    }
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
}

// A new plant made from the template loads: the five bindings the compile keeps open all find
// their rows, in the order the load opens them.
TEST(PlantLoad, LongLivedBindingsOpenOnANewPlant)
{
    if (!TestDatabase::templateExists())
        GTEST_SKIP() << "template database not built";
    TestDatabase db = TestDatabase::fromTemplate();
    platform::ui::MessageBoxHook hook;
    dbpush::CParametriGenerali general(db.conn());
    dbpush::CParametriIdentificazione identification(db.conn());
    dbpush::CComunications communications(db.conn());
    dbpush::CConfigHWCella cell(db.conn());
    dbpush::CEquipaggiamento equipment(db.conn());
    EXPECT_TRUE(general.OpenByKey(-1, 0));
    EXPECT_TRUE(identification.OpenByKey(-1, 0));
    EXPECT_TRUE(communications.OpenByKey(-1, 0));
    EXPECT_TRUE(cell.OpenByKey(1, 0));
    EXPECT_TRUE(equipment.OpenByKey(1, 0));
    EXPECT_EQ(general.m_NumCelle, 1);
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Template, EveryBinding, testing::ValuesIn(kBindings),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
