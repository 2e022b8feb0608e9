// The point search on a fixture with one point of each source: the list, the filters, the
// Resume, sorting, copy, the CSV export byte for byte, and "E&dit" opening the point's editor
// through the program's own registry.
#include "plantforge/search_doc/TFrmSearch.h"
#include "plantforge/search_doc/PointEditChain.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "support/PastedNumbers.h"
#include "support/TemplateCopy.h"

#include "plant/PointKinds.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <iterator>

using plantforge::TFrmSearch;

namespace {

// Cards: Haspel (3) in subrack 0 slot 2, an IEC 103 card (33) in 1/4, a Modbus FULL card (23)
// in 1/5 carrying a serial and a Marlux line. One point of each source, two on the Haspel.
const char *kFixture = R"SQL(
INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, PostoCarta, idTipoScheda)
    VALUES (10,0,2,3),(20,1,4,33),(21,1,5,23);
INSERT INTO PARMS_BIND_Elkan (ID_PROT, LINE_Elkan, ID_SK) VALUES (11,0,20),(12,1,21),(13,0,21);
INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE)
    VALUES (100,10,33),(101,10,5);
INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO) VALUES
    (1,501,'Interruttore; aperto',0,0),(2,601,'Protezione 51',-1,3),(3,701,'Allarme "pompa"',0,3),
    (4,901,'Sezionatore LAN',0,0),(5,1001,'Logica',-1,10),(6,1101,'IED stato',-1,20),
    (7,1201,'Zona 1',0,6);
INSERT INTO TS_SEMPLICE (ID_OCCUPAZIONE, INDICESPI) VALUES (100,1);
INSERT INTO TI_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (2,11,7);
INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, NEGATO) VALUES (3,12,3,40,-1);
INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,801,'Marlux doppio',0,3);
INSERT INTO MARLUX_M_DP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES (1,13,5,100,5);
INSERT INTO LAN_M_SP (ID_PT, IP_ADDR, POINT_ADDR) VALUES (4,'127.0.0.9',1234);
INSERT INTO FRONTEND_61850 (ID, IED_NAME) VALUES (1,'IED1');
INSERT INTO EXP_FCDA (ID_TS, IED_ID, CONTRIB, DATASET, VAR_NAME) VALUES (1101,1,0,'DS1','XCBR1.Pos');
INSERT INTO SINGLECOMMAND (ID, INDICESC, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,507,'Apri',0,0),(2,1301,'',0,6);
INSERT INTO TELECOMANDOSINGOLO1CONTATTO (ID_OCCUPAZIONE, INDICESC, SHORTPULSE, LongPulse)
    VALUES (101,1,5,20);
INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX)
    VALUES (501,0,100,1,7),(501,5,555,9,0),(701,0,200,2,0);
)SQL";

// Every row as the list shows it (34 columns), in the order the sources give them.
const std::vector<QStringList> &expectedRows()
{
    static const QString z = QStringLiteral("0");
    static const QStringList noAddress = {z, z, z, z, z, z, z, z, z, z, z, z};
    const auto row = [](QStringList head, const QStringList &addresses, QStringList tail) {
        return head + addresses + tail;
    };
    static const std::vector<QStringList> rows = {
        row({"Single TS", "No"}, {"1", "100", z, z, z, z, z, z, z, z, "9", "555"},
            {"7", "Haspel", "0", "3", "B - 1", "-", "-", "-", "-", "-", "-", "-", "", "", "-",
             "-", "-", "", "", "\"Interruttore; aperto\""}),
        row({"Single Command", "No"}, noAddress,
            {"0", "Haspel", "0", "3", "A - 5", "-", "-", "-", "-", "-", "-", "-", "", "", "-",
             "-", "-", "0.5", "2", "Apri"}),
        row({"Time-tagged message", "-"}, noAddress,
            {"0", "Elkan (IEC 103)", "1", "5", "-", "1", "7", "-", "-", "-", "-", "-", "", "",
             "", "", "", "", "", "\"Protezione 51\""}),
        row({"Single TS", "No"}, {"2", "200", z, z, z, z, z, z, z, z, z, z},
            {"0", "Elkan (Modbus FULL)", "1", "6", "-", "2", "3", "40", "", "-", "-", "-", "",
             "", "", "Yes", "", "", "", "\"Allarme \"\"pompa\"\"\""}),
        row({"Double TS", "No"}, noAddress,
            {"0", "Elkan (Modbus FULL)", "1", "6", "-", "1", "5", "100", "-", "4-5 (off)", "-",
             "-", "", "", "", "-", "-", "", "", "\"Marlux doppio\""}),
        row({"Single TS", "No"}, noAddress,
            {"0", "LAN", "-", "8", "-", "-", "-", "-", "-", "-", "127.0.0.9", "1234", "", "", "",
             "-", "-", "", "", "\"Sezionatore LAN\""}),
        row({"Single TS", "Yes"}, noAddress,
            {"0", "Automation", "-", "8", "-", "-", "-", "-", "-", "-", "-", "-", "", "", "", "-",
             "-", "", "", "Logica"}),
        row({"Single TS", "Yes"}, noAddress,
            {"0", "GOOSE", "-", "8", "-", "-", "IED1", "DS1", "XCBR1.Pos", "-", "-", "-", "", "",
             "", "-", "-", "", "", "\"IED stato\""}),
        row({"TS Zone", "No"}, noAddress,
            {"0", "Orvek", "-", "8", "-", "-", "-", "-", "-", "-", "-", "-", "", "", "", "-", "-",
             "", "", ""}),
        row({"TC Zone", "No"}, noAddress,
            {"0", "Orvek", "-", "8", "-", "-", "-", "-", "-", "-", "-", "-", "", "", "", "-", "-",
             "", "", ""}),
    };
    return rows;
}

