// The IED list on the hub's "IEC61850" page: imports of real SCL files through the file dialog
// and the selection form, the checks of a second import, the 64-IED limit, the save at the hub's
// Ok (rows and imports under the rows' IDs), "TS Alarm", and the refresh from an archive.
#include "plantforge/iec61850/IedListPage.h"
#include "plantforge/iec61850/TFormIedImport.h"

#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/Archiver.h"
#include "platform/db/Connection.h"
#include "platform/process/SystemLauncher.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/MemoryAllowance.h"
#include "support/ModalHelper.h"
#include "support/SclSamples.h"
#include "support/TemplateCopy.h"

#include "../import/ImportFixture.h"
#include "plantforge/iec61850/TFormFcdaSelect.h"

#include <QTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace plantforge::iec61850;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;
using platform::ui::ShownBox;

namespace {

const QString kSample = QString::fromStdString(support::sclSample("valid2007B4.scd"));
// 30142 bytes in 672 LF-ended lines and a last line without one: each line ends with CR LF.
constexpr int kSampleSize = 30142 + 672 + 2;
const char kToolId[] = "IEC 61850 System Configurator, Version: V5.90 ";

// The FRONTEND_61850 row an import of the sample saved for `name`.
std::string storedRow(const std::string &name, const std::string &ip, const std::string &rev = "143")
{
    return "INSERT INTO FRONTEND_61850 (LINE_ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, ICD_FILE_NAME, "
           "ICD_FILE_SZ, ICD_ID, ICD_TOOL_ID, ICD_VER, ICD_REV) VALUES (0, '" + name + "', '" + ip +
           "', 1, 1, 1, 'valid2007B4.scd', " + std::to_string(kSampleSize) + ", 'TrainingIEC61850', '" +
           kToolId + "', '1', '" + rev + "');";
}

// A box of the SCL reader's warnings as lines: its fixed first line, the file, an empty line and
// one line for each warning.
std::vector<std::string> boxLines(const ShownBox &box)
{
    std::vector<std::string> lines;
    for (const QString &line : box.text.split(u'\n'))
        lines.push_back(line.toStdString());
    return lines;
}

std::vector<std::string> warningBoxLines(const std::string &file,
                                         const std::vector<std::string> &warnings)
{
    std::vector<std::string> lines = {"The SCL file was read with warnings:", file, ""};
    lines.insert(lines.end(), warnings.begin(), warnings.end());
    return lines;
}

// ICD_FILE_SZ of an ASCII text whose every line ends with LF: each line end counts as CR LF.
std::string crLfSize(const std::string &text)
{
    return std::to_string(text.size() + std::size_t(std::count(text.begin(), text.end(), '\n')));
}

class IedList : public ::testing::Test
{
protected:
    void TearDown() override
    {
        page = nullptr;
        hub.reset();
        plantforge::SessionValues::setScdRepositoryPath(QString());
    }
    platform::db::Connection &db() { return plant.db(); }

    void open(IedListPage::Unpacker unpack = {})
    {
        hub = std::make_unique<plantforge::TFrmConfProtocols>(db(), nullptr);
        hub->setAttribute(Qt::WA_DeleteOnClose, false);
        page = new IedListPage(db(), std::move(unpack), hub.get());
        hub->InstallIedPage(page);
        hub->show();
    }
    // Picks `file` in the file dialog and hands the selection form to `choose`.
    void importFile(const QString &file, std::function<void(TFormIedImport &)> choose)
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("OpenDialogIED"), [file](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            d.accept();
        });
        answers.on(QStringLiteral("FormIedImport"), [choose](QDialog &d) {
            choose(static_cast<TFormIedImport &>(d));
            if (d.isVisible())
                d.reject();
        });
        page->ButtonImport->click();
        EXPECT_EQ(answers.seen().value(0), QStringLiteral("OpenDialogIED"));
    }
    static void pick(TFormIedImport &f, const char *name, const char *ip = nullptr)
    {
        const auto items = f.ListViewIED->findItems(QLatin1String(name), Qt::MatchExactly, 0);
        ASSERT_FALSE(items.isEmpty()) << name;
        f.ListViewIED->setCurrentItem(items.first());
        if (ip)
            f.FrameEditIEDIpAddr->SetIpText(QLatin1String(ip));
        f.ButtonImport->click();
    }
    bool hubOk()
    {
        hub->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        return !hub->isVisible();
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        auto s = db().prepare("SELECT LINE_ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, ICD_FILE_NAME, ICD_FILE_SZ, "
                              "ICD_ID, ICD_TOOL_ID, ICD_VER, ICD_REV FROM FRONTEND_61850 ORDER BY IED_NAME");
        while (s.step()) {
            std::string r;
            for (int i = 0; i < 12; ++i)
                r += (i ? "|" : "") + s.column(i).toText();
            out.push_back(r);
        }
        return out;
    }
    long long idOf(const std::string &name)
    {
        return db().scalar("SELECT ID FROM FRONTEND_61850 WHERE IED_NAME = ?", {name}).toInt();
    }
    long long lnTypes(long long id)
    {
        return db().scalar("SELECT COUNT(*) FROM LN_TYPE WHERE IED_ID = ?", {id}).toInt();
    }
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        for (int i = 0; i < page->ListViewIED->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = page->ListViewIED->topLevelItem(i);
            out.push_back((it->text(0) + "|" + it->text(1) + "|" + it->text(2)).toStdString());
        }
        return out;
    }

    support::TemplateCopy plant;
    std::unique_ptr<plantforge::TFrmConfProtocols> hub;
    IedListPage *page = nullptr;
    QTemporaryDir dir;
};

