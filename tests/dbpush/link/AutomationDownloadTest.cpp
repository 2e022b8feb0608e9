// A plant with automation (SRR and AND logics, a multicast test command, a network anomaly and
// an equation) through the program's Download: the image sent carries the logic block and the
// equation program; a plant whose equation or logic is faulty is refused with the reason.
#include "DownloadRig.h"
#include "LinkTestSupport.h"

#include "../compiler/ImageBytes.h"

#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using namespace testing_image;

// Automation points (ID_PT -> running number, automation index): single points 100 (1, AI 1,
// the SRR logic's), 101 (2, AI 2, time tag), 102 (3, AI 3, the AND logic's), double point 130
// (4, AI 30), measure 131 (5, AI 31). The loads and triggers need single commands and bitstring
// outputs, whose point tables this build does not compile yet; the compiler tests cover them.
const std::vector<std::string> kPlant{
    "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) VALUES "
    "(100, 0, 1, 1, 1), (101, 0, 2, 1, 2), (102, 0, 3, 1, 3), (130, 0, 6, 1, 30), "
    "(131, 0, 7, 1, 31)",
    "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, TIPOPUNTO, Descrizione) VALUES "
    "(1, 100, 0, 10, 'SRR one'), (2, 101, -1, 10, 'second'), (3, 102, 0, 10, 'AND one')",
    "INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (130, 0)",
    "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (1, 131, 0)",
    "INSERT INTO LOGICHE_SRR (ID_PT, DS1_SC_4_OBJ, DS2_SC_4_OBJ, DS1_SC_8_OBJ, DS2_SC_8_OBJ, "
    "DS1_SC_12_OBJ, DS2_SC_12_OBJ, DISC_POLI_OBJ, CMD_ALTRE_PROT_OBJ, BLK_TELESCATTO_OBJ, "
    "TMR_MAINT, TMR_RICADUTA) VALUES (1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 5)",
    "INSERT INTO MULTICAST (ID, AUTOM_INDEX, CA, IOA, DESCR) VALUES (1, 1, 7, 3001, 'mc')",
    "INSERT INTO LOGICHE_AND (ID_PT, LOC_REM_1, AUTOM_IDX_LOC1, LOC_REM_2, AUTOM_IDX_LOC2) "
    "VALUES (3, 0, 2, 0, 1)",
    "INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, AUTID_SP_ANOM_RETE2, "
    "PERIODO, LATENZA) VALUES ('192.168.0.1', 4, 2, 0, 10, 20)",
    "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '30 := 1 AND 2;')",
};

void makePlantTree(const QTemporaryDir &dir, const QString &plant,
                   const std::vector<std::string> &rows)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb"), plant));
    QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = platform::db::Connection::open(plant.toStdString());
    for (const std::string &sql : rows)
        db.execute(sql);
}