struct Context : plantforge::EditorContext
{
    platform::db::Connection *db = nullptr;
    plantforge::ProgramFolders folderSet{QString()};
    platform::db::Connection &database() override { return *db; }
    const plantforge::ProgramFolders &folders() const override { return folderSet; }
    QWidget *editorParent() override { return nullptr; }
};

class TFrmSearchTest : public testing::Test
{
protected:
    support::TemplateCopy plant;
    platform::ui::MessageBoxHook boxes;
    plantforge::EditorRegistry registry;
    Context context;
    std::unique_ptr<TFrmSearch> form;

    void SetUp() override
    {
        plant.db().executeScript(kFixture);
        plantforge::registerAllEditors(registry);
        context.db = &plant.db();
        // The form as the main window's "&Find" entry builds it.
        form.reset(dynamic_cast<TFrmSearch *>((*registry.find(QStringLiteral("Find1")))(context, {})));
        ASSERT_TRUE(form);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
    }
    template <typename T> T *child(const char *name)
    {
        T *c = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QTreeWidget *list() { return child<QTreeWidget>("ListView"); }
    // Clicks the popup item of that caption ("&All", "&Nothing" or a name).
    void popupClick(QMenu *menu, const QString &caption)
    {
        for (QAction *a : menu->actions()) {
            if (a->text() == caption) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
    void selectAll()
    {
        popupClick(form->typePopup(), QStringLiteral("&All"));
        popupClick(form->groupPopup(), QStringLiteral("&All"));
    }
    void find() { child<QPushButton>("BtnFind")->click(); }
    std::vector<QStringList> shown()
    {
        std::vector<QStringList> rows;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QStringList t;
            for (int c = 0; c < list()->columnCount(); ++c)
                t << list()->topLevelItem(i)->text(c);
            rows.push_back(t);
        }
        return rows;
    }
    std::vector<int> shownIndexes()
    {
        std::vector<int> out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out.push_back(list()->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return out;
    }
};

TEST_F(TFrmSearchTest, EverySourceGivesItsRowsInTypeNameOrder)
{
    find();
    EXPECT_TRUE(shown().empty()) << "nothing selected, nothing found";
    selectAll();
    find();
    std::vector<QStringList> rows = shown();
    ASSERT_EQ(rows.size(), expectedRows().size());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(QString::localeAwareCompare(rows[i - 1][0], rows[i][0]), 0) << i;
    // Rows of one type keep the order of their sources.
    std::vector<int> singles;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == QLatin1String("Single TS"))
            singles.push_back(shownIndexes()[i]);
    }
    EXPECT_EQ(singles, (std::vector<int>{501, 701, 901, 1001, 1101}));
    for (const QStringList &expected : expectedRows()) {
        const auto it = std::find(rows.begin(), rows.end(), expected);
        EXPECT_NE(it, rows.end()) << expected.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(TFrmSearchTest, FiltersSelectTheirRows)
{
    struct Case
    {
        const char *name;
        const char *indIec, *commAddr, *posSk, *subRack;
        std::vector<int> types; // empty: all
        std::vector<int> groups;
        std::vector<int> found; // point indexes, sorted
    };
    const Case cases[] = {
        {"IecAddressInCentreFOnly", "555", "", "", "", {}, {}, {501}},
        {"CommonAddress", "", "2", "", "", {}, {}, {701}},
        {"SlotIsOneBased", "", "", "3", "", {}, {}, {501, 507}},
        {"CardlessRowsAreInSlot8", "", "", "8", "", {}, {}, {901, 1001, 1101, 1201, 1301}},
        {"SlotZeroFindsNothing", "", "", "0", "", {}, {}, {}},
        {"SubrackSkipsRowsWithoutOne", "", "", "", "1", {}, {}, {601, 701, 801}},
        {"OneType", "", "", "", "", {0}, {}, {501, 701, 901, 1001, 1101}},
        {"OneGroup", "", "", "", "", {}, {101}, {1001}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        popupClick(form->typePopup(), QStringLiteral("&Nothing"));
        popupClick(form->groupPopup(), QStringLiteral("&Nothing"));
        if (c.types.empty())
            popupClick(form->typePopup(), QStringLiteral("&All"));
        for (const int t : c.types)
            popupClick(form->typePopup(), plantforge::TypeNames().at(t));
        if (c.groups.empty())
            popupClick(form->groupPopup(), QStringLiteral("&All"));
        for (const int g : c.groups)
            popupClick(form->groupPopup(), plantforge::GroupNames().at(g));
        child<QLineEdit>("EditIndIec")->setText(QString::fromLatin1(c.indIec));
        child<QLineEdit>("EditCommAddr")->setText(QString::fromLatin1(c.commAddr));
        child<QLineEdit>("EditPosSk")->setText(QString::fromLatin1(c.posSk));
        child<QLineEdit>("EditSubRack")->setText(QString::fromLatin1(c.subRack));
        find();
        std::vector<int> found = shownIndexes();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
    }
    EXPECT_TRUE(boxes.boxes().empty());

    // Letters in a number filter stop the search; the list keeps the previous rows.
    const std::vector<int> before = shownIndexes();
    child<QLineEdit>("EditIndIec")->setText(QStringLiteral("abc"));
    find();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_EQ(shownIndexes(), before);
}

// The number filters take any key: a pasted text filters only when all of it is a number (one
// read by its leading digits would search for another point); the refusal names the whole text.
TEST_F(TFrmSearchTest, APastedFilterThatIsNoWholeNumberStopsTheSearch)
{
    selectAll();
    find();
    const std::vector<int> before = shownIndexes();
    ASSERT_FALSE(before.empty());
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const char *control : {"EditIndIec", "EditCommAddr", "EditPosSk", "EditSubRack"}) {
        SCOPED_TRACE(control);
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            QLineEdit *edit = child<QLineEdit>(control);
            edit->setText(text);
            // The edit keeps its few characters: a text cut down to digits (and blanks around
            // them) is a number.
            if (digits.match(edit->text().trimmed()).hasMatch()) {
                edit->clear();
                continue;
            }
            boxes.clear();
            find();
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text,
                      QStringLiteral("'%1' is not a valid integer value").arg(edit->text()));
            EXPECT_EQ(shownIndexes(), before);
            edit->clear();
        }
    }
}

TEST_F(TFrmSearchTest, PopupTicksFollowTheSelection)
{
    QMenu *types = form->typePopup();
    QAction *single = nullptr;
    for (QAction *a : types->actions())
        if (a->text() == QLatin1String("Single TS"))
            single = a;
    ASSERT_NE(single, nullptr);
    single->trigger();
    form->refreshPopupTicks();
    EXPECT_TRUE(single->isChecked());
    EXPECT_EQ(form->selectedTypes(), std::set<int>{0});
    single->trigger();
    form->refreshPopupTicks();
    EXPECT_FALSE(single->isChecked());
    popupClick(types, QStringLiteral("&All"));
    EXPECT_EQ(form->selectedTypes().size(), 25u);
    popupClick(types, QStringLiteral("&Nothing"));
    form->refreshPopupTicks();
    for (QAction *a : types->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
}

TEST_F(TFrmSearchTest, TheResumeCountsPointsPerTypeAndCardsPerGroup)
{
    const auto count = [&](const char *listName, const QString &caption) {
        QTreeWidget *l = child<QTreeWidget>(listName);
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            if (l->topLevelItem(i)->text(0) == caption)
                return l->topLevelItem(i)->text(1);
        }
        return QStringLiteral("missing");
    };
    EXPECT_EQ(child<QTreeWidget>("ListViewRiep1")->topLevelItemCount(), 25);
    EXPECT_EQ(child<QTreeWidget>("ListViewRiep2")->topLevelItemCount(), 27);
    // Local, serial, LAN and automation; IEC 61850 and zone points are not counted.
    EXPECT_EQ(count("ListViewRiep1", QStringLiteral("Single TS")), QStringLiteral("4"));
    EXPECT_EQ(count("ListViewRiep1", QStringLiteral("Double TS")), QStringLiteral("1"));
    EXPECT_EQ(count("ListViewRiep1", QStringLiteral("Single Command")), QStringLiteral("1"));
    EXPECT_EQ(count("ListViewRiep1", QStringLiteral("Time-tagged message")), QStringLiteral("1"));
    EXPECT_EQ(count("ListViewRiep1", QStringLiteral("Step Position")), QStringLiteral("-"));
    EXPECT_EQ(count("ListViewRiep1", QStringLiteral("TS Zone")), QStringLiteral("-"));
    EXPECT_EQ(count("ListViewRiep2", QStringLiteral("Haspel")), QStringLiteral("1"));
    EXPECT_EQ(count("ListViewRiep2", QStringLiteral("Elkan (Modbus FULL)")), QStringLiteral("1"));
    EXPECT_EQ(count("ListViewRiep2", QStringLiteral("LAN")), QStringLiteral("-"));
}

TEST_F(TFrmSearchTest, ColumnClicksSortAscendingAndStable)
{
    selectAll();
    find();
    struct Case
    {
        const char *name;
        int tag;
        std::vector<int> order;
    };
    // Type order after the search: Double TS, Single Command, Single TS x5, then TC Zone,
    // TS Zone and Time-tagged message in the locale's order; each sort starts from the last.
    const Case cases[] = {
        // Numbers: the zeros keep their order, then 100 (501) and 200 (701).
        {"IoaAAsNumbers", 3, {}},
        // "-" is no number and sorts after 1234.
        {"IecAddrDashLast", 25, {}},
        // Text: "" before "0.5".
        {"ShortPulseAsText", 31, {}},
        // Description by character codes: "" < '"' < 'A' < 'L'.
        {"DescriptionAsText", 33, {1301, 1201, 701, 1101, 501, 801, 601, 901, 507, 1001}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->ListViewColumnClick(c.tag);
        const std::vector<int> order = shownIndexes();
        if (c.tag == 3) {
            EXPECT_EQ(order[order.size() - 2], 501);
            EXPECT_EQ(order.back(), 701);
        } else if (c.tag == 25) {
            EXPECT_EQ(order.front(), 901);
        } else if (c.tag == 31) {
            EXPECT_EQ(order.back(), 507);
        } else {
            EXPECT_EQ(order, c.order);
        }
    }
    // A second click sorts the same way again.
    form->ListViewColumnClick(33);
    EXPECT_EQ(shownIndexes(), cases[3].order);
}

TEST_F(TFrmSearchTest, ExportWritesEveryRowByteForByte)
{
    selectAll();
    find();
    form->ListViewColumnClick(33);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.csv"));
    TFrmSearch::setSaveNameChooser([&](QWidget *) { return path; });
    child<QPushButton>("BtnExport")->click();
    TFrmSearch::setSaveNameChooser({});

    std::string expected =
        "Type;T.Tag;CA A;IOA A;CA B;IOA B;CA C;IOA C;CA D;IOA D;CA E;IOA E;CA F;IOA F;"
        "Autom Indx;Group;Subrack;Slot;I/O Number;Line;SlaveAddr;PointAddr1;PointAddr2;Bit Pos;"
        "IP Addr;IEC Addr;Low Fs;Hi Fs;Data Red. (%);Neg.;FS;Short Pulse;Long Pulse;"
        "Description;\r\n";
    const std::string zeros = "0;0;0;0;0;0;0;0;0;0;0;0;";
    // Fields holding ';' or '"' are quoted with their quotes doubled; the rest as shown.
    const char *tails[] = {
        "0;Orvek;-;8;-;-;-;-;-;-;-;-;;;;-;-;;;",
        "0;Orvek;-;8;-;-;-;-;-;-;-;-;;;;-;-;;;",
        "0;Elkan (Modbus FULL);1;6;-;2;3;40;;-;-;-;;;;Yes;;;;\"\"\"Allarme \"\"\"\"pompa\"\"\"\"\"\"\"",
        "0;GOOSE;-;8;-;-;IED1;DS1;XCBR1.Pos;-;-;-;;;;-;-;;;\"\"\"IED stato\"\"\"",
        "7;Haspel;0;3;B - 1;-;-;-;-;-;-;-;;;-;-;-;;;\"\"\"Interruttore; aperto\"\"\"",
        "0;Elkan (Modbus FULL);1;6;-;1;5;100;-;4-5 (off);-;-;;;;-;-;;;\"\"\"Marlux doppio\"\"\"",
        "0;Elkan (IEC 103);1;5;-;1;7;-;-;-;-;-;;;;;;;;\"\"\"Protezione 51\"\"\"",
        "0;LAN;-;8;-;-;-;-;-;-;127.0.0.9;1234;;;;-;-;;;\"\"\"Sezionatore LAN\"\"\"",
        "0;Haspel;0;3;A - 5;-;-;-;-;-;-;-;;;-;-;-;0.5;2;Apri",
        "0;Automation;-;8;-;-;-;-;-;-;-;-;;;;-;-;;;Logica",
    };
    const char *heads[] = {"TC Zone;No;",         "TS Zone;No;",   "Single TS;No;",
                           "Single TS;Yes;",      "Single TS;No;", "Double TS;No;",
                           "Time-tagged message;-;", "Single TS;No;", "Single Command;No;",
                           "Single TS;Yes;"};
    const char *addresses[] = {nullptr, nullptr, "2;200;0;0;0;0;0;0;0;0;0;0;", nullptr,
                               "1;100;0;0;0;0;0;0;0;0;9;555;", nullptr, nullptr, nullptr,
                               nullptr, nullptr};
    for (int i = 0; i < 10; ++i)
        expected += std::string(heads[i]) + (addresses[i] ? addresses[i] : zeros) + tails[i] +
                    "\r\n";
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, expected);
}

TEST_F(TFrmSearchTest, ExportOfAnEmptyListWritesTheHeaderOnly)
{
    find();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.csv"));
    TFrmSearch::setSaveNameChooser([&](QWidget *) { return path; });
    child<QPushButton>("BtnExport")->click();
    TFrmSearch::setSaveNameChooser({});
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(std::count(written.begin(), written.end(), ';'), 34);
    EXPECT_EQ(written.substr(written.size() - 14), "Description;\r\n");
}

TEST_F(TFrmSearchTest, CopyPutsTheSelectedRowsOnTheClipboard)
{
    selectAll();
    find();
    form->ListViewColumnClick(33);
    list()->topLevelItem(8)->setSelected(true); // 507
    list()->topLevelItem(9)->setSelected(true); // 1001
    child<QPushButton>("BtnCopy")->click();
    const QString text = QApplication::clipboard()->text();
    const QString zeros = QStringLiteral("0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(text, QStringLiteral("Single Command\tNo\t") + zeros +
                        "0\tHaspel\t0\t3\tA - 5\t-\t-\t-\t-\t-\t-\t-\t\t\t-\t-\t-\t0.5\t2\tApri\n"
                        "Single TS\tYes\t" + zeros +
                        "0\tAutomation\t-\t8\t-\t-\t-\t-\t-\t-\t-\t-\t\t\t\t-\t-\t\t\tLogica\n");
}

TEST_F(TFrmSearchTest, EditFollowsTheSelectedRowAndAClearedSearch)
{
    selectAll();
    find();
    form->ListViewColumnClick(33);
    QPushButton *edit = child<QPushButton>("ButtonEdit");
    EXPECT_FALSE(edit->isEnabled());
    list()->setCurrentItem(list()->topLevelItem(1)); // TS Zone
    EXPECT_FALSE(edit->isEnabled());
    list()->setCurrentItem(list()->topLevelItem(4)); // Single TS 501
    EXPECT_TRUE(edit->isEnabled());
    list()->topLevelItem(4)->setSelected(false);
    EXPECT_FALSE(edit->isEnabled()) << "a deselected row";
    list()->setCurrentItem(list()->topLevelItem(4));
    ASSERT_TRUE(edit->isEnabled());
    popupClick(form->typePopup(), QStringLiteral("&Nothing"));
    find();
    EXPECT_FALSE(edit->isEnabled()) << "a cleared search leaves no row to edit";
}

TEST_F(TFrmSearchTest, EditOpensTheEditorThatOwnsThePoint)
{
    selectAll();
    find();
    form->ListViewColumnClick(33);
    list()->setCurrentItem(list()->topLevelItem(4)); // local Single TS 501
    QString shownClass, shownKey;
    bool modal = false;
    int timerRuns = 0;
    std::function<void()> check = [&] {
        ++timerRuns;
        QWidget *w = QApplication::activeModalWidget();
        if (!w && timerRuns < 200) {
            QTimer::singleShot(10, form.get(), check);
            return;
        }
        ASSERT_NE(w, nullptr);
        modal = w->isModal();
        shownClass = QString::fromLatin1(w->metaObject()->className());
        if (auto *editor = qobject_cast<plantforge::Tfrm_base_db_table *>(w))
            shownKey = editor->CurrentKeyText();
        w->close();
    };
    QTimer::singleShot(0, form.get(), check);
    child<QPushButton>("ButtonEdit")->click();
    EXPECT_EQ(shownClass, QStringLiteral("plantforge::Tform_ts_semplice"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownKey, QStringLiteral("1")) << "the record of SINGLEPOINTINFORMATION.ID 1";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The serial and LAN editors are found the same way: the chain passes over the local editors
// that do not hold the point, and an editor of both variants takes the found row's time tag as
// its argument.
TEST_F(TFrmSearchTest, EditOpensTheSerialAndLanEditorsOfTheirPoints)
{
    plant.db().executeScript(R"SQL(
INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,1501,'Misura seriale',-1,3);
INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES (1,12,3,50);
INSERT INTO SINGLECOMMAND (ID, INDICESC, Descrizione, WTT, TIPOPUNTO)
    VALUES (3,1401,'Comando seriale',-1,4);
INSERT INTO BRIX_C_SC (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES (3,12,3,60);
INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, Descrizione, WTT, TIPOPUNTO)
    VALUES (2,1601,'Misura LAN',0,4);
INSERT INTO LAN_M_ME (ID_PT, IP_ADDR, POINT_ADDR) VALUES (2,'127.0.0.9',77);
)SQL");
    struct Case
    {
        const char *type;
        int index;
        const char *shownClass;
        const char *key;
    };
    const Case cases[] = {{"Single TS", 701, "plantforge::Tfrm_ser_ts_sp", "3"},
                          {"Telemeasurement", 1501, "plantforge::Tfrm_serial_me_wtt", "1"},
                          {"Single Command", 1401, "plantforge::Tfrm_ser_tc_sc", "3"},
                          {"Telemeasurement", 1601, "plantforge::Tform_lan_me", "2"}};
    selectAll();
    find();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        QTreeWidgetItem *row = nullptr;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list()->topLevelItem(i);
            if (item->text(0) == QLatin1String(c.type) &&
                item->data(0, Qt::UserRole).toInt() == c.index)
                row = item;
        }
        ASSERT_NE(row, nullptr);
        list()->setCurrentItem(row);
        QStringList shown; // class and key of every editor shown, in order
        // Polls while the chain runs, so a second editor shown would be listed too.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            shown << QString::fromLatin1(w->metaObject()->className());
            if (auto *editor = qobject_cast<plantforge::Tfrm_base_db_table *>(w))
                shown << editor->CurrentKeyText();
            w->close();
        });
        poll.start();
        child<QPushButton>("ButtonEdit")->click();
        poll.stop();
        EXPECT_EQ(shown, QStringList({QLatin1String(c.shownClass), QLatin1String(c.key)}));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// The catalogue of kinds adds nothing the saved queries already give: over one point of each
