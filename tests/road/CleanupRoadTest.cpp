// Plants made in plantforge's editors, downloaded by dbpush's window, rebuilt from the image the
// RTU received and opened again as plantforge opens them: the rebuilt points keep what their
// editors gave them, so the rack editor's delete removes exactly a card's own points and every
// editor lists what it listed; a point the image cannot carry stops the download with the
// compile's message.
#include "road/PlantEditing.h"

#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/iec61850/import/IedImport.h"
#include "plantforge/iec61850/scl/SclFile.h"
#include "plantforge/iec61850/scl/SclModel.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt.h"
#include "plantforge/framework/Tfrm_base_punti.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

using road::listed;

class CleanupRoadTest : public road::RoadTest
{
protected:
    CleanupRoadTest() : road::RoadTest("cleanup.mdb") {}

    long long count(platform::db::Connection &db, const std::string &sql,
                    const std::vector<platform::db::Value> &params = {})
    {
        return db.scalar(sql, params).toInt();
    }
};

// A four-contact double command on a two-pole card (type 16) at slot 0 of subrack 1: the
// compile gives that card the cell record's block after the demo's cards, not the block of its
// position (7), and the rebuild reads the block the compile wrote, so the command keeps its
// four contacts and stays in the "2 Contacts Double Command" editor.
TEST_F(CleanupRoadTest, AFourContactDoubleCommandOnASubrackCardKeepsItsFourContacts)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        platform::ui::MessageBoxHook hook;
        ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 1, 0, 16));
        ASSERT_EQ(count(db, "SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda = 16 AND "
                            "IndiceSubtelaio = 1 AND PostoCarta = 0"),
                  1);
        road::MenuEditor editor(db, "Normal5");
        QWidget *f = editor.form();
        ASSERT_NE(f, nullptr);
        f->findChild<QAction *>(QStringLiteral("Add"))->trigger();
        f->findChild<QComboBox *>(QStringLiteral("ComboBoxSk"))->setCurrentIndex(0);
        support::whenModal<plantforge::Tfrm_base_punti>([](plantforge::Tfrm_base_punti &p) {
            const QPoint o = p.CellOrigin(12);
            p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
            p.accept();
        });
        f->findChild<QAbstractButton *>(QStringLiteral("ButtonSelPos"))->click();
        auto *address = f->findChild<QLineEdit *>(QStringLiteral("EditStructAddr"));
        QTest::keyClick(address, Qt::Key_Home);
        QTest::keyClicks(address, QStringLiteral("00001004"));
        f->findChild<QAbstractButton *>(QStringLiteral("CBCent"))->setChecked(true);
        f->findChild<QAction *>(QStringLiteral("Apply"))->trigger();
        ASSERT_EQ(support::boxTexts(hook), QStringList());
        ASSERT_EQ(count(db, "SELECT COUNT(*) FROM TELECOMANDODOPPIO2C WHERE Id_OccupazioneC3 <> 0 "
                            "AND Id_OccupazioneC4 <> 0"),
                  1);
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.181", image));
    // The card's entry: after the three demo cards (the CPU slots take none), kind 8 (the
    // Velmar family) at position 7, and its block's settings byte marks two poles (0x10).
    const road::ImageReader reader(image);
    const std::size_t cell = road::ImageReader::kGeneralBlock;
    EXPECT_EQ(reader.u8(cell + 10 + 2 * 3), 8u);
    EXPECT_EQ(reader.u8(cell + 11 + 2 * 3), 7u);
    EXPECT_EQ(reader.u8(cell + 178 + 24 * 3), 0x10u);
    EXPECT_EQ(reader.u8(cell + 178 + 24 * 7), 0u); // the block of the card's position number

    const QString rebuilt = road::rebuildPlant(dir, templ, image, QStringLiteral("fourcontacts"));
    const auto session = road::openPlant(rebuilt);
    ASSERT_TRUE(session);
    platform::db::Connection &db = session->database();
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM TELECOMANDODOPPIO"), 0);
    // Four positions of the subrack card, the command's four contacts 12 to 15.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM TELECOMANDODOPPIO2C AS T, "
                        "OCCUPAZIONEPOSIZIONEPUNTI AS O, Equipaggiamento AS E WHERE "
                        "O.ID_OCCUPAZIONE IN (T.Id_OccupazioneC1, T.Id_OccupazioneC2, "
                        "T.Id_OccupazioneC3, T.Id_OccupazioneC4) AND E.Id_scheda = O.ID_SCHEDA "
                        "AND E.idTipoScheda = 16 AND E.IndiceSubtelaio = 1 AND E.PostoCarta = 0 "
                        "AND O.POSIZIONE BETWEEN 12 AND 15"),
              4);
    EXPECT_EQ(listed(db, "Normal5"), 1);
    EXPECT_EQ(listed(db, "Normal4"), 0);
    session->close();
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.181", image));
}