TEST_F(IedList, ImportedIedsReachThePlantOnlyAtOkUnderTheirNewRows)
{
    open();
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(page->ButtonEditIED->isEnabled());
    importFile(kSample, [](TFormIedImport &f) {
        pick(f, "IED1", "10.0.0.1");
        pick(f, "IED3"); // with the file's address
        f.ListViewIED->setCurrentItem(f.ListViewIED->topLevelItem(1));
        f.EditTSEL->setText(QStringLiteral("00FF"));
        f.ButtonOk->click(); // IED2 joins with the address shown
    });
    const std::string path = kSample.toStdString();
    EXPECT_EQ(listed(), (std::vector<std::string>{"IED1|10.0.0.1|" + path, "IED2|192.168.0.112|" + path,
                                                  "IED3|192.168.0.113|" + path}));
    EXPECT_FALSE(page->ButtonEditIED->isEnabled());
    page->ListViewIED->setCurrentItem(page->ListViewIED->topLevelItem(0));
    EXPECT_TRUE(page->ButtonEditIED->isEnabled());
    EXPECT_TRUE(rows().empty()) << "nothing before Ok";
    const TCnfIEDRec &ied2 = page->CurrentIeds().at("IED2");
    EXPECT_TRUE(ied2.ToImport);
    EXPECT_EQ(ied2.Tsel, 0xFF);
    EXPECT_FALSE(ied2.Model.VarNames.empty());

    ASSERT_TRUE(hubOk());
    const std::string tail = "|valid2007B4.scd|" + std::to_string(kSampleSize) + "|TrainingIEC61850|" +
                             kToolId + "|1|143";
    EXPECT_EQ(rows(), (std::vector<std::string>{"0|IED1|10.0.0.1|1|1|1" + tail, "0|IED2|192.168.0.112|1|1|255" + tail,
                                                "0|IED3|192.168.0.113|1|1|1" + tail}));
    for (const char *name : {"IED1", "IED2", "IED3"}) {
        EXPECT_GT(lnTypes(idOf(name)), 0) << name;
        EXPECT_EQ(page->CurrentIeds().at(name).Id, idOf(name)) << name;
    }
    EXPECT_EQ(lnTypes(0), 0);
}

// The dialog opens with no IED chosen (none of the file is configured): Ok, or Import and Ok
// without picking a row, adds nothing, whichever row holds the list's focus.
TEST_F(IedList, OkWithNoIedChosenAddsNothing)
{
    open();
    MessageBoxHook boxes;
    bool current = false;
    importFile(kSample, [&](TFormIedImport &f) {
        // The list takes the focus as the dialog comes up, and with it a current row.
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        f.ListViewIED->setFocus();
        current = f.ListViewIED->currentItem() != nullptr;
        f.ButtonImport->click(); // no row picked: refused
        f.ButtonOk->click();
    });
    EXPECT_TRUE(current);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Select a IED"));
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(page->CurrentIeds().empty());
}

// A row that loses the selection is shown again, as one that gains it: the address typed for
// IED1 goes when IED1 is deselected, and Ok takes the shown IED with the file's address.
TEST_F(IedList, DeselectingAnIedShowsItsAddressAgain)
{
    open();
    importFile(kSample, [](TFormIedImport &f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTreeWidget *list = f.ListViewIED;
        const QPoint ied1 =
            list->visualItemRect(list->findItems("IED1", Qt::MatchExactly).first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ied1);
        ASSERT_EQ(f.FrameEditIEDIpAddr->GetIpText(), QStringLiteral("192.168.210.111"));
        const QString lastOctet = QStringLiteral("FrameEditIEDIpAddr_Edit4");
        auto *octet = f.FrameEditIEDIpAddr->findChild<QLineEdit *>(lastOctet);
        ASSERT_NE(octet, nullptr);
        octet->selectAll();
        QTest::keyClicks(octet, QStringLiteral("7"));
        ASSERT_EQ(f.FrameEditIEDIpAddr->GetIpText(), QStringLiteral("192.168.210.7"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, ied1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(f.EditIEDName->text(), QStringLiteral("IED1"));
        EXPECT_EQ(f.FrameEditIEDIpAddr->GetIpText(), QStringLiteral("192.168.210.111"));
        QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    });
    ASSERT_EQ(page->CurrentIeds().count("IED1"), 1u);
    EXPECT_EQ(page->CurrentIeds().at("IED1").RemIpAddr, "192.168.210.111");
    EXPECT_EQ(page->CurrentIeds().size(), 1u);
}

TEST_F(IedList, ASecondImportAsksOnlyWhenTheFileDiffersAndKeepsTheStoredBlocks)
{
    db().executeScript(storedRow("IED2", "10.0.0.2"));
    const long long id = idOf("IED2");
    db().execute("INSERT INTO RCB_LIST (IED_ID, TIPO_CB, LD_NAME, LN_NAME, RCB_NAME, ENABLED_INDEX, "
                 "INTEGRITY_PERIOD, TRIGGER_OPTIONS) VALUES (?, 1, 'GONE', 'LLN0', 'rcb', 3, 40, 5), "
                 "(?, 2, 'CBSW', 'LLN0', 'GCB', 0, 0, 0)",
                 {id, id});
    open();
    EXPECT_EQ(listed(), std::vector<std::string>{"IED2|10.0.0.2|valid2007B4.scd"});
    EXPECT_FALSE(page->CurrentIeds().at("IED2").ToImport);
    MessageBoxHook boxes(Answer::No);
    bool startedBold = false;
    importFile(kSample, [&](TFormIedImport &f) {
        startedBold = f.ListViewIED->findItems("IED2", Qt::MatchExactly).first()->font(0).bold();
        f.ButtonOk->click();
    });
    EXPECT_TRUE(startedBold);
    EXPECT_TRUE(boxes.boxes().empty()) << "same name, size and header";
    const TCnfIEDRec &e = page->CurrentIeds().at("IED2");
    EXPECT_TRUE(e.ToImport);
    EXPECT_EQ(e.RemIpAddr, "10.0.0.2");
    EXPECT_EQ(e.ReportBlocks, TextSet{"GONE/LLN0$rcb"});
    EXPECT_EQ(e.GooseBlocks, TextSet{"CBSW/LLN0$GCB"});
    const plantforge::scl::TRcbInfo &gone = e.Model.Reports.at("GONE/LLN0$rcb");
    EXPECT_EQ(std::tuple(gone.Name, gone.DataSet, gone.EnabledIndex, gone.IntegrityPeriod, gone.TriggerOptions),
              std::tuple(std::string(), std::string(), 3, 40, 5));

    // The same file name with a newer revision.
    QFile sample(kSample);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString newer = dir.filePath(QStringLiteral("valid2007B4.scd"));
    QFile out(newer);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(sample.readAll().replace("revision=\"143\"", "revision=\"144\""));
    out.close();
    const std::string question = std::string("Imported ICD different: Name ") + kSample.toStdString() +
                                 " <-> valid2007B4.scd.\nSz " + std::to_string(kSampleSize) + " <-> " +
                                 std::to_string(kSampleSize) + "\nId TrainingIEC61850 <-> TrainingIEC61850\n" +
                                 "Tool Id " + kToolId + " <-> " + kToolId + "\nVer 1 <-> 1\nRev 143 <-> 144\n" +
                                 "Continue Anyway?";
    for (Answer answer : {Answer::No, Answer::Yes}) {
        boxes.clear();
        boxes.setAnswer(answer);
        importFile(newer, [](TFormIedImport &f) { f.ButtonOk->click(); });
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text.toStdString(), question);
        EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Warning);
        EXPECT_EQ(boxes.boxes()[0].buttons, platform::ui::Buttons::YesNo);
        const TCnfIEDRec &now = page->CurrentIeds().at("IED2");
        EXPECT_EQ(now.IcdRev, answer == Answer::Yes ? 144 : 143);
        EXPECT_EQ(now.IcdFileName, (answer == Answer::Yes ? newer : kSample).toStdString());
    }
}

