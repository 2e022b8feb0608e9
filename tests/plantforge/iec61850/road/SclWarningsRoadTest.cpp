// An SCL file whose numbers are amiss, through the main window's "Communications": by "Import
// IED" and from the -scdrep archive, one "WARNING" box names the file and each of the reader's
// warnings, and the hub's Ok imports the IEDs as it would without the box. A file of many
// warnings shows the first ones in a box that fits the screen, and all of them in its details.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/iec61850/IedListPage.h"
#include "plantforge/iec61850/TFormIedImport.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ListedBox.h"
#include "support/ModalHelper.h"
#include "support/SclSamples.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

using platform::ui::ShownBox;

std::string amissText()
{
    return support::kNumbersAmissScl;
}

// The text of the reader's box for `file`.
QString warningText(const QString &file)
{
    QString text = QStringLiteral("The SCL file was read with warnings:\n") + file + u'\n';
    for (const std::string &w : support::numbersAmissWarnings())
        text += u'\n' + QString::fromStdString(w);
    return text;
}

// ICD_FILE_SZ of the file: each of its LF line ends counts as CR LF.
std::string amissSize()
{
    const std::string text = amissText();
    return std::to_string(text.size() + std::size_t(std::count(text.begin(), text.end(), '\n')));
}

void writeFile(const QString &path, const std::string &text)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.data(), qint64(text.size()));
}

class SclWarningsRoad : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (main)
            main->ClosePlant();
        plantforge::SessionValues::reset();
    }
    // Starts the program with `args` after the program name and opens "Communications".
    void openHub(const QStringList &args)
    {
        plantforge::SessionValues::reset();
        main = std::make_unique<plantforge::TFormMain>(tree.options());
        plantforge::registerAllEditors(main->editors());
        ASSERT_TRUE(main->FormCreate(QStringList{QStringLiteral("x")} + args));
        ASSERT_TRUE(main->OpenEditorForm(QStringLiteral("Communications1")));
        hub = main->findChild<plantforge::TFrmConfProtocols *>();
        ASSERT_NE(hub, nullptr);
        page = qobject_cast<plantforge::iec61850::IedListPage *>(hub->IedPage());
        ASSERT_NE(page, nullptr);
    }
    void hubOk()
    {
        hub->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        QApplication::processEvents();
    }
    std::string rowsOf(const QString &plant)
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        std::string out;
        auto s = db.prepare("SELECT IED_NAME, REM_IP_ADDR, PSEL, ICD_FILE_NAME, ICD_FILE_SZ, "
                            "ICD_VER, ICD_REV, "
                            "(SELECT COUNT(*) > 0 FROM LN_TYPE WHERE IED_ID = F.ID) "
                            "FROM FRONTEND_61850 F ORDER BY IED_NAME");
        while (s.step()) {
            for (int i = 0; i < 8; ++i)
                out += (i ? "|" : "") + s.column(i).toText();
            out += ";";
        }
        return out;
    }

    shelltest::ProgramTree tree;
    std::unique_ptr<plantforge::TFormMain> main;
    plantforge::TFrmConfProtocols *hub = nullptr;
    plantforge::iec61850::IedListPage *page = nullptr;
};

TEST_F(SclWarningsRoad, ImportIedShowsTheWarningsAndOkImportsTheIeds)
{
    const QString plant = tree.makePlant(QStringLiteral("p.mdb"));
    const QString file = tree.plant(QStringLiteral("amiss.icd"));
    writeFile(file, amissText());
    platform::ui::MessageBoxHook boxes;
    openHub({QStringLiteral("-plant"), plant});
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("OpenDialogIED"), [file](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            d.accept();
        });
        answers.on(QStringLiteral("FormIedImport"), [](QDialog &d) {
            auto &f = static_cast<plantforge::iec61850::TFormIedImport &>(d);
            f.ListViewIED->setCurrentItem(f.ListViewIED->findItems("E1", Qt::MatchExactly).first());
            f.ButtonImport->click();
            f.ListViewIED->setCurrentItem(f.ListViewIED->findItems("E2", Qt::MatchExactly).first());
            f.ButtonOk->click();
        });
        page->ButtonImport->click();
        EXPECT_EQ(answers.seen(), (QStringList{"OpenDialogIED", "FormIedImport"}));
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(boxes.boxes()[0].text, warningText(file));

    hubOk();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    const std::string tail = "|1|amiss.icd|" + amissSize() + "|0|0|1;";
    EXPECT_EQ(rowsOf(plant), "E1|10.1.1.1" + tail + "E2|10.1.1.2" + tail);
}