// source the search and the Resume are what the saved queries alone give.
TEST_F(TFrmSearchTest, TheCatalogueAddsNothingTheSavedQueriesGive)
{
    plantforge::SearchFilter all;
    for (const auto &[code, name] : plantforge::TypeNames())
        all.types.insert(code);
    for (const auto &[code, name] : plantforge::GroupNames())
        all.groups.insert(code);
    const plantforge::IoaCache cache = plantforge::LoadIoaCache(plant.db());
    const auto texts = [&](const std::vector<plantforge::TRecTelesegn> &rows) {
        std::vector<QStringList> out;
        for (const auto &r : rows)
            out.push_back(plantforge::RowTexts(r, cache));
        return out;
    };
    const std::span<const plant::PointKind> savedOnly;
    const auto saved = texts(plantforge::RunSearch(plant.db(), all, cache, savedOnly));
    EXPECT_EQ(saved.size(), expectedRows().size());
    EXPECT_EQ(texts(plantforge::RunSearch(plant.db(), all, cache, plant::kPointKinds)), saved);
    EXPECT_EQ(plantforge::CountResume(plant.db(), plant::kPointKinds).types,
              plantforge::CountResume(plant.db(), savedOnly).types);
}

// "E&dit" on a point of each family of editors: the chain passes over the editors that do not
// hold the point and shows the one that does, on the point's record.
TEST_F(TFrmSearchTest, EditOpensTheEditorOfEachFamilyOnItsRecord)
{
    plant.db().executeScript(R"SQL(
INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE)
    VALUES (102,10,6),(103,10,40);
INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, Descrizione, WTT, TIPOPUNTO)
    VALUES (3,1701,'Misura 103',0,3);