TEST_F(IedList, DeletedIedsGoAtOkAndOneImportedAgainKeepsItsRow)
{
    db().executeScript(storedRow("IED1", "10.0.0.1") + storedRow("IED3", "10.0.0.3") +
                       "INSERT INTO LN_TYPE (IED_ID, LN_NAME, LN_TYPE) SELECT ID, 'old', 'old' FROM FRONTEND_61850;");
    const long long ied1 = idOf("IED1"), ied3 = idOf("IED3");
    open();
    for (const char *name : {"IED1", "IED3"}) {
        page->ListViewIED->setCurrentItem(page->ListViewIED->findItems(name, Qt::MatchExactly).first());
        page->ButtonDelIed->click();
    }
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(rows().size(), 2u) << "nothing before Ok";
    importFile(kSample, [](TFormIedImport &f) { pick(f, "IED1", "10.0.0.9"); f.ButtonOk->click(); });
    EXPECT_EQ(page->CurrentIeds().at("IED1").Id, ied1);
    ASSERT_TRUE(hubOk());
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(idOf("IED1"), ied1);
    EXPECT_EQ(rows()[0].substr(0, 16), "0|IED1|10.0.0.9|");
    // The import replaced the IED's rows under its own ID; the close pass took IED 3's.
    EXPECT_GT(lnTypes(ied1), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LN_TYPE WHERE LN_NAME = 'old'").toInt(), 0);
    EXPECT_EQ(lnTypes(ied3), 0);
    EXPECT_EQ(lnTypes(0), 0);
}

TEST_F(IedList, TheListTakesAtMost64Ieds)
{
    std::string sql;
    for (int i = 0; i < 63; ++i)
        sql += "INSERT INTO FRONTEND_61850 (LINE_ID, IED_NAME) VALUES (0, 'E" + std::to_string(100 + i) + "');";
    db().executeScript(sql);
    open();
    ASSERT_EQ(page->CurrentIeds().size(), 63u);
    // Stored without file and header: shown and kept as "?".
    EXPECT_EQ(page->CurrentIeds().at("E100").IcdFileName, "?");
    EXPECT_EQ(page->CurrentIeds().at("E100").IcdToolId, "?");
    MessageBoxHook boxes;
    importFile(kSample, [](TFormIedImport &f) {
        pick(f, "IED3");
        pick(f, "IED2");
        pick(f, "IED1");
        f.ButtonOk->click();
    });
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Too many IED (max is 64)"));
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(page->CurrentIeds().size(), 64u);
    EXPECT_EQ(page->CurrentIeds().count("IED1"), 1u) << "the first in name order";
}

TEST_F(IedList, TsAlarmSavesTheListOnlyWhenAnsweredYes)
{
    open();
    importFile(kSample, [](TFormIedImport &f) { pick(f, "IED1"); f.ButtonOk->click(); });
    int opened = 0;
    page->setAlarmForm([&](QWidget *) { ++opened; });
    for (const char *answer : {"Button1", "ButtonOk"}) { // No, then Yes
        support::DialogAnswers answers;
        answers.on(QStringLiteral("FormQuestion"), support::DialogAnswers::click(QLatin1String(answer)));
        page->ButtonTsAlarm->click();
        EXPECT_EQ(answers.seen(), QStringList{QStringLiteral("FormQuestion")});
        EXPECT_EQ(rows().size(), std::string(answer) == "Button1" ? 0u : 1u);
    }
    EXPECT_EQ(opened, 1);
    EXPECT_GT(lnTypes(idOf("IED1")), 0);
    EXPECT_EQ(page->SavedIeds().count("IED1"), 1u);
    // Cancelled afterwards: what TS Alarm saved stays.
    {
        support::DialogAnswers answers;
        answers.otherwise(support::DialogAnswers::click(QStringLiteral("ButtonOk")));
        hub->close();
    }
    EXPECT_EQ(rows().size(), 1u);
}

// A file whose numbers are amiss: once the selection form has closed, Import IED shows one
// "WARNING" box that names the file and each warning once (both IEDs' models warn of the one
// count), and goes on as it would without it: the header numbers are 0, E1's selector 1, the
// count one attribute. Cancelled, the box holds what the reading met until then.
TEST_F(IedList, ImportIedShowsTheReadersWarningsInOneBoxAndGoesOnAsBefore)
{
    const std::string text = support::kNumbersAmissScl;
    const QString file = dir.filePath(QStringLiteral("amiss.icd"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.data(), qint64(text.size()));
    out.close();
    const std::vector<std::string> &all = support::numbersAmissWarnings();
    const std::string tail = "|amiss.icd|" + crLfSize(text) + "|amiss|T|0|0";
    struct Case
    {
        const char *name;
        bool take;
        std::vector<std::string> warnings, rows;
    } cases[] = {
        {"Ok", true, all, {"0|E1|10.1.1.1|1|1|1" + tail, "0|E2|10.1.1.2|1|1|1" + tail}},
        {"Cancel", false, {all[0], all[1], all[2]}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM FRONTEND_61850");
        open();
        MessageBoxHook boxes;
        bool boxBeforeTheForm = false;
        importFile(file, [&](TFormIedImport &f) {
            boxBeforeTheForm = !boxes.boxes().empty();
            if (!c.take) {
                f.ButtonCanc->click();
                return;
            }
            pick(f, "E1");
            pick(f, "E2");
            f.ButtonOk->click();
        });
        EXPECT_FALSE(boxBeforeTheForm);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        const ShownBox &box = boxes.boxes()[0];
        EXPECT_EQ(box.caption, QStringLiteral("WARNING"));
        EXPECT_EQ(box.icon, platform::ui::Icon::Warning);
        EXPECT_EQ(box.buttons, platform::ui::Buttons::Ok);
        EXPECT_EQ(boxLines(box), warningBoxLines(file.toStdString(), c.warnings));
        EXPECT_FALSE(Qt::mightBeRichText(box.text)) << "the markup the file quotes shows as it is";
        if (c.take)
            EXPECT_EQ(page->CurrentIeds().at("E1").Model.VarNames,
                      std::vector<std::string>{"LD0/MMXU1$MX$Hz$mag.f"});
        else
            EXPECT_TRUE(listed().empty());

        ASSERT_TRUE(hubOk());
        EXPECT_EQ(rows(), c.rows);
        for (const char *name : {"E1", "E2"})
            EXPECT_EQ(lnTypes(idOf(name)) > 0, c.take) << name;
        EXPECT_EQ(boxes.boxes().size(), 1u) << "the import at Ok adds none";
        hub.reset();
    }
}

// The real files of other tools read without a warning: Import IED of every IED of each, and
// the import at Ok, show no box at all.
TEST_F(IedList, RealFilesOfOtherToolsShowNoBox)
{
    for (const std::string &name : support::sclSampleNames()) {
        SCOPED_TRACE(name);
        db().execute("DELETE FROM FRONTEND_61850");
        open();
        MessageBoxHook boxes;
        std::size_t ieds = 0;
        importFile(QString::fromStdString(support::sclSample(name)), [&](TFormIedImport &f) {
            ieds = std::size_t(f.ListViewIED->topLevelItemCount());
            for (std::size_t i = 0; i < ieds; ++i) {
                const std::string ied = f.ListViewIED->topLevelItem(int(i))->text(0).toStdString();
                pick(f, ied.c_str(), ("10.0.0." + std::to_string(i + 1)).c_str());
            }
            f.ButtonOk->click();
        });
        EXPECT_EQ(page->CurrentIeds().size(), ieds);
        ASSERT_TRUE(hubOk());
        EXPECT_EQ(rows().size(), ieds);
        EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
        hub.reset();
    }
}

TEST_F(IedList, OnlyALowerCaseCidNameIsACidFile)
{
    db().executeScript(storedRow("IED2", "10.0.0.2"));
    open();
    for (const char *name : {"x.CID", "x.cid"}) {
        const QString copy = dir.filePath(QLatin1String(name));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(kSample, copy));
        bool bold = false;
        importFile(copy, [&](TFormIedImport &f) {
            bold = f.ListViewIED->findItems("IED2", Qt::MatchExactly).first()->font(0).bold();
            f.ButtonCanc->click();
        });
        EXPECT_EQ(bold, std::string(name) == "x.CID") << name;
    }
    EXPECT_FALSE(page->CurrentIeds().at("IED2").ToImport) << "Cancel changes nothing";
}

// Three report blocks of different maxima (A buffered: BUFFERED is a Yes/No column), as a small
// file of the test's own.
const char kThreeBlocks[] = R"(<?xml version="1.0"?>
<SCL xmlns="http://www.iec.ch/61850/2003/SCL">
<Header id="blocks" version="1" revision="1"/>
<Communication><SubNetwork name="N"><ConnectedAP iedName="E1" apName="P1"><Address>
<P type="IP">10.1.1.1</P></Address></ConnectedAP></SubNetwork></Communication>
<IED name="E1"><AccessPoint name="P1"><Server><LDevice inst="LD0">
<LN0 lnClass="LLN0" inst="" lnType="L0">
<DataSet name="DSA"/><DataSet name="DSB"/><DataSet name="DSC"/>
<ReportControl name="rcbA" datSet="DSA" rptID="a" buffered="true"><RptEnabled max="3"/></ReportControl>
<ReportControl name="rcbB" datSet="DSB" rptID="b"><RptEnabled max="8"/></ReportControl>
<ReportControl name="rcbC" datSet="DSC" rptID="c"><RptEnabled max="2"/></ReportControl>
</LN0></LDevice></Server></AccessPoint></IED>
</SCL>
)";

// Each report block keeps the enabled index typed for it, whether the engineer moves between the
// blocks with the mouse or with the arrow keys; the import writes those indexes.
TEST_F(IedList, EachReportBlockKeepsItsEnabledIndexWhateverMovesTheList)
{
    const QString file = dir.filePath(QStringLiteral("blocks.icd"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kThreeBlocks);
    out.close();
    enum class Move { Mouse, Keys };
    for (Move move : {Move::Mouse, Move::Keys}) {
        SCOPED_TRACE(move == Move::Mouse ? "mouse" : "keys");
        db().execute("DELETE FROM FRONTEND_61850");
        db().execute("DELETE FROM RCB_LIST");
        open();
        importFile(file, [](TFormIedImport &f) {
            pick(f, "E1");
            f.ButtonOk->click();
        });
        page->ListViewIED->setCurrentItem(page->ListViewIED->topLevelItem(0));
        support::DialogAnswers answers;
        answers.on(QStringLiteral("FormFcdaSelect"), [move](QDialog &d) {
            auto &f = static_cast<TFormFcdaSelect &>(d);
            QTreeWidget *list = f.ListViewRCB;
            ASSERT_EQ(list->topLevelItemCount(), 3);
            const auto go = [&](int from, int to) {
                if (move == Move::Mouse) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->topLevelItem(to)).center());
                    return;
                }
                list->setFocus();
                for (int i = from; i != to; i += from < to ? 1 : -1)
                    QTest::keyClick(list, from < to ? Qt::Key_Down : Qt::Key_Up);
            };
            const auto type = [&](const char *index) {
                f.EditRptEnaIndex->selectAll();
                QTest::keyClicks(f.EditRptEnaIndex, QLatin1String(index));
            };
            for (int i = 0; i < 3; ++i)
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(0)).center());
            ASSERT_EQ(list->currentItem(), list->topLevelItem(0));
            type("3");
            go(0, 1);
            EXPECT_EQ(f.EditRptEnaIndex->text(), QStringLiteral("1"));
            type("9"); // above B's maximum: B keeps 8, the edit shows what was typed
            go(1, 2);
            EXPECT_EQ(f.EditRptEnaIndex->text(), QStringLiteral("1")) << "C was never given one";
            go(2, 0);
            EXPECT_EQ(f.EditRptEnaIndex->text(), QStringLiteral("3"));
            go(0, 1);
            EXPECT_EQ(f.EditRptEnaIndex->text(), QStringLiteral("8"));
            const QStringList shown = {list->topLevelItem(0)->text(4),
                                       list->topLevelItem(1)->text(4),
                                       list->topLevelItem(2)->text(4)};
            EXPECT_EQ(shown, (QStringList{"3", "8", "1"}));
            f.ButtonOk->click();
        });
        page->ButtonEditIED->click();
        EXPECT_EQ(answers.seen(), QStringList{QStringLiteral("FormFcdaSelect")});
        ASSERT_TRUE(hubOk());
        std::vector<std::string> written;
        auto s =
            db().prepare("SELECT RCB_NAME, ENABLED_INDEX, BUFFERED FROM RCB_LIST WHERE TIPO_CB = 1 "
                         "ORDER BY RCB_NAME");
        while (s.step())
            written.push_back(s.column(0).toText() + "|" + s.column(1).toText() + "|" +
                              s.column(2).toText());
        EXPECT_EQ(written, (std::vector<std::string>{"rcbA|3|-1", "rcbB|8|0", "rcbC|1|0"}));
        hub.reset();
    }
}