TEST_F(SclWarningsRoad, TheArchiveShowsTheWarningsOfItsMemberAndOkImportsTheIeds)
{
    const QString plant = tree.makePlant(
        QStringLiteral("p.mdb"),
        "INSERT INTO FRONTEND_61850 (LINE_ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, "
        "ICD_FILE_NAME) VALUES (0, 'E1', '10.2.2.2', 1, 1, 1, 'old.icd');");
    const QString src = tree.path(QStringLiteral("src"));
    QDir().mkpath(src);
    writeFile(src + QStringLiteral("/AMISS.SCD"), amissText());
    const QString archive = tree.path(QStringLiteral("ieds.tgz"));
    const QStringList tar = {"-czf", archive, "-C", src, "AMISS.SCD"};
    ASSERT_EQ(QProcess::execute(QStringLiteral("bsdtar"), tar), 0);
    platform::ui::MessageBoxHook boxes;
    openHub({QStringLiteral("-scdrep"), archive, QStringLiteral("-plant"), plant});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(boxes.boxes()[0].text, warningText(QStringLiteral("AMISS.SCD in ") + archive));

    hubOk();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(rowsOf(plant), "E1|10.2.2.2|1|AMISS.SCD|" + amissSize() + "|0|0|1;")
        << "nothing added";
}

// One IED whose measured value's data object has `count` attributes, each with a count that is
// no integer: the model warns once for each, in the order of the file.
std::string manyWarningsScl(int count)
{
    std::string attributes;
    for (int i = 1; i <= count; ++i)
        attributes += "<DA name=\"a" + std::to_string(i) +
                      "\" fc=\"MX\" bType=\"FLOAT32\" count=\"one\"/>";
    return "<?xml version=\"1.0\"?><SCL><Header id=\"many\"/><Communication>"
           "<SubNetwork name=\"N\"><ConnectedAP iedName=\"E1\" apName=\"P1\"><Address>"
           "<P type=\"IP\">10.1.1.1</P></Address></ConnectedAP></SubNetwork></Communication>"
           "<IED name=\"E1\"><AccessPoint name=\"P1\"><Server><LDevice inst=\"LD0\">"
           "<LN0 lnClass=\"LLN0\" inst=\"\"/><LN lnClass=\"MMXU\" inst=\"1\" "
           "lnType=\"MMXU_T\"/></LDevice></Server></AccessPoint></IED><DataTypeTemplates>"
           "<LNodeType id=\"MMXU_T\" lnClass=\"MMXU\"><DO name=\"Hz\" type=\"MV_T\"/>"
           "</LNodeType><DOType id=\"MV_T\" cdc=\"MV\">" +
           attributes + "</DOType></DataTypeTemplates></SCL>";
}

class SclListedWarningsRoad : public SclWarningsRoad
{
protected:
    // Import IED of E1 from `file`, then the hub's Ok.
    void importE1(const QString &file)
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("OpenDialogIED"), [file](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            d.accept();
        });
        answers.on(QStringLiteral("FormIedImport"), [](QDialog &d) {
            auto &f = static_cast<plantforge::iec61850::TFormIedImport &>(d);
            f.ListViewIED->setCurrentItem(f.ListViewIED->findItems("E1", Qt::MatchExactly).first());
            f.ButtonOk->click();
        });
        page->ButtonImport->click();
        EXPECT_EQ(answers.seen(), (QStringList{"OpenDialogIED", "FormIedImport"}));
    }
};

class SclManyWarningsRoad : public SclListedWarningsRoad,
                            public ::testing::WithParamInterface<support::ListedCount>
{
};