INSERT INTO ME_I_103 (ID, ID_LINEA, SLAVE_ADDR, ID_PT_1) VALUES (4,11,7,1701);
INSERT INTO SETPOINTCOMMAND (ID, INDICESPC, Descrizione, TIPOPUNTO)
    VALUES (1,1801,'Riferimento',0),(2,2101,'Riferimento seriale',3);
INSERT INTO SETPOINTANALOGICO (ID_OCCUPAZIONE, INDICESPC, MULTI) VALUES (102,1,0);
INSERT INTO BRIX_C_SE (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES (2,12,3,90);
INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, Descrizione, WTT, TIPOPUNTO)
    VALUES (2,1901,'Doppio locale',0,0);
INSERT INTO TS_DOPPIO (ID_OCCUPAZIONEC1, INDICEDPI) VALUES (103,2);
INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE)
    VALUES (104,10,7),(105,10,8);
INSERT INTO SETPOINTCOMMAND (ID, INDICESPC, Descrizione, TIPOPUNTO)
    VALUES (3,2201,'Senza MULTI',0),(4,2301,'Multiplo',0),(5,2401,'Riferimento Marlux',3);
INSERT INTO SETPOINTANALOGICO (ID_OCCUPAZIONE, INDICESPC, MULTI) VALUES (104,3,NULL),(105,4,1);
INSERT INTO MARLUX_C_SE (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES (5,13,5,120);
UPDATE EXP_FCDA SET TIPO_PT = 1 WHERE ID_TS = 1101;
)SQL");
    struct Case
    {
        const char *family;
        const char *type;
        int index;
        QStringList shown; // class and key of every editor shown, in order
    };
    const Case cases[] = {
        {"local", "Double TS", 1901, {"plantforge::Tform_ts_doppio", "2"}},
        {"command", "Single Command", 507, {"plantforge::Tfrm_tc_single_1cnt", "1"}},
        {"set point", "Set Point", 1801, {"plantforge::Tfrm_ana_setpnt", "1"}},
        {"serial set point", "Set Point", 2101, {"plantforge::Tfrm_ser_tc_se", "2"}},
        {"IEC 103", "Measurands I", 1701, {"plantforge::Tfrm_me_I_103", "4"}},
        {"time-tagged message", "Time-tagged message", 601,
         {"plantforge::Tfrm_103_time_tagged", "2"}},
        {"automation", "Single TS", 1001, {"plantforge::TFrmAutoms", "5"}},
        {"IEC 61850", "Single TS", 1101, {"plantforge::Tfrm_61850_ts_sp_wtt", "6"}},
        // The Marlux editors sit under hidden menu entries; the chain goes on after the
        // double point's, whose constructor takes the time-tag flag.
        {"Marlux double point", "Double TS", 801, {"plantforge::TFormMarluxMDp", "1"}},
        {"Marlux set point", "Set Point", 2401, {"plantforge::TFormMarluxCSe", "5"}},
        // A set point without MULTI is a plain one; a multiple one has no editor in the chain.
        {"set point without MULTI", "Set Point", 2201, {"plantforge::Tfrm_ana_setpnt", "3"}},
        {"multiple set point", "Set Point", 2301, {}},
    };
    selectAll();
    find();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        QTreeWidgetItem *row = nullptr;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list()->topLevelItem(i);
            if (item->text(0) == QLatin1String(c.type) &&
                item->data(0, Qt::UserRole).toInt() == c.index)
                row = item;
        }
        ASSERT_NE(row, nullptr);
        list()->setCurrentItem(row);
        ASSERT_TRUE(child<QPushButton>("ButtonEdit")->isEnabled());
        QStringList shown;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            shown << QString::fromLatin1(w->metaObject()->className());
            if (auto *editor = qobject_cast<plantforge::Tfrm_base_db_table *>(w))
                shown << editor->CurrentKeyText();
            w->close();
        });
        poll.start();
        child<QPushButton>("ButtonEdit")->click();
        poll.stop();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace

namespace {

// A source row of a type its source does not know: the automation's query made to return one
// after a known one.
TEST(TFrmSearchUnknownType, IsNeitherListedNorCountedAsTheRowBefore)
{
    support::TemplateCopy plant;
    platform::ui::MessageBoxHook boxes;
    plant.db().executeScript(
        "DROP VIEW RIC_TEL_AUT;"
        "CREATE VIEW RIC_TEL_AUT AS SELECT 'TS_DP_NA' AS TIPO_TEL, 76 AS IndiceMNV, "
        "'known' AS Descrizione, 0 AS WTT UNION ALL SELECT 'TS_XX_NA', 77, 'unknown', 0;");
    TFrmSearch form(plant.db(), {});
    form.typePopup()->actions().first()->trigger();
    form.groupPopup()->actions().first()->trigger();
    form.BtnFindClick();
    ASSERT_EQ(form.results().size(), 1u);
    EXPECT_EQ(form.results()[0].PointIndex, 76);
    QTreeWidget *resume = form.findChild<QTreeWidget *>(QStringLiteral("ListViewRiep1"));
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->topLevelItem(1)->text(0), QStringLiteral("Double TS"));
    EXPECT_EQ(resume->topLevelItem(1)->text(1), QStringLiteral("1"));
    EXPECT_TRUE(boxes.boxes().empty());
}