void clickRow(QTreeWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
}

void clickTab(QTabWidget *pages, int tab)
{
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(tab).center());
}

QTreeWidgetItem *rowNamed(QTreeWidget *list, const std::string &caption)
{
    const auto items = list->findItems(QString::fromStdString(caption), Qt::MatchExactly, 0);
    return items.isEmpty() ? nullptr : items.first();
}

// How a row's first column is drawn: its colour and the styles that mark a state.
std::string look(const QTreeWidgetItem *row)
{
    if (!row)
        return "no row";
    const QFont font = row->font(0);
    return row->foreground(0).color().name().toStdString() + (font.italic() ? " italic" : "") +
           (font.bold() ? " bold" : "") + (font.strikeOut() ? " struck" : "");
}

// Imports the small IED E1 (one report block on DS1 with Pos and Hz, GOOSE blocks on DS2 with
// Pos) through the hub and hands its "Edit FCDA" dialog to `inDialog`.
class FcdaOnTheHub : public IedList
{
protected:
    void edit(std::function<void(TFormFcdaSelect &)> inDialog)
    {
        const QString file = dir.filePath(QStringLiteral("small.icd"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(importtest::kSmallIed);
        out.close();
        open();
        importFile(file, [](TFormIedImport &f) {
            pick(f, "E1");
            f.ButtonOk->click();
        });
        page->ListViewIED->setCurrentItem(page->ListViewIED->topLevelItem(0));
        support::DialogAnswers answers;
        answers.on(QStringLiteral("FormFcdaSelect"), [inDialog](QDialog &d) {
            inDialog(static_cast<TFormFcdaSelect &>(d));
            if (d.isVisible())
                d.reject();
        });
        page->ButtonEditIED->click();
        EXPECT_EQ(answers.seen(), QStringList{QStringLiteral("FormFcdaSelect")});
    }
};

// Tabbing into a block list makes its first row current but chooses no block: the FCDA list and
// the settings stay empty until a row is clicked, on both tabs.
TEST_F(FcdaOnTheHub, ABlockListEnteredByTheKeyboardShowsNoBlockUntilOneIsChosen)
{
    edit([](TFormFcdaSelect &f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        struct Case
        {
            int tab;
            QTreeWidget *blocks, *fcdas;
        } cases[] = {{0, f.ListViewRCB, f.ListViewFCDA}, {1, f.ListViewGSE, f.ListViewFCDAGse}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.tab);
            clickTab(f.PageControl, c.tab);
            for (int i = 0; i < 10 && QApplication::focusWidget() != c.blocks; ++i) {
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), c.blocks);
            EXPECT_TRUE(c.blocks->selectedItems().isEmpty());
            EXPECT_EQ(c.fcdas->topLevelItemCount(), 0);
            clickRow(c.blocks, 0);
            EXPECT_GT(c.fcdas->topLevelItemCount(), 0);
        }
    });
}