TEST(AutomationDownload, TheImageSentCarriesTheLogicBlockAndTheEquationProgram)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!QFileInfo::exists(QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb")))
        GTEST_SKIP() << "template database not built";
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    const std::vector<std::string> rows = kPlant;
    ASSERT_NO_FATAL_FAILURE(makePlantTree(dir, plant, rows));

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.140"));
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    QStringList texts;
    for (const auto &b : hook.boxes())
        texts << b.text;
    ASSERT_EQ(rig.sim.completedDownloads(), 1) << texts.join(u'|').toStdString() << "\n"
                                               << frame.view().toPlainText().toStdString();

    const QByteArray file = linktest::readFile(dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin")));
    const std::vector<std::uint8_t> image(file.begin(), file.end() - 2);
    const SectionOffsets at = locateSections(image);
    const std::size_t L = at.logic;
    EXPECT_EQ(hexAt(image, L + 76, 12), "00 00 00 01 00 00 00 01 00 00 00 01");
    EXPECT_EQ(hexAt(image, L + 88, 8), "53 52 52 20 6F 6E 65 00");
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(hexAt(image, L + 88 + 37 + 5 * k, 5), "07 00 00 00 02") << k;
    EXPECT_EQ(hexAt(image, L + 88 + 82, 14), "00 01 00 00 00 01 00 00 13 88 00 00 00 05");
    EXPECT_EQ(hexAt(image, L + 88 + 144, 12), "00 00 0B B9 00 00 00 07 00 00 00 00");
    EXPECT_EQ(hexAt(image, L + 1648 + 37, 11), "01 00 00 00 03 00 07 00 00 00 02");
    EXPECT_EQ(hexAt(image, L + 1648 + 80, 6), "00 01 00 00 00 01");
    EXPECT_EQ(hexAt(image, L + 2828 + 37, 6), "01 00 00 00 01 01");
    EXPECT_EQ(hexAt(image, L + 465004, 20),
              "C0 A8 00 01 00 04 07 00 00 00 02 00 00 00 00 00 00 0A 00 14");
    EXPECT_EQ(be32At(image, 5473), 5u);
    // The single points carry the equations that read them (bytes 105-124 of their
    // 205-byte records): points 1 and 2 are read by equation 0, point 3 by none.
    const std::string none = "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
    ASSERT_EQ(be16At(image, 221), 2);
    const std::size_t singles = at.pointTables, timed = singles + 5 + 2 * 205;
    EXPECT_EQ(hexAt(image, singles, 5), "01 00 CD 00 02");
    EXPECT_EQ(hexAt(image, singles + 5 + 105, 20), "00 00 " + none);
    EXPECT_EQ(hexAt(image, singles + 5 + 205 + 105, 20), "FF FF " + none);
    EXPECT_EQ(hexAt(image, timed, 5), "07 00 CD 00 01");
    EXPECT_EQ(hexAt(image, timed + 5 + 105, 20), "00 00 " + none);
    // 30 := 1 AND 2: one equation of six items.
    EXPECT_EQ(be32At(image, 5991), 48u);
    EXPECT_EQ(be32At(image, 5995), 1u);
    EXPECT_EQ(hexAt(image, at.equations, 48),
              "02 00 00 00 04 00 00 00 01 00 00 00 01 00 00 00 07 00 00 00 02 00 00 00 "
              "00 00 00 00 FD FF FF FF 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00");
}

struct Refused
{
    const char *name;
    std::string lastRow;
    const char *reason;
};

class AutomationRefused : public testing::TestWithParam<Refused>
{
};

TEST_P(AutomationRefused, DownloadRefusesThePlantWithTheReason)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!QFileInfo::exists(QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb")))
        GTEST_SKIP() << "template database not built";
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    std::vector<std::string> rows = kPlant;
    rows.back() = GetParam().lastRow;
    ASSERT_NO_FATAL_FAILURE(makePlantTree(dir, plant, rows));

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.141"));
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    QStringList texts;
    for (const auto &b : hook.boxes())
        texts << b.text;
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), "Error building binary database") << texts.join(u'|').toStdString();
    const std::string view = frame.view().toPlainText().toStdString();
    EXPECT_NE(view.find(GetParam().reason), std::string::npos) << view;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin"))));
    EXPECT_EQ(rig.sim.connections(), 0);
}

const Refused kRefused[] = {
    {"an equation reading its own target",
     "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '31 := 31 + 31;')",
     "Cross Reference: eq:1 and eq:1"},
    {"an equation naming no point",
     "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '30 := 1 AND 2;'), "
     "(2, '31 := 31 + 99;')",
     "Index Not Found: 99 -- eq: 2"},
    {"an SRR object that is no single point", "UPDATE LOGICHE_SRR SET DS1_SC_8_OBJ = 30",
     "SRR Logic number 1 bad configured."},
    {"an anomaly on no automation single point",
     "UPDATE ANOMALIA_RETE SET AUTID_SP_ANOM_RETE2 = 31", "Ethernet Anomaly number 1 bad configured."},
    {"more AND logics than slots",
     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9) INSERT INTO "
     "LOGICHE_AND (ID_PT, LOC_REM_1, AUTOM_IDX_LOC1, LOC_REM_2, AUTOM_IDX_LOC2) SELECT 3, 0, 2, "
     "0, 1 FROM n",
     "LOGICHE_AND, all rows: more AND logics than the 10 the automation logic block holds"},
};

INSTANTIATE_TEST_SUITE_P(Plants, AutomationRefused, testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
