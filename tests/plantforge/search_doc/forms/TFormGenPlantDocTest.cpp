// The plant documentation form on a fixture plant: the workbook read back by python3-xlrd and
// by LibreOffice, what the form opens, cancelling, closing while generating, write failures.
#include "plantforge/search_doc/TFormGenPlantDoc.h"

#include "plantforge/search_doc/WorkbookReadBack.h"
#include "support/Prerequisite.h"
#include "support/TemplateCopy.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QFileInfo>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <memory>

using plantforge::TFormGenPlantDoc;

namespace {

// Cards: Haspel (type 3) in subrack 0 slot 2, Sallem (11) in 0/3, Tumbek (17) in 1/0, and an
// undocumented Orvek (1). Points: single points at positions 1 and 33 of the Haspel, a 4-bit
// bitstring at its position 31, a diagnostic point (position "-"); a single point at 0 of the
// Sallem; on the Tumbek a single point at 2, a command at 3 and a time-tagged command at 4.
const char *kFixture = R"SQL(
INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, PostoCarta, idTipoScheda)
    VALUES (10,0,2,3),(11,0,3,11),(12,1,0,17),(13,0,0,1);
INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE)
    VALUES (100,10,1),(101,10,33),(102,10,31),(110,11,0),(120,12,2),(121,12,3),(122,12,4);
INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,501,'Interruttore aperto',0,0),(2,502,'Sezionatore',-1,0),
           (3,503,'Allarme Sallem',0,0),(4,504,'Tumbek ingresso',0,0),(5,505,'Diagnostica',0,1);
INSERT INTO TS_SEMPLICE (ID_OCCUPAZIONE, INDICESPI) VALUES (100,1),(101,2),(110,3),(120,4);
INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA) VALUES (5,10);
INSERT INTO BITSTRING32BIT (ID, INDICEBITS, Descrizione, WTT) VALUES (6,506,'Stato a 4 bit',0);
INSERT INTO TELESEGNALEMULTIPLO (Id_OccupazioneC1, INDICEBITS, TSM_NumBit) VALUES (102,6,4);
INSERT INTO SINGLECOMMAND (ID, INDICESC, Descrizione, WTT, TIPOPUNTO)
    VALUES (7,507,'Apri',0,0),(8,508,'Chiudi',-1,0);
INSERT INTO TELECOMANDOSINGOLO1CONTATTO (ID_OCCUPAZIONE, INDICESC) VALUES (121,7),(122,8);
)SQL";

// What both readers must find: per sheet its texts, then the rows framed on the left of B and
// on the right of K.
const char *kExpected =
    "sheet HaspelS0,P3,A\n"
    "2 0 Subrack 0, Posizione 2, Connettore A, Tipo scheda Haspel\n"
    "6 1 TS_SP_NA\n6 2 501\n6 5 Interruttore aperto\n6 8 1\n"
    "36 1 TS_BS_NA\n36 2 506\n36 5 Stato a 4 bit\n36 8 31\n"
    "37 1 TS_BS_NA\n37 2 506\n37 5 Stato a 4 bit\n37 8 31\n"
    "38 1 TS_BS_NA\n38 2 506\n38 5 Stato a 4 bit\n38 8 31\n"
    "39 1 TS_BS_NA\n39 2 506\n39 5 Stato a 4 bit\n39 8 31\n"
    "sheet HaspelS0,P3,B\n"
    "2 0 Subrack 0, Posizione 2, Connettore B, Tipo scheda Haspel\n"
    "6 1 TS_SP_TA\n6 2 502\n6 5 Sezionatore\n6 8 33\n"
    "sheet SallemS0,P4,A\n"
    "2 0 Subrack 0, Posizione 3, Connettore A, Tipo scheda Sallem\n"
    "6 1 TS_SP_NA\n6 2 503\n6 5 Allarme Sallem\n6 8 0\n"
    // Only the Tumbek's commands without time tag are on ",B"; the time-tagged one is judged
    // as any other point.
    "sheet TumbekS1,P1,A\n"
    "2 0 Subrack 1, Posizione 0, Connettore A, Tipo scheda Tumbek\n"
    "8 1 TS_SP_NA\n8 2 504\n8 5 Tumbek ingresso\n8 8 2\n"
    "10 1 TC_SC_TA\n10 2 508\n10 5 Chiudi\n10 8 4\n"
    "sheet TumbekS1,P1,B\n"
    "2 0 Subrack 1, Posizione 0, Connettore B, Tipo scheda Tumbek\n"
    "9 1 TC_SC_NA\n9 2 507\n9 5 Apri\n9 8 3\n";