// An FCDA listed on both tabs (Pos: DS1 of the report block, DS2 of the GOOSE blocks) is drawn
// by its one state on both: added on one tab it is blue and bold on the other, removed there it
// is gray and italic again on the first.
TEST_F(FcdaOnTheHub, AnFcdaOnBothTabsIsDrawnByItsStateOnEach)
{
    edit([](TFormFcdaSelect &f) {
        clickRow(f.ListViewRCB, 0);
        f.ListViewRCB->topLevelItem(0)->setCheckState(0, Qt::Checked);
        clickTab(f.PageControl, 1);
        clickRow(f.ListViewGSE, 0);
        f.ListViewGSE->topLevelItem(0)->setCheckState(0, Qt::Checked);
        const std::string gray = "#808080 italic", blue = "#0000ff bold";
        ASSERT_EQ(look(rowNamed(f.ListViewFCDAGse, importtest::kPos)), gray);

        clickTab(f.PageControl, 0);
        QTreeWidget *reports = f.ListViewFCDA;
        clickRow(reports, reports->indexOfTopLevelItem(rowNamed(reports, importtest::kPos)));
        QTest::mouseClick(f.ButtonAdd, Qt::LeftButton);
        EXPECT_EQ(look(rowNamed(reports, importtest::kPos)), blue);
        clickTab(f.PageControl, 1);
        EXPECT_EQ(look(rowNamed(f.ListViewFCDAGse, importtest::kPos)), blue);

        clickRow(f.ListViewFCDAGse, 0);
        QTest::mouseClick(f.ButtonRemoveGse, Qt::LeftButton);
        EXPECT_EQ(look(rowNamed(f.ListViewFCDAGse, importtest::kPos)), gray);
        clickTab(f.PageControl, 0);
        EXPECT_EQ(look(rowNamed(reports, importtest::kPos)), gray);
    });
}

