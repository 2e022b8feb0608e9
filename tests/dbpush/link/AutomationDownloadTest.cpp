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
#include "support/BoxTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <string>
#include <vector>
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"

namespace {

using namespace testing_image;

// Automation points (ID_PT -> running number, automation index): single points 100 (1, AI 1,
// the SRR logic's), 101 (2, AI 2, time tag), 102 (3, AI 3, the AND logic's), double point 130
// (4, AI 30), measure 131 (5, AI 31). The loads, their triggers and the copy equations are in
// the second plant below.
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

// A plant tree of `rows` sent through the program's Download to a simulator on `address`; the
// texts of the boxes shown on the way.
class PlantDownload : public testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        if (!QFileInfo::exists(QString::fromStdString(support::stageDir() + "/Template/rtu.mdb")))
            SKIP_UNLESS_CI() << "template database not built";
    }
    void download(const std::vector<std::string> &rows, const QString &address)
    {
        ASSERT_NO_FATAL_FAILURE(linktest::makePlantTree(dir, plant, rows));
        rig = std::make_unique<linktest::DownloadRig>(dir.filePath(QStringLiteral("bin")), address);
        frame = std::make_unique<dbpush::CMainFrame>(rig->app);
        ASSERT_TRUE(frame->doc().openDb(plant));
        frame->view().OnDownloadDb();
        texts = support::boxTexts(hook);
    }
    // The image beside the plant, without its trailer.
    std::vector<std::uint8_t> sentImage() const
    {
        const QByteArray file =
            linktest::readFile(dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin")));
        return std::vector<std::uint8_t>(file.begin(), file.end() - 2);
    }

    QTemporaryDir dir;
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    platform::ui::MessageBoxHook hook;
    std::unique_ptr<linktest::DownloadRig> rig;
    std::unique_ptr<dbpush::CMainFrame> frame;
    QStringList texts;
};

using AutomationDownload = PlantDownload;