// Import IED of E1 from a file of that many warnings: the box shows no more than ten of them,
// then how many more there are, and holds every one in its details; the box as shown fits the
// screen. A box of ten warnings or fewer is the whole list, without details.
TEST_P(SclManyWarningsRoad, ImportIedShowsTheFirstWarningsAndKeepsAllInTheDetails)
{
    const support::ListedCount c = GetParam();
    const QString plant = tree.makePlant(QStringLiteral("p.mdb"));
    const QString file = tree.plant(QStringLiteral("many.icd"));
    writeFile(file, manyWarningsScl(c.count));
    platform::ui::MessageBoxHook boxes;
    openHub({QStringLiteral("-plant"), plant});
    importE1(file);
    QStringList warnings;
    for (int i = 1; i <= c.count; ++i)
        warnings << QStringLiteral("the count \"one\" of DA a%1 of DOType MV_T is no integer: "
                                   "read as a single attribute")
                        .arg(i);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const ShownBox &box = boxes.boxes()[0];
    EXPECT_EQ(box.caption, QStringLiteral("WARNING"));
    EXPECT_EQ(box.icon, platform::ui::Icon::Warning);
    support::expectListedBox(
        box, {QStringLiteral("The SCL file was read with warnings:"), file, QString()}, warnings,
        c.more);

    hubOk();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(rowsOf(plant).substr(0, 12), "E1|10.1.1.1|");
}

INSTANTIATE_TEST_SUITE_P(Counts, SclManyWarningsRoad, ::testing::ValuesIn(support::listedCounts()),
                         support::listedCountName);

// A selector whose text runs over two thousand lines: its warning quotes it, and the box shows
// the warning's first line and "...", with the whole warning in its details, and fits the screen.
TEST_F(SclListedWarningsRoad, AWarningOfManyLinesShowsItsStartAndKeepsItWholeInTheDetails)
{
    std::string selector;
    for (int i = 0; i < 2000; ++i)
        selector += "x\n";
    std::string scl = manyWarningsScl(0);
    const std::string ip = "<P type=\"IP\">10.1.1.1</P>";
    scl.replace(scl.find(ip), ip.size(), ip + "<P type=\"OSI-PSEL\">" + selector + "</P>");
    const QString plant = tree.makePlant(QStringLiteral("p.mdb"));
    const QString file = tree.plant(QStringLiteral("long.icd"));
    writeFile(file, scl);
    platform::ui::MessageBoxHook boxes;
    openHub({QStringLiteral("-plant"), plant});
    importE1(file);
    const QString warning = QStringLiteral("the OSI-PSEL of IED E1 (\"") +
                            QString::fromStdString(selector) +
                            QStringLiteral("\") is no octet string that fits in 32 bits: the "
                                           "value read before, or 1, is kept");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const ShownBox &box = boxes.boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("The SCL file was read with warnings:\n") + file +
                            QStringLiteral("\n\nthe OSI-PSEL of IED E1 (\"x..."));
    EXPECT_EQ(box.details, warning);
    support::expectFitsTheScreen(box);
}

// A file whose path runs to 250 characters: the box shows the start of the path and "...", as
// it shows a long warning, holds the path whole in its details, and stays within the screen.
TEST_F(SclListedWarningsRoad, ALongPathShowsItsStartAndKeepsItWholeInTheDetails)
{
    const QString plant = tree.makePlant(QStringLiteral("p.mdb"));
    const QString folder = tree.plant(QString());
    const QString file = folder + QString(250 - folder.size() - 4, u'f') + QStringLiteral(".icd");
    ASSERT_EQ(file.size(), 250) << file.toStdString();
    writeFile(file, manyWarningsScl(2));
    platform::ui::MessageBoxHook boxes;
    openHub({QStringLiteral("-plant"), plant});
    importE1(file);
    const QStringList warnings = {
        QStringLiteral("the count \"one\" of DA a1 of DOType MV_T is no integer: read as a single "
                       "attribute"),
        QStringLiteral("the count \"one\" of DA a2 of DOType MV_T is no integer: read as a single "
                       "attribute")};
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const ShownBox &box = boxes.boxes()[0];
    const QString head = QStringLiteral("The SCL file was read with warnings:\n");
    EXPECT_EQ(box.text, head + file.first(120) + QStringLiteral("...\n\n") + warnings.join(u'\n'));
    EXPECT_EQ(box.details, head + file + QStringLiteral("\n\n") + warnings.join(u'\n'));
    support::expectFitsTheScreen(box);
}

} // namespace