// The Add and Remove buttons of a tab follow the check box of the block row that changed last,
// whether the check box was clicked or the row was chosen: an unchecked block takes nothing and
// its FCDAs are drawn gray.
TEST_F(FcdaOnTheHub, AddAndRemoveFollowTheCheckBoxOfTheBlockChosenLast)
{
    edit([](TFormFcdaSelect &f) {
        struct Case
        {
            int tab;
            QTreeWidget *blocks;
            std::vector<QPushButton *> buttons;
        } cases[] = {{0, f.ListViewRCB, {f.ButtonAdd, f.ButtonAddWTt, f.ButtonRemove}},
                     {1, f.ListViewGSE, {f.ButtonAddWTtGse, f.ButtonRemoveGse}}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.tab);
            clickTab(f.PageControl, c.tab);
            const auto enabled = [&c] {
                std::vector<bool> out;
                for (QPushButton *b : c.buttons)
                    out.push_back(b->isEnabled());
                return out;
            };
            const std::vector<bool> on(c.buttons.size(), true), off(c.buttons.size(), false);
            EXPECT_EQ(enabled(), on);
            clickRow(c.blocks, 0); // unchecked
            EXPECT_EQ(enabled(), off);
            c.blocks->topLevelItem(0)->setCheckState(0, Qt::Checked);
            EXPECT_EQ(enabled(), on);
            if (c.blocks->topLevelItemCount() < 2)
                continue;
            clickRow(c.blocks, 1); // unchecked
            EXPECT_EQ(enabled(), off);
            clickRow(c.blocks, 0);
            EXPECT_EQ(enabled(), on);
        }
        // While the report block is unchecked its FCDAs are gray whatever their state.
        clickTab(f.PageControl, 0);
        QTreeWidget *fcdas = f.ListViewFCDA;
        clickRow(fcdas, fcdas->indexOfTopLevelItem(rowNamed(fcdas, importtest::kHz)));
        QTest::mouseClick(f.ButtonAdd, Qt::LeftButton);
        EXPECT_EQ(look(rowNamed(fcdas, importtest::kHz)), "#0000ff bold");
        f.ListViewRCB->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(look(rowNamed(fcdas, importtest::kHz)), "#808080 italic");
    });
}