TEST_F(AutomationDownload, TheImageSentCarriesTheLogicBlockAndTheEquationProgram)
{
    ASSERT_NO_FATAL_FAILURE(download(kPlant, QStringLiteral("127.0.0.132")));
    ASSERT_EQ(rig->sim.completedDownloads(), 1) << texts.join(u'|').toStdString() << "\n"
                                                << frame->view().toPlainText().toStdString();

    const std::vector<std::uint8_t> image = sentImage();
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

// Loads with their commands, triggers, a copy equation and an equation that reads a command.
// ID_PT -> running number (automation index):
//   SP 100 -> 1 (1), SP 101 -> 2 (2, time tag)
//   SC 110 -> 3 (10) card slot 3 position 3, 0.5 s   SC 111 -> 4 (11) time tag, position 5, 1.2 s
//   SC 112 -> 5 (12) automation                      SC 113 -> 6 (13) logical open (automation)
//   SC 114 -> 7 (14) logical restore, time tag       BO 120 -> 8 (20)   BO 121 -> 9 (21, time tag)
//   DP 130 -> 10 (30)   ME 131 -> 11 (31, time tag)  SC 140 -> 12 (40) position 7, 0.3 s
// The card point of slot 3 is point 13.
const std::vector<std::string> kLoadPlant{
    "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
    "idTipoScheda) VALUES (10, 1, 0, 3, 3)",
    "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) VALUES "
    "(100, 0, 1, 1, 1), (101, 0, 2, 1, 2), (110, 0, 4, 1, 10), (111, 0, 5, 1, 11), "
    "(112, 0, 6, 1, 12), (113, 0, 7, 1, 13), (114, 0, 8, 1, 14), (120, 0, 4001, 1, 20), "
    "(121, 0, 4002, 1, 21), (130, 0, 11, 1, 30), (131, 0, 12, 1, 31), (140, 0, 13, 1, 40)",
    "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, TIPOPUNTO, Descrizione) VALUES "
    "(1, 100, 0, 10, 'first'), (2, 101, -1, 10, 'second')",
    "INSERT INTO QueryTS_1contatto (IndiceSC, Descrizione, TipoPunto, Zona, AsduType, "
    "Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, LongPulse, RangeShort, "
    "RangeLong, Posizione, ID_scheda) VALUES "
    "(110, 'Apre 1', 0, 0, -1, 0, 0, 0, 1, 0, 0.5, 1.0, 0, 0, 3, 10), "
    "(111, 'Apre 2', 0, 0, -1, 0, 0, 0, 1, -1, 1.2, 1.0, 0, 0, 5, 10), "
    "(140, 'Apre 3', 0, 0, -1, 0, 0, 0, 1, 0, 0.3, 1.0, 0, 0, 7, 10)",
    "INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona) VALUES "
    "(112, 'Automatico', 10, 1, 0, 0), (113, 'Apertura logica', 10, 1, 0, 0), "
    "(114, 'Ripristino logico', 10, 1, -1, 0)",
    "INSERT INTO BITSTRING32BIT_OUTPUT (INDICEBITOUT, Descrizione, TIPOPUNTO, Modalita, WTT) "
    "VALUES (120, 'Armamento', 10, 1, 0), (121, 'Armamento 2', 10, 1, -1)",
    "INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (130, 0)",
    "INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (1, 131, -1)",
    "INSERT INTO ARMAMENTI (ID, OBJ_NUM_BITSTRING, OBJ_NUM_SP_ARMATO, OBJ_NUM_CARICO, "
    "OBJ_NUM_SC_SBLOCCO, OBJ_NUM_SP_TESTFRAME, OBJ_NUM_SP_MULTICAST, OBJ_NUM_SP_CMD_OP, "
    "OBJ_NUM_SP_CMD_SB, ABIL_GOOSE) VALUES (1, 20, 2, 13, 0, 1, 0, 0, 0, 0), "
    "(2, 21, 1, 40, 10, 0, 0, 0, 0, 0), (3, 20, 2, 12, 0, 0, 0, 0, 0, 0)",
    "INSERT INTO CARICHI_LOGICI (ID, SC_OPEN_LOGICO, SC_OPEN_01, SC_OPEN_02, "
    "SC_RESTORE_LOGICO, SC_RESTORE_01, SC_CLOSE_LOGICO, DP_LOGICO, ME_PW_LOGICO, DP_BLOCCO) "
    "VALUES (1, 13, 10, 11, 14, 11, 0, 30, 31, 30)",
    "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (6, 2)",
    "INSERT INTO ARMAMENTI_CFG (CENTRO, IDX_BITCMD_CARICO, IP_LISTENER, CA, IOA, TYPE, "
    "AUT_ID_ANOMALIA) VALUES (6, 120, '10.1.1.1', 3, 1000, 45, 1)",
    "INSERT INTO TC_TEST (AUTOM_INDEX_TC, AUTOM_INDEX_SP) VALUES (12, 2)",
    "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '20 := 1;'), "
    "(2, '31 := 12 + 1.5;')",
};

// The record of a point in the point table of a type code; empty when there is none.
std::vector<std::uint8_t> pointRecord(const std::vector<std::uint8_t> &image,
                                      const SectionOffsets &at, int code, std::uint32_t number,
                                      std::size_t *count = nullptr)
{
    std::size_t p = at.pointTables;
    for (int t = 0; t < be16At(image, 221); ++t) {
        const std::size_t size = be16At(image, p + 1), n = be16At(image, p + 3);
        if (image.at(p) == code) {
            if (count)
                *count = n;
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t r = p + 5 + i * size;
                if (be32At(image, r) == number)
                    return {image.begin() + long(r), image.begin() + long(r + size)};
            }
        }
        p += 5 + size * n;
    }
    return {};
}

std::string hexOf(const std::vector<std::uint8_t> &r, std::size_t at, std::size_t n)
{
    return r.size() < at + n ? std::string("(no record)") : hexAt(r, at, n);
}