// The export file is Windows-1252, as a spreadsheet of the system reads it.
TEST(TFrmSearchExport, WritesWindows1252)
{
    support::TemplateCopy plant;
    plant.db().executeScript("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, "
                             "WTT, TIPOPUNTO) VALUES (1, 5, 'Temp\xC2\xB0\xE2\x82\xAC', 0, 10);");
    TFrmSearch form(plant.db(), {});
    form.typePopup()->actions().first()->trigger();
    form.groupPopup()->actions().first()->trigger();
    form.BtnFindClick();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    TFrmSearch::setSaveNameChooser([&](QWidget *) { return path; });
    form.BtnExportClick();
    TFrmSearch::setSaveNameChooser({});
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(written.find(";Temp\xB0\x80\r\n"), std::string::npos) << written;
}

} // namespace

namespace {

// An editor that finds the point's row but cannot show it: its key column is missing.
class UnlocatableEditor : public plantforge::Tfrm_base_db_table
{
public:
    UnlocatableEditor(platform::db::Connection &db, QWidget *parent)
        : Tfrm_base_db_table(db, parent)
    {
        setObjectName(QStringLiteral("UnlocatableEditor"));
    }

protected:
    QString GetSelectSql() const override
    {
        return QStringLiteral("SELECT ID, INDICESPI FROM SINGLEPOINTINFORMATION");
    }
    QString GetKeyField() const override { return QStringLiteral("NO_SUCH_KEY"); }
};

// Each click creates the editor under the editors' parent; one that cannot show the found
// point is freed at once and the user is told which point and why.
TEST(TFrmSearchEdit, AnEditorThatCannotShowThePointIsFreedAndTheUserToldWhy)
{
    support::TemplateCopy plant;
    platform::ui::MessageBoxHook boxes;
    plant.db().executeScript("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, "
                             "WTT, TIPOPUNTO) VALUES (1, 501, 'Logica', 0, 10);");
    QWidget editors; // where the main window puts its editors
    int created = 0;
    TFrmSearch form(plant.db(), [&](const QString &formClass, const QVariant &) -> QWidget * {
        if (formClass != QLatin1String("Tform_ts_semplice"))
            return nullptr;
        ++created;
        return new UnlocatableEditor(plant.db(), &editors);
    });
    form.typePopup()->actions().first()->trigger();
    form.groupPopup()->actions().first()->trigger();
    form.BtnFindClick();
    QTreeWidget *list = form.findChild<QTreeWidget *>(QStringLiteral("ListView"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        form.ButtonEditClick();
        EXPECT_EQ(created, click);
        EXPECT_TRUE(editors.findChildren<UnlocatableEditor *>().isEmpty());
        ASSERT_EQ(boxes.boxes().size(), std::size_t(click));
        const QString text = boxes.boxes().back().text;
        EXPECT_TRUE(text.contains(QStringLiteral("501"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Field 'NO_SUCH_KEY' not found")))
            << text.toStdString();
    }
}

} // namespace

namespace {

// Texts sort by their Windows-1252 codes, so characters above 0x7F stand in the code page's
// order ("\u20ac" 0x80 before "\u0152" 0x8C before "\u00e9" 0xE9), not in that of their UTF-8
// bytes or of the locale.
TEST(TFrmSearchSort, TextColumnsSortByTheirCodePageCodes)
{
    support::TemplateCopy plant;
    platform::ui::MessageBoxHook boxes;
    plant.db().executeScript(
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO) VALUES "
        "(1, 1, '\xC3\xBF', 0, 10), (2, 2, '\xC3\xA9', 0, 10), (3, 3, 'z', 0, 10), "
        "(4, 4, '\xC5\x92', 0, 10), (5, 5, '\xE2\x82\xAC', 0, 10), (6, 6, 'A', 0, 10), "
        "(7, 7, '\xC3\xA9t\xC3\xA9', 0, 10), (8, 8, 'Z', 0, 10);");
    TFrmSearch form(plant.db(), {});
    form.typePopup()->actions().first()->trigger();
    form.groupPopup()->actions().first()->trigger();
    form.BtnFindClick();
    QTreeWidget *list = form.findChild<QTreeWidget *>(QStringLiteral("ListView"));
    ASSERT_EQ(list->topLevelItemCount(), 8);
    form.ListViewColumnClick(33);
    QStringList order;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        order << list->topLevelItem(i)->text(33);
    // A 0x41, Z 0x5A, z 0x7A, euro 0x80, OE 0x8C, e-acute 0xE9 (a prefix first), y-umlaut 0xFF.
    EXPECT_EQ(order, QStringList({"A", "Z", "z", "\u20ac", "\u0152", "\u00e9", "\u00e9t\u00e9",
                                  "\u00ff"}));
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace

namespace {

// A Resume whose equipment table is missing: the points per type are shown, the error is
// reported, and the group list stays empty.
TEST(TFrmSearchResume, ADatabaseErrorKeepsTheListsAsFarAsTheyWereFilled)
{
    support::TemplateCopy plant;
    platform::ui::MessageBoxHook boxes;
    plant.db().executeScript(
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, WTT, TIPOPUNTO) VALUES "
        "(1, 1, 'a', 0, 10), (2, 2, 'b', 0, 10);"
        // The views follow the table to its new name; the Resume's own read does not find it.
        "ALTER TABLE Equipaggiamento RENAME TO Equipaggiamento_old;");
    TFrmSearch form(plant.db(), {});
    QTreeWidget *types = form.findChild<QTreeWidget *>(QStringLiteral("ListViewRiep1"));
    QTreeWidget *groups = form.findChild<QTreeWidget *>(QStringLiteral("ListViewRiep2"));
    ASSERT_EQ(types->topLevelItemCount(), 25);
    EXPECT_EQ(types->topLevelItem(0)->text(0), QStringLiteral("Single TS"));
    EXPECT_EQ(types->topLevelItem(0)->text(1), QStringLiteral("2"));
    EXPECT_EQ(groups->topLevelItemCount(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("Equipaggiamento")))
        << boxes.boxes()[0].text.toStdString();
}

} // namespace

namespace {

// The chain of E&dit over its edge cases: which candidates are created, in order, when the
// listed ones find the point. A form that finds the point ends the chain unless its
// constructor takes the time-tag flag.
TEST(TFrmSearchEditChain, CandidatesTriedPerRowAndWhatTheyFind)
{
    support::TemplateCopy plant;
    plant.db().executeScript("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, Descrizione, "
                             "WTT, TIPOPUNTO) VALUES (9, 601, 'Protezione', -1, 3);");
    struct Case
    {
        const char *name, *type, *timeTag, *group;
        int index;
        QStringList finding; // the forms that find the point
        QStringList tried;   // "form column=value", in order
    };
    const Case cases[] = {
        {"an empty T.Tag is time-tagged", "Step Command", "", "Haspel", 5, {},
         {"Tfrm_reg_stepcmd_wtt INDICERSC=5", "Tfrm_ser_tc_rc INDICERSC=5",
          "TFrmAutoms INDICERSC=5"}},
        {"a local point ends the chain", "Single TS", "No", "Haspel", 501, {"Tform_ts_semplice"},
         {"Tform_ts_semplice INDICESPI=501"}},
        {"a Marlux point goes on to the IEC 61850 form", "Single TS", "No", "Elkan (Modbus FULL)",
         7, {"TFormMarluxMSp"},
         {"Tform_ts_semplice INDICESPI=7", "Tfrm_ser_ts_sp INDICESPI=7",
          "TFormLogicheSrr INDICESPI=7", "TFormLogicheAnd INDICESPI=7", "TFrmAutoms INDICESPI=7",
          "TFormMarluxMSp INDICESPI=7", "Tfrm_61850_ts_sp INDICESPI=7"}},
        {"an IEC 1107 counter only in its own form", "Integrated Totals", "Yes",
         "Elkan (IEC 1107)", 8, {}, {"Tfrm_punti_107 IndiceIT=8"}},
        {"a time-tagged message by its single point's ID", "Time-tagged message", "-",
         "Elkan (IEC 103)", 601, {}, {"Tfrm_103_time_tagged ID=9"}},
        {"a time-tagged message without its single point", "Time-tagged message", "-",
         "Elkan (IEC 103)", 602, {}, {}},
        {"a type without a chain", "TS Zone", "No", "Orvek", 1, {}, {}},
        {"a Single TS RCE without time tag", "Single TS RCE", "No", "Haspel", 1, {}, {}},
        {"a time-tagged set point", "Set Point", "Yes", "Haspel", 1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList tried;
        plantforge::OpenPointEditor(
            plant.db(), QString::fromLatin1(c.type), QString::fromLatin1(c.timeTag),
            QString::fromLatin1(c.group), c.index,
            [&](const QString &form, const QVariant &, const QString &column, int value) {
                tried << QStringLiteral("%1 %2=%3").arg(form, column).arg(value);
                return c.finding.contains(form);
            });
        EXPECT_EQ(tried, c.tried);
    }
}

} // namespace