// 200 MiB, and what the address sanitizer keeps in quarantine.
constexpr long kPeakAllowanceKiB = 200L * 1024 + support::kSanitizerQuarantineKiB;

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray fileBytes(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
}

// Files made to exhaust memory or to reach outside: each is refused with one "ERROR" box, no
// IED joins the list, the plant file is byte for byte as before, and the process's peak memory
// grows by less than 200 MiB over all of them (kPeakAllowanceKiB).
TEST_F(IedList, HostileFilesAreRefusedWithAMessageInBoundedMemory)
{
    using support::hostileScl;
    const std::string doubling = support::doublingDataTypes();
    const std::string big(50000, 'x');
    std::string manyUses;
    for (int i = 0; i < 9000; ++i)
        manyUses += "&big;";
    std::string defaults;
    for (int i = 0; i < 2000; ++i)
        defaults += "<d/>";
    struct Case
    {
        const char *name;
        std::string text; // empty: a 300 MB file
        const char *message;
        bool picks; // the file is read: the selection form opens and E1 is picked
    } cases[] = {
        {"TypesDoubling", hostileScl("", "", doubling), "grow past", true},
        {"OneEntityManyTimes", hostileScl("<!DOCTYPE SCL [<!ENTITY big '" + big + "'>]>", manyUses),
         "attribute defaults add more than", false},
        {"DeclaredDefaults",
         hostileScl("<!DOCTYPE SCL [<!ATTLIST d v CDATA '" + big + "'>]>", defaults),
         "attribute defaults add more than", false},
        {"LongName", hostileScl("", "", "", std::string(100000, 'n')), "longer than 4096", false},
        {"ExternalGeneralEntity",
         hostileScl("<!DOCTYPE SCL [<!ENTITY ext SYSTEM 'file:///etc/hostname'>]>", "&ext;"),
         "external resource not loaded: file:///etc/hostname", false},
        {"ExternalParameterEntity",
         hostileScl("<!DOCTYPE SCL [<!ENTITY % ext SYSTEM 'file:///etc/hostname'> %ext;]>", ""),
         "external resource not loaded: file:///etc/hostname", false},
        {"Huge", "", "larger than 268435456 bytes", false},
    };
    open();
    const QByteArray plantBefore = fileBytes(plant.path().string());
    const long peakBefore = peakKiB();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".icd"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        if (c.text.empty())
            ASSERT_TRUE(out.resize(300ll << 20)); // sparse: nothing of it is written to disk
        else
            out.write(c.text.data(), qint64(c.text.size()));
        out.close();
        MessageBoxHook boxes;
        bool picked = false;
        importFile(file, [&](TFormIedImport &f) {
            picked = true;
            pick(f, "E1");
            f.ButtonOk->click();
        });
        EXPECT_EQ(picked, c.picks);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QLatin1String(c.message)))
            << boxes.boxes()[0].text.left(300).toStdString();
        EXPECT_TRUE(page->CurrentIeds().empty());
        EXPECT_TRUE(listed().empty());
        QFile::remove(file);
    }
    EXPECT_LT(peakKiB() - peakBefore, kPeakAllowanceKiB) << "peak memory grew in KiB";
    EXPECT_EQ(fileBytes(plant.path().string()), plantBefore);
}

// The archive road with the program's archiver (bsdtar) into a private temporary folder.
class IedRepository : public IedList
{
protected:
    QString makeArchive(const std::vector<std::pair<QString, QByteArray>> &members)
    {
        const QString src = dir.filePath(QStringLiteral("src"));
        QStringList names;
        for (const auto &[name, bytes] : members) {
            const QString p = QDir(src).filePath(name);
            QDir().mkpath(QFileInfo(p).path());
            QFile f(p);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            names << name;
        }
        const QString archive = dir.filePath(QStringLiteral("ieds.tgz"));
        EXPECT_EQ(QProcess::execute(QStringLiteral("bsdtar"), QStringList{"-czf", archive, "-C", src} + names), 0);
        return archive;
    }
    IedListPage::Unpacker unpacker()
    {
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        QDir(dir.path()).mkpath(QStringLiteral("Temp"));
        archiver = std::make_unique<plantforge::Archiver>(launcher, plantforge::ProgramFolders(dir.filePath("bin")));
        return [this](const QString &a, std::map<QString, QString> &m) { return archiver->ExtractMdbFromTgz(a, m); };
    }
    QStringList temporaries() { return QDir(dir.filePath("Temp")).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    platform::process::SystemLauncher launcher;
    std::unique_ptr<plantforge::Archiver> archiver;
};

TEST_F(IedRepository, ListedIedsAreRefreshedFromTheArchiveAndNothingIsAdded)
{
    QFile f(kSample);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray scd = f.readAll();
    QFile f2(QString::fromStdString(support::sclSample("valid2003.scd")));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    const QByteArray older = f2.readAll();
    // Two members name IED1; the last in name order wins.
    const QString archive = makeArchive({{"a.icd", older}, {"b/VALID.SCD", scd}, {"notes.txt", "IED2"}});
    db().executeScript(storedRow("IED1", "10.9.9.9") + storedRow("IED9", "10.0.0.9"));
    plantforge::SessionValues::setScdRepositoryPath(archive);
    open(unpacker());
    EXPECT_FALSE(page->ButtonImport->isVisibleTo(page));
    EXPECT_FALSE(page->ButtonDelIed->isVisibleTo(page));
    EXPECT_TRUE(page->ButtonEditIED->isVisibleTo(page));
    EXPECT_EQ(listed(), (std::vector<std::string>{"IED1|10.9.9.9|b/VALID.SCD", "IED9|10.0.0.9|valid2007B4.scd"}));
    const TCnfIEDRec &ied1 = page->CurrentIeds().at("IED1");
    EXPECT_TRUE(ied1.ToImport);
    EXPECT_EQ(ied1.IcdFileSz, kSampleSize);
    EXPECT_FALSE(page->CurrentIeds().at("IED9").ToImport);
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u',').toStdString();
    EXPECT_EQ(rows()[0].substr(0, 17), "0|IED1|10.9.9.9|1") << "nothing before Ok";