TEST_F(AutomationDownload, LoadsReachTheImageWithTheirCommandsAndCardPoint)
{
    ASSERT_NO_FATAL_FAILURE(download(kLoadPlant, QStringLiteral("127.0.0.134")));
    ASSERT_EQ(rig->sim.completedDownloads(), 1) << texts.join(u'|').toStdString() << "\n"
                                                << frame->view().toPlainText().toStdString();
    const std::vector<std::uint8_t> image = sentImage();
    const SectionOffsets at = locateSections(image);
    const std::size_t L = at.logic;

    // The logical load: open commands at positions 3 and 5 (mask 0x28, card 3, 1.2 s of the
    // last), the restore command at 5; the card point 13.
    EXPECT_EQ(hexAt(image, L + 4008, 4), "00 00 00 03");
    const std::size_t load = L + 4012;
    EXPECT_EQ(hexAt(image, load, 29), "05 00 00 00 08 00 00 0F A1 07 00 00 00 02 0D 00 00 00 06 "
                                      "0D 00 00 00 03 15 00 00 00 04");
    EXPECT_EQ(hexAt(image, load + 99, 21), "00 00 00 28 00 0C 00 00 00 03 00 15 00 00 00 07 15 00 "
                                           "00 00 04");
    EXPECT_EQ(hexAt(image, load + 195, 11), "00 00 00 20 00 0C 00 00 00 03 00");
    EXPECT_EQ(hexAt(image, load + 577, 4), "00 00 00 0D");
    // A single-command load on the same card shares the card point.
    EXPECT_EQ(hexAt(image, load + 603, 19), "0B 00 00 00 09 00 00 0F A2 01 00 00 00 01 0D 00 00 "
                                            "00 0C");
    EXPECT_EQ(hexAt(image, load + 603 + 99, 11), "00 00 00 80 00 03 00 00 00 03 01");
    EXPECT_EQ(hexAt(image, load + 603 + 577, 4), "00 00 00 0D");
    EXPECT_EQ(hexAt(image, load + 2 * 603 + 99, 11), "00 00 00 00 00 00 FF FF FF FF 01");
    EXPECT_EQ(hexAt(image, L + 42604, 22),
              "03 11 00 00 00 08 0A 01 01 01 00 03 00 00 03 E8 2D 01 00 00 00 01");
    EXPECT_EQ(hexAt(image, L + 465404, 10), "07 00 00 00 01 11 00 00 00 08");
    EXPECT_EQ(hexAt(image, L + 465904, 10), "0D 00 00 00 05 07 00 00 00 02");
    EXPECT_EQ(be32At(image, 5473), 13u);

    // The logical commands carry their group's card, mask and pulse, and no zone.
    std::size_t plain = 0;
    const auto open = pointRecord(image, at, 13, 6, &plain);
    EXPECT_EQ(hexOf(open, 41, 11), "26 00 03 00 00 00 28 00 0C 01 00");
    EXPECT_EQ(hexOf(open, 64, 4), "00 00 00 00");
    const auto restore = pointRecord(image, at, 21, 7);
    EXPECT_EQ(hexOf(restore, 41, 11), "26 00 03 00 00 00 20 00 0C 01 00");
    // A single-command load's automation command is an ordinary automation command; it is
    // read by equation 0 (the copy equation is not in the program).
    const auto automation = pointRecord(image, at, 13, 5);
    EXPECT_EQ(hexOf(automation, 41, 1), "1E");
    EXPECT_EQ(hexOf(automation, 75, 4), "00 00 FF FF");
    EXPECT_EQ(hexOf(open, 75, 2), "FF FF");
    // The card point exists only in the image: logged, the card in its first field.
    std::vector<std::uint8_t> cardPoint(176, 0);
    cardPoint[3] = 13;
    cardPoint[4] = 1;
    cardPoint[41] = 38;
    cardPoint[43] = 3;
    cardPoint[55] = 0x40;
    cardPoint[59] = 0x40;
    EXPECT_EQ(pointRecord(image, at, 13, 13), cardPoint);
    EXPECT_EQ(plain, 5u); // 110, 112, 113, 140 and the card point
}

struct Refused
{
    const char *name;
    std::string lastRow;
    const char *reason;
};

class AutomationRefused : public PlantDownload, public testing::WithParamInterface<Refused>
{
};

TEST_P(AutomationRefused, DownloadRefusesThePlantWithTheReason)
{
    std::vector<std::string> rows = kPlant;
    rows.back() = GetParam().lastRow;
    ASSERT_NO_FATAL_FAILURE(download(rows, QStringLiteral("127.0.0.133")));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), "Error building binary database") << texts.join(u'|').toStdString();
    const std::string view = frame->view().toPlainText().toStdString();
    EXPECT_NE(view.find(GetParam().reason), std::string::npos) << view;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin"))));
    EXPECT_EQ(rig->sim.connections(), 0);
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