const char *kExpectedFrames = "HaspelS0,P3,A 6-37\nHaspelS0,P3,B 6-37\nSallemS0,P4,A 6-14\n"
                              "TumbekS1,P1,A 6-14\nTumbekS1,P1,B 6-14\n";

// Texts as "row column text"; with "frames", the framed rows and the fonts of F and I instead.
const char *kXlrd = R"PY(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
frames = len(sys.argv) > 2
for sheet in book.sheets():
    if not frames:
        print('sheet', sheet.name)
    rows = []
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = book.xf_list[cell.xf_index]
            if frames:
                if c == 1 and xf.border.left_line_style == 1:
                    right = sheet.cell(r, 10)
                    if book.xf_list[right.xf_index].border.right_line_style == 1:
                        rows.append(r)
                font = book.font_list[xf.font_index]
                if cell.value and c == 5 and not font.bold:
                    print('F not bold', r)
                if cell.value and c == 8 and font.height != 300:
                    print('I not 15 pt', r)
            elif cell.value != '':
                print(r, c, cell.value)
    if frames:
        contiguous = rows == list(range(rows[0], rows[-1] + 1)) if rows else False
        print(sheet.name, '%d-%d' % (rows[0], rows[-1]) if contiguous else rows)
)PY";

// LibreOffice writes one CSV file per sheet, named after the book and the sheet.
const char *kCsvDump = R"PY(
import csv, glob, os, sys
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.csv'))):
    name = os.path.basename(path)[len(sys.argv[2]) + 1:-4]
    print('sheet', name)
    with open(path, newline='', encoding='utf-8') as f:
        for r, row in enumerate(csv.reader(f)):
            for c, value in enumerate(row):
                if value != '':
                    print(r, c, value)
)PY";

class TFormGenPlantDocTest : public testing::Test
{
protected:
    support::TemplateCopy plant{"p1.mdb"};
    platform::ui::MessageBoxHook boxes;
    std::vector<QString> opened;

    void SetUp() override
    {
        TFormGenPlantDoc::setOpener([this](const QString &path) { opened.push_back(path); });
    }
    void TearDown() override { TFormGenPlantDoc::setOpener({}); }

    std::unique_ptr<TFormGenPlantDoc> form()
    {
        auto f = std::make_unique<TFormGenPlantDoc>(
            plant.db(), QString::fromStdString(plant.path().string()));
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        return f;
    }
    QString book() const { return QString::fromStdString((plant.dir() / "p1.xls").string()); }
    static QPushButton *button(QWidget &f, const char *name)
    {
        return f.findChild<QPushButton *>(QString::fromLatin1(name));
    }
};