// A card diagnostic point made in the input card's form comes back with the kind that form
// writes: deleting its card through the rack editor of the rebuilt plant takes the point and its
// six address rows with the card's diagnostic row.
TEST_F(CleanupRoadTest, ARebuiltCardDiagnosticPointGoesWithItsCard)
{
    const int slot = plantforge::DemoPlantLayout::kCardSlots[0];
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const auto forms = plantforge::CardParamForms();
        plantforge::TFrmEquipSubRid editor(db, forms.get());
        bool saved = false;
        support::whenModal<plantforge::CardParamDialog>([&saved](plantforge::CardParamDialog &d) {
            const auto press = [&d](const char *in, const char *name) {
                QWidget *f = d.form()->findChild<QWidget *>(QLatin1String(in));
                auto *b = f ? f->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
                ASSERT_NE(b, nullptr) << in << "/" << name;
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            };
            press("frame_generic_fault5", "RadioButtonUsed");
            press("frame_dig_diag_treat1", "CBCent");
            d.form()->findChild<QAbstractButton *>(QStringLiteral("ButtonOk"))->click();
            saved = !d.isVisible();
            if (!saved)
                d.reject();
        });
        editor.DrawGridClick(slot);
        editor.findChild<QAction *>(QStringLiteral("Configura1"))->trigger();
        ASSERT_TRUE(saved);
        ASSERT_EQ(count(db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 1);
        ASSERT_EQ(count(db, "SELECT P.TIPOPUNTO FROM SINGLEPOINTINFORMATION AS P, "
                            "DIGITALEDIAGNOSTICA AS D WHERE D.INDICESPI = P.ID"),
                  1);
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.229", image));
    const QString rebuilt = road::rebuildPlant(dir, templ, image, QStringLiteral("diagnostic"));

    const auto session = road::openPlant(rebuilt);
    ASSERT_TRUE(session);
    platform::db::Connection &db = session->database();
    const std::string diagnostic =
        "SELECT P.INDICESPI FROM SINGLEPOINTINFORMATION AS P, DIGITALEDIAGNOSTICA AS D, "
        "Equipaggiamento AS E WHERE D.INDICESPI = P.ID AND E.Id_scheda = D.ID_SCHEDA AND "
        "E.IndiceSubtelaio = 0 AND E.PostoCarta = ?";
    const long long index = count(db, diagnostic, {slot});
    ASSERT_NE(index, 0) << "the rebuilt plant has no diagnostic point of the card";
    EXPECT_EQ(count(db, "SELECT TIPOPUNTO FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                    {index}),
              1);
    ASSERT_EQ(count(db, "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = ?", {index}), 6);
    const long long points = count(db, "SELECT COUNT(*) FROM SINGLEPOINTINFORMATION");

    // The rack editor's Delete Card, its question answered Yes.
    platform::ui::MessageBoxHook yes(platform::ui::Answer::Yes);
    const auto forms = plantforge::CardParamForms();
    plantforge::TFrmEquipSubRid editor(db, forms.get());
    editor.DrawGridClick(slot);
    editor.findChild<QAction *>(QStringLiteral("Elimina1"))->trigger();
    ASSERT_EQ(count(db, "SELECT COUNT(*) FROM Equipaggiamento WHERE IndiceSubtelaio = 0 AND "
                        "PostoCarta = ?",
                    {slot}),
              0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                    {index}),
              0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = ?", {index}), 0);
    // The demo's two single points sat on that card too; nothing else went.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), points - 3);
}

// An IED imported with the members of a dataset selected but none of its control blocks: no
// block carries the dataset, so the RTU could never receive the point. dbpush's Download stops
// with the compile's message naming the member, and nothing reaches the RTU.
TEST_F(CleanupRoadTest, AMemberOfADatasetNoBlockCarriesStopsTheDownloadWithItsMessage)
{
    static const char kIed[] = R"(<?xml version="1.0"?>
<SCL>
  <Header id="road" version="1" revision="1"/>
  <IED name="E1"><AccessPoint name="P1"><Server><LDevice inst="LD0">
    <LN0 lnClass="LLN0" inst="">
      <DataSet name="DS1"><FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" fc="ST"/></DataSet>
      <ReportControl name="urcb" datSet="DS1" rptID="E1/urcb" buffered="false"><RptEnabled max="4"/></ReportControl>
    </LN0>
    <LN lnClass="XCBR" inst="1" lnType="XCBR_T"/>
  </LDevice></Server></AccessPoint></IED>
  <DataTypeTemplates>
    <LNodeType id="XCBR_T" lnClass="XCBR"><DO name="Pos" type="DPC_T"/></LNodeType>
    <DOType id="DPC_T" cdc="DPC">
      <DA name="stVal" fc="ST" bType="Dbpos"/><DA name="q" fc="ST" bType="Quality"/><DA name="t" fc="ST" bType="Timestamp"/>
    </DOType>
  </DataTypeTemplates>
</SCL>)";
    long long point = 0;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const std::string text = kIed;
        auto read = plantforge::scl::readSclBytes(text.data(), text.size());
        ASSERT_TRUE(read.ok) << read.error;
        plantforge::scl::TIedConfig model;
        plantforge::scl::ReadSclIedModel(read.file, "E1", model);
        db.execute("INSERT INTO FRONTEND_61850 (ID, IED_NAME, REM_IP_ADDR, LINE_ID) VALUES "
                   "(1, 'E1', '10.1.1.1', 0)");
        const std::string pos = "LD0/XCBR1$ST$Pos$stVal";
        ASSERT_TRUE(plantforge::iec61850::ImportIedIntoPlant(db, "E1", 1, model,
                                                             {{pos, "LD0/LLN0$DS1"}}, {}, {}, {})
                        .ok());
        ASSERT_EQ(count(db, "SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 20"), 1);
        ASSERT_EQ(count(db, "SELECT COUNT(*) FROM RCB_LIST"), 0);
        point = count(db, "SELECT INDICEDPI FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 20");
        session->close();
    }
    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.230"));
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    EXPECT_EQ(rig.sim.completedDownloads(), 0);
    const QString log = frame.view().toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("EXP_FCDA, ID_TS %1: dataset LD0/LLN0$DS1 of IED 1 is "
                                            "carried by no report or GOOSE control block")
                                 .arg(point)))
        << log.toStdString();
}

} // namespace