    ASSERT_TRUE(hubOk());
    EXPECT_EQ(rows()[0], "0|IED1|10.9.9.9|1|1|1|VALID.SCD|" + std::to_string(kSampleSize) + "|TrainingIEC61850|" +
                             kToolId + "|1|143");
    EXPECT_GT(lnTypes(idOf("IED1")), 0);
    EXPECT_EQ(lnTypes(idOf("IED9")), 0);
}

// A file with characters beyond ASCII: the archive's refresh counts its characters as the
// interactive import does (not its UTF-8 bytes), so the next import of it asks nothing.
TEST_F(IedRepository, TheArchiveCountsTheFileSizeInCharactersAsTheImportDoes)
{
    QFile f(kSample);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray scd = f.readAll();
    const QByteArray comment = "<!-- \xC3\xA9t\xC3\xA9 \xE2\x82\xAC -->"; // 14 characters, 18 bytes
    scd.insert(scd.indexOf("?>") + 2, comment);
    constexpr int kSize = kSampleSize + 14;
    const QString plain = dir.filePath(QStringLiteral("accents.scd"));
    QFile out(plain);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(scd);
    out.close();

    open();
    importFile(plain, [](TFormIedImport &f) {
        pick(f, "IED1");
        f.ButtonOk->click();
    });
    EXPECT_EQ(page->CurrentIeds().at("IED1").IcdFileSz, kSize) << "the interactive road";
    ASSERT_TRUE(hubOk());
    hub.reset();

    plantforge::SessionValues::setScdRepositoryPath(makeArchive({{"accents.scd", scd}}));
    open(unpacker());
    EXPECT_EQ(page->CurrentIeds().at("IED1").IcdFileSz, kSize) << "the archive's road";
    ASSERT_TRUE(hubOk());
    EXPECT_EQ(db().scalar("SELECT ICD_FILE_SZ FROM FRONTEND_61850 WHERE IED_NAME = 'IED1'").toInt(),
              kSize);
    plantforge::SessionValues::setScdRepositoryPath(QString());
    hub.reset();

    // Imported again by hand: same name, size and header, so nothing is asked.
    MessageBoxHook boxes;
    open();
    importFile(plain, [](TFormIedImport &f) { f.ButtonOk->click(); });
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(page->CurrentIeds().at("IED1").ToImport);
}

// The archive road: one "WARNING" box for the member whose reading warned, naming it and the
// archive and each warning once (E1 and E2 share the count); the real files of other tools in
// the same archive show none. The refresh and the import at Ok go on as without the box.
TEST_F(IedRepository, AMemberThatWarnsShowsOneBoxAndTheRefreshGoesOn)
{
    const std::string text = support::kNumbersAmissScl;
    std::vector<std::pair<QString, QByteArray>> members = {
        {"w/AMISS.SCD", QByteArray(text.c_str())}};
    for (const std::string &name : support::sclSampleNames()) {
        QFile f(QString::fromStdString(support::sclSample(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        members.emplace_back(QStringLiteral("real/") + QString::fromStdString(name), f.readAll());
    }
    const QString archive = makeArchive(members);
    db().executeScript(storedRow("E1", "10.9.9.1") + storedRow("E2", "10.9.9.2") +
                       storedRow("IED1", "10.9.9.9"));
    plantforge::SessionValues::setScdRepositoryPath(archive);
    MessageBoxHook boxes;
    open(unpacker());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const ShownBox &box = boxes.boxes()[0];
    EXPECT_EQ(box.caption, QStringLiteral("WARNING"));
    EXPECT_EQ(box.icon, platform::ui::Icon::Warning);
    EXPECT_EQ(boxLines(box), warningBoxLines("w/AMISS.SCD in " + archive.toStdString(),
                                             support::numbersAmissWarnings()));
    EXPECT_TRUE(page->CurrentIeds().at("E1").ToImport);
    EXPECT_TRUE(page->CurrentIeds().at("IED1").ToImport);
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u',').toStdString();

    ASSERT_TRUE(hubOk());
    const std::string tail = "|AMISS.SCD|" + crLfSize(text) + "|amiss|T|0|0";
    const std::vector<std::string> written = rows();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], "0|E1|10.9.9.1|1|1|1" + tail);
    EXPECT_EQ(written[1], "0|E2|10.9.9.2|1|1|1" + tail);
    for (const char *name : {"E1", "E2", "IED1"})
        EXPECT_GT(lnTypes(idOf(name)), 0) << name;
    EXPECT_EQ(boxes.boxes().size(), 1u) << "the import at Ok adds none";
}

TEST_F(IedRepository, AnArchiveThatCannotBeUnpackedLeavesTheList)
{
    db().executeScript(storedRow("IED1", "10.9.9.9"));
    open(unpacker());
    EXPECT_FALSE(page->ImportScdRepository(dir.filePath(QStringLiteral("missing.tgz"))));
    EXPECT_FALSE(page->CurrentIeds().at("IED1").ToImport);
    EXPECT_EQ(listed(), std::vector<std::string>{"IED1|10.9.9.9|valid2007B4.scd"});
}

} // namespace