TEST_F(TFormGenPlantDocTest, WritesOneOrTwoSheetsPerDocumentedCardAndOpensTheWorkbook)
{
    plant.db().executeScript(kFixture);
    auto f = form();
    EXPECT_EQ(f->workbookPath(), book()) << "the plant's name with xls for mdb";
    ASSERT_TRUE(button(*f, "ButtonGen")->isVisible());
    EXPECT_FALSE(button(*f, "ButtonCancel")->isVisible());
    EXPECT_FALSE(button(*f, "ButtonDone")->isVisible());
    button(*f, "ButtonGen")->click();
    EXPECT_FALSE(button(*f, "ButtonGen")->isVisible());
    EXPECT_FALSE(button(*f, "ButtonCancel")->isVisible());
    EXPECT_TRUE(button(*f, "ButtonDone")->isVisible());
    EXPECT_EQ(opened, std::vector<QString>{book()});
    EXPECT_TRUE(boxes.boxes().empty());

    const readback::Run texts = readback::python(kXlrd, {book()});
    ASSERT_EQ(texts.exitCode, 0) << texts.err;
    EXPECT_EQ(texts.out, kExpected);
    const readback::Run frames = readback::python(kXlrd, {book(), QStringLiteral("frames")});
    ASSERT_EQ(frames.exitCode, 0) << frames.err;
    EXPECT_EQ(frames.out, kExpectedFrames);
    const readback::Run strict = readback::python(readback::kStrictOle, {book()});
    EXPECT_EQ(strict.exitCode, 0) << strict.err;

    button(*f, "ButtonDone")->click();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(TFormGenPlantDocTest, LibreOfficeReadsTheSameSheetsAndTexts)
{
    const QString soffice = QStringLiteral("/usr/bin/soffice");
    if (!QFileInfo::exists(soffice))
        SKIP_UNLESS_CI() << "LibreOffice (soffice) is not installed here (scripts/install-deps "
                            "installs it); the xlrd read-back still checks the workbook";
    plant.db().executeScript(kFixture);
    auto f = form();
    button(*f, "ButtonGen")->click();
    ASSERT_EQ(opened.size(), 1u);

    QTemporaryDir out, profile;
    QProcess p;
    // Every sheet (-1) as UTF-8 CSV; a profile of its own so no running office is disturbed.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
                                     "false,false,false,-1"),
                      QStringLiteral("--outdir"), out.path(), book()});
    ASSERT_TRUE(p.waitForFinished(180000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const readback::Run dump = readback::python(kCsvDump, {out.path(), QStringLiteral("p1")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, kExpected) << p.readAllStandardOutput().toStdString();
}

// The points are read only for a documented card: a channel position that is no number stops
// the run only where a sheet needs the points.
TEST_F(TFormGenPlantDocTest, APlantWithoutDocumentedCardsGivesAWorkbookWithoutSheets)
{
    struct Case
    {
        const char *name;
        int cardType;
        bool written;
    };
    const Case cases[] = {{"undocumented card", 1, true}, {"documented card", 3, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        support::TemplateCopy p{"p1.mdb"};
        platform::ui::MessageBoxHook hook;
        opened.clear();
        p.db().execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, PostoCarta, "
                       "idTipoScheda) VALUES (13, 0, 0, ?)",
                       {c.cardType});
        p.db().executeScript(
            "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) "
            "VALUES (130, 13, 'x');"
            "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO) "
            "VALUES (1, 501, 'Posizione guasta', 0, 0);"
            "INSERT INTO TS_SEMPLICE (ID_OCCUPAZIONE, INDICESPI) VALUES (130, 1);");
        TFormGenPlantDoc f(p.db(), QString::fromStdString(p.path().string()));
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.show();
        button(f, "ButtonGen")->click();
        const QString xls = QString::fromStdString((p.dir() / "p1.xls").string());
        if (!c.written) {
            EXPECT_TRUE(opened.empty());
            EXPECT_FALSE(QFileInfo::exists(xls));
            ASSERT_EQ(hook.boxes().size(), 1u);
            EXPECT_TRUE(hook.boxes()[0].text.contains(QStringLiteral("\"x\""))) <<
                hook.boxes()[0].text.toStdString();
            continue;
        }
        EXPECT_TRUE(hook.boxes().empty());
        ASSERT_EQ(opened, std::vector<QString>{xls});
        const readback::Run run = readback::python(
            "import sys, xlrd\nprint(xlrd.open_workbook(sys.argv[1]).nsheets)", {xls});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "0\n");
    }
}

TEST_F(TFormGenPlantDocTest, CancelStopsAfterTheCardInHandAndKeepsTheEarlierFile)
{
    plant.db().executeScript(kFixture);
    {
        std::ofstream earlier(book().toStdString());
        earlier << "earlier run";
    }
    auto f = form();
    bool closedWhileGenerating = true;
    QTimer::singleShot(0, f.get(), [&] {
        // The first card is done and its progress step lets events in.
        closedWhileGenerating = f->close();
        EXPECT_TRUE(f->isVisible());
        button(*f, "ButtonCancel")->click();
    });
    button(*f, "ButtonGen")->click();
    EXPECT_FALSE(closedWhileGenerating) << "the form cannot be closed while it generates";
    EXPECT_TRUE(button(*f, "ButtonDone")->isVisible());
    EXPECT_TRUE(opened.empty()) << "a cancelled run opens nothing";
    EXPECT_EQ(readback::fileBytes(book().toStdString()),
              (std::vector<std::uint8_t>{'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'r', 'u', 'n'}));
    EXPECT_EQ(QDir(QString::fromStdString(plant.dir().string())).entryList(QDir::Files).size(), 2)
        << "the plant and the earlier file, no temporary file";
    EXPECT_TRUE(f->close());
}

TEST_F(TFormGenPlantDocTest, AWorkbookThatCannotBeWrittenIsReportedAndNotOpened)
{
    plant.db().executeScript(kFixture);
    ASSERT_TRUE(QDir().mkdir(book())) << "a folder where the workbook should go";
    auto f = form();
    button(*f, "ButtonGen")->click();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Plant Documentation"));
    EXPECT_TRUE(boxes.boxes()[0].text.contains(book()));
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_TRUE(button(*f, "ButtonDone")->isVisible());
}

} // namespace
