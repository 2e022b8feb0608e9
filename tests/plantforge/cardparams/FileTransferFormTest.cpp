// The file transfer form typed into key by key: defaults, the first Apply inserting and the
// later ones updating, the interval and index checks, the CPU card's file-ready points, and
// the sub-RTU ranges page.
#include "CardFormFixture.h"
#include "support/PastedNumbers.h"
#include "support/Screenshot.h"

#include "plantforge/cardparams/TfrmFileTransf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <optional>

namespace cardtest {
namespace {

using plantforge::TfrmFileTransf;

const char *const kCloseQuestion =
    "Actual record has been modified but not saved.\nClose the window?";

class FileTransferFormTest : public CardFormFixture
{
protected:
    std::unique_ptr<TfrmFileTransf> open()
    {
        auto form = std::make_unique<TfrmFileTransf>(db());
        form->resize(1024, 600);
        form->show();
        return form;
    }
    QTabWidget *pages(QWidget *form)
    {
        return find<QTabWidget>(form, QStringLiteral("PageControl1"));
    }
    // An edit of the "General" or "Fault Recorder Index" page, its page shown.
    QLineEdit *general(QWidget *form, const char *name)
    {
        QLineEdit *e = find<QLineEdit>(form, QLatin1String(name));
        for (QWidget *w = e; w; w = w->parentWidget())
            if (pages(form)->indexOf(w) >= 0)
                pages(form)->setCurrentWidget(w);
        return e;
    }
    // Edit `name` of centre `centre`'s frame, its page and inner page shown.
    QLineEdit *centreEdit(QWidget *form, int centre, const char *name)
    {
        const QString letter(QChar(u'A' + centre));
        pages(form)->setCurrentWidget(
            find<QWidget>(form, QStringLiteral("TabSheetCenter") + letter));
        auto *inner = find<QTabWidget>(form, QStringLiteral("PageControlCenter") + letter);
        inner->setCurrentIndex(0);
        QWidget *frame = find<QWidget>(form, QStringLiteral("FrameFileTransfer%1").arg(centre + 1));
        return find<QLineEdit>(frame, QLatin1String(name));
    }
    // The frame of point `k` (0 "Transparent File Ready" .. 4) of `centre`, its page shown.
    QWidget *pointFrame(QWidget *form, int centre, int k)
    {
        const QString letter(QChar(u'A' + centre));
        pages(form)->setCurrentWidget(
            find<QWidget>(form, QStringLiteral("TabSheetCenter") + letter));
        find<QTabWidget>(form, QStringLiteral("PageControlCenter") + letter)
            ->setCurrentIndex(k < 2 ? 1 : 2);
        return find<QWidget>(form, QStringLiteral("frame_generic_fault%1").arg(centre * 5 + k + 1));
    }
    void apply(QWidget *form) { click(find<QAbstractButton>(form, QStringLiteral("ButtonApply"))); }
    QStringList texts(const platform::ui::MessageBoxHook &hook)
    {
        QStringList out;
        for (const auto &b : hook.boxes())
            out << b.text;
        return out;
    }
};

TEST_F(FileTransferFormTest, AnEmptyPlantShowsTheDefaultsAndTheFirstApplyInserts)
{
    ASSERT_EQ(count("SELECT COUNT(*) FROM FileTransfer_GenParms"), 0);
    ASSERT_EQ(count("SELECT COUNT(*) FROM FileTransfer_Parms"), 0);
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("File Transfer"));
    const struct
    {
        const char *edit, *text;
    } generals[] = {{"EditInterFrame", "10"},
                    {"EditLenOfSection", "1024"},
                    {"EditLenOfSegment", "128"},
                    {"EditStartFaultRec", ""},
                    {"EditEndFaultRec", ""}};
    for (const auto &g : generals)
        EXPECT_EQ(find<QLineEdit>(form.get(), QLatin1String(g.edit))->text(), QLatin1String(g.text))
            << g.edit;
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        const struct
        {
            const char *edit, *text;
        } centres[] = {
            {"EditStartTrasparent", "0"}, {"EditEndTrasparent", "0"},  {"EditCATrasparent", "0"},
            {"EditStartRCE", "0"},        {"EditEndRCE", "0"},         {"EditCA_RCE", "0"},
            {"EditMaxEvents", "10"},      {"EditTmoPostTrigger", "3"}, {"EditTmoMaxReg", "5"}};
        for (const auto &e : centres)
            EXPECT_EQ(centreEdit(form.get(), c, e.edit)->text(), QLatin1String(e.text)) << e.edit;
        EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("FrameFileTransfer%1").arg(c + 1))
                        ->findChild<QCheckBox *>(QStringLiteral("CBRarRCE"))
                        ->isChecked());
    }
    auto *applyButton = find<QAbstractButton>(form.get(), QStringLiteral("ButtonApply"));
    EXPECT_FALSE(applyButton->isEnabled());
    retype(general(form.get(), "EditInterFrame"), QStringLiteral("5"));
    EXPECT_TRUE(applyButton->isEnabled());
    apply(form.get());
    EXPECT_FALSE(applyButton->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_GenParms"), 1);
    auto row =
        db().prepare("SELECT Interframe, LenOfSection, LenOfSegment, OverwriteEnable, "
                     "FAULT_REC_INDEX_START, FAULT_REC_INDEX_END FROM FileTransfer_GenParms");
    ASSERT_TRUE(row.step());
    const long long expected[] = {5, 1024, 128, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row.column(i).toInt(), expected[i]) << i;
    // Every centre got its row with the defaults of an unused centre.
    auto centres = db().prepare("SELECT CENTER, IecStartTrasparent, IecEndRCE, RARRCE, "
                                "RARTrasparent, MaxEvents, TmoPostTrigger, TmoMaxReg, "
                                "CA_RCE_Elkan, ID_PT_FileReady FROM FileTransfer_Parms ORDER BY "
                                "CENTER");
    for (int c = 0; c < 6; ++c) {
        ASSERT_TRUE(centres.step()) << c;
        const long long values[] = {c, 0, 0, -1, 0, 10, 3, 5, 0, 0};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(centres.column(i).toInt(), values[i]) << c << "/" << i;
    }
    EXPECT_FALSE(centres.step());

    // The next Apply updates the rows it inserted.
    retype(general(form.get(), "EditLenOfSegment"), QStringLiteral("64"));
    click(find<QAbstractButton>(form.get(), QStringLiteral("CBOverWrite")));
    retype(centreEdit(form.get(), 2, "EditMaxEvents"), QStringLiteral("250"));
    apply(form.get());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_GenParms"), 1);
    EXPECT_EQ(count("SELECT LenOfSegment FROM FileTransfer_GenParms"), 64);
    EXPECT_EQ(count("SELECT OverwriteEnable FROM FileTransfer_GenParms"), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_Parms"), 6);
    EXPECT_EQ(count("SELECT MaxEvents FROM FileTransfer_Parms WHERE CENTER = 2"), 250);
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();

    // Saved: closing asks nothing; edited again: closing asks.
    retype(centreEdit(form.get(), 0, "EditMaxEvents"), QStringLiteral("11"));
    boxes.setAnswer(platform::ui::Answer::No);
    click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonCancel")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(texts(boxes), QStringList{QLatin1String(kCloseQuestion)});
    EXPECT_EQ(count("SELECT MaxEvents FROM FileTransfer_Parms WHERE CENTER = 0"), 10);
}

TEST_F(FileTransferFormTest, ChecksRefuseTheSaveWithTheirMessageOnTheirPage)
{
    struct Edit
    {
        int centre; // -1: the "General" or "Fault Recorder Index" page
        const char *edit, *text;
    };
    struct Case
    {
        const char *name;
        std::vector<Edit> edits;
        const char *message; // nullptr: saved
        const char *page;
        const char *focus;
    } const cases[] = {
        {"section not a multiple of the segment",
         {{-1, "EditLenOfSection", "1000"}},
         "Length Of Section must be integer multiple of Length Of Segment",
         "TabSheetGeneral",
         "EditLenOfSection"},
        {"section a multiple of the segment", {{-1, "EditLenOfSection", "2048"}}, nullptr},
        {"transparent file over another centre's RCE file",
         {{0, "EditStartTrasparent", "100"},
          {0, "EditEndTrasparent", "200"},
          {1, "EditStartRCE", "150"},
          {1, "EditEndRCE", "300"}},
         "IEC Intervals Overlaps",
         "TabSheetCenterA",
         "EditStartTrasparent"},
        {"transparent files of two centres may overlap",
         {{0, "EditStartTrasparent", "100"},
          {0, "EditEndTrasparent", "200"},
          {1, "EditStartTrasparent", "150"},
          {1, "EditEndTrasparent", "300"}},
         nullptr},
        {"max registration not above the post trigger",
         {{3, "EditTmoMaxReg", "5"}, {3, "EditTmoPostTrigger", "5"}},
         "TmoMaxReg and TmoPostTrig must satisfy the following: TmoMaxReg >= TmoPostTrig + 1",
         "TabSheetCenterD",
         "EditTmoPostTrigger"},
        {"common address 65535",
         {{2, "EditCA_RCE", "65535"}},
         "Common address must be 1 to 65534",
         "TabSheetCenterC",
         "EditCA_RCE"},
        {"common address empty",
         {{4, "EditCATrasparent", ""}},
         "Common address can't be null",
         "TabSheetCenterE",
         "EditCATrasparent"},
        {"interval start empty",
         {{5, "EditStartRCE", ""}},
         "Value must not be null",
         "TabSheetCenterF",
         "EditStartRCE"},
        {"interval from 0",
         {{0, "EditEndRCE", "5"}},
         "Invalid Index",
         "TabSheetCenterA",
         "EditStartRCE"},
        {"interval to 0",
         {{0, "EditStartRCE", "5"}},
         "Invalid Index",
         "TabSheetCenterA",
         "EditEndRCE"},
        {"interval ends before it starts",
         {{1, "EditStartRCE", "10"}, {1, "EditEndRCE", "5"}},
         "Start value must be less than End value",
         "TabSheetCenterB",
         "EditStartRCE"},
        // The transparent end takes any number of digits; one past the column is no index.
        {"transparent end past the column",
         {{0, "EditStartTrasparent", "1"}, {0, "EditEndTrasparent", "99999999999"}},
         "'99999999999' is not a valid integer value",
         "TabSheetCenterA",
         "EditEndTrasparent"},
        {"transparent end of twenty digits",
         {{2, "EditStartTrasparent", "1"}, {2, "EditEndTrasparent", "18446744073709551617"}},
         "'18446744073709551617' is not a valid integer value",
         "TabSheetCenterC",
         "EditEndTrasparent"},
        {"transparent end just past the column",
         {{5, "EditEndTrasparent", "2147483648"}},
         "'2147483648' is not a valid integer value",
         "TabSheetCenterF",
         "EditEndTrasparent"},
        {"fault recorder 3-8 inside the transparent files",
         {{0, "EditStartTrasparent", "1"},
          {0, "EditEndTrasparent", "10"},
          {-1, "EditStartFaultRec", "3"},
          {-1, "EditEndFaultRec", "8"}},
         nullptr},
        {"fault recorder start even",
         {{-1, "EditStartFaultRec", "4"}, {-1, "EditEndFaultRec", "8"}},
         "Fault recorder: start index must be odd"},
        {"fault recorder end odd",
         {{-1, "EditStartFaultRec", "3"}, {-1, "EditEndFaultRec", "7"}},
         "Fault recorder: end index must be even"},
        {"fault recorder reversed",
         {{-1, "EditStartFaultRec", "9"}, {-1, "EditEndFaultRec", "4"}},
         "Fault recorder: start index must be lower than end index"},
        {"fault recorder without its start",
         {{-1, "EditEndFaultRec", "8"}},
         "Fault recorder: start index and end index must be configured"},
        {"fault recorder beyond a transparent file",
         {{0, "EditStartTrasparent", "1"},
          {0, "EditEndTrasparent", "10"},
          {-1, "EditStartFaultRec", "3"},
          {-1, "EditEndFaultRec", "12"}},
         "Fault recorder: fault recorder file index range must be in configured ranges"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM FileTransfer_GenParms");
        db().execute("DELETE FROM FileTransfer_Parms");
        const std::string before = snapshot();
        platform::ui::MessageBoxHook boxes;
        auto form = open();
        for (const Edit &e : c.edits)
            retype(e.centre < 0 ? general(form.get(), e.edit)
                                : centreEdit(form.get(), e.centre, e.edit),
                   QLatin1String(e.text));
        pages(form.get())->setCurrentIndex(7);
        apply(form.get());
        if (!c.message) {
            EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_Parms"), 6);
            continue;
        }
        EXPECT_EQ(texts(boxes), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(snapshot(), before);
        if (c.page) {
            EXPECT_EQ(pages(form.get())->currentWidget()->objectName(), QLatin1String(c.page));
        }
        if (c.focus) {
            EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(),
                      QLatin1String(c.focus));
        }
        boxes.setAnswer(platform::ui::Answer::Yes);
    }
}

// The fault recorder's edits take digits as keys, but a paste or a program's text can hold
// anything: an index that is not all a number is refused on its edit, nothing written, and the
// range saved is stored as numbers.
TEST_F(FileTransferFormTest, AFaultRecorderIndexThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    for (const char *name : {"EditStartFaultRec", "EditEndFaultRec"}) {
        retype(general(form.get(), "EditStartFaultRec"), QStringLiteral("3"));
        retype(general(form.get(), "EditEndFaultRec"), QStringLiteral("8"));
        QLineEdit *edit = general(form.get(), name);
        for (const auto &[what, pasted] : support::notWholeNumbers(QStringLiteral("5"))) {
            edit->setText(pasted);
            // The edit keeps eight characters: a long number is cut to one, which the odd
            // and even rules take.
            if (edit->text() != pasted)
                continue;
            SCOPED_TRACE(std::string(name) + " " + what);
            boxes.clear();
            pages(form.get())->setCurrentIndex(0);
            apply(form.get());
            EXPECT_EQ(texts(boxes),
                      QStringList{QStringLiteral("'%1' is not a valid integer value").arg(pasted)});
            EXPECT_EQ(form->focusWidget(), edit);
            EXPECT_EQ(snapshot(), before);
        }
    }
    boxes.clear();
    general(form.get(), "EditStartFaultRec")->setText(QStringLiteral("03"));
    general(form.get(), "EditEndFaultRec")->setText(QStringLiteral("8"));
    apply(form.get());
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
    EXPECT_EQ(value("SELECT typeof(FAULT_REC_INDEX_START) || ' ' || FAULT_REC_INDEX_START || ' ' "
                    "|| FAULT_REC_INDEX_END FROM FileTransfer_GenParms")
                  .toText(),
              "integer 3 8");
}

TEST_F(FileTransferFormTest, FileReadyPointsOfTheCpuCardAreLinkedToTheirCentre)
{
    const long long cpu = cpuCard();
    ASSERT_NE(cpu, 0);
    platform::ui::MessageBoxHook boxes;
    {
        auto form = open();
        EXPECT_EQ(form->GetCpuCardId(), cpu);
        click(
            find<QAbstractButton>(pointFrame(form.get(), 1, 0), QStringLiteral("RadioButtonUsed")));
        click(
            find<QAbstractButton>(pointFrame(form.get(), 0, 1), QStringLiteral("RadioButtonWtt")));
        click(
            find<QAbstractButton>(pointFrame(form.get(), 5, 3), QStringLiteral("RadioButtonUsed")));
        click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonOk")));
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
    auto pointOf = [&](int kind) {
        return count("SELECT INDICESPI FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ? AND "
                     "TIPOGUASTO = ?",
                     {cpu, kind});
    };
    const long long transparentB = pointOf(503), comtradeA = pointOf(502);
    EXPECT_NE(transparentB, 0);
    EXPECT_NE(comtradeA, 0);
    EXPECT_NE(pointOf(523), 0); // "RCE Transfer Fail" of centre F
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 3);
    EXPECT_EQ(count("SELECT WTT FROM SINGLEPOINTINFORMATION WHERE ID = ?", {comtradeA}), -1);
    auto links = db().prepare(
        "SELECT CENTER, ID_PT_FileReady, ID_PT_ComTrade FROM FileTransfer_Parms ORDER BY CENTER");
    for (int c = 0; c < 6; ++c) {
        ASSERT_TRUE(links.step());
        EXPECT_EQ(links.column(1).toInt(), c == 1 ? transparentB : 0) << c;
        EXPECT_EQ(links.column(2).toInt(), c == 0 ? comtradeA : 0) << c;
    }
    // Opened again: the points are shown as stored; "Not Used" removes one and its link.
    {
        auto form = open();
        QWidget *frame = pointFrame(form.get(), 1, 0);
        EXPECT_TRUE(find<QAbstractButton>(frame, QStringLiteral("RadioButtonUsed"))->isChecked());
        click(find<QAbstractButton>(frame, QStringLiteral("RadioButtonNotUsed")));
        apply(form.get());
    }
    EXPECT_EQ(pointOf(503), 0);
    EXPECT_EQ(count("SELECT ID_PT_FileReady FROM FileTransfer_Parms WHERE CENTER = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE ID = ?", {transparentB}), 0);
}

TEST_F(FileTransferFormTest, WithoutACpuCardTheFileReadyPointsAreRefused)
{
    db().execute("DELETE FROM EQUIPAGGIAMENTO WHERE IDTIPOSCHEDA = 1");
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    EXPECT_EQ(form->GetCpuCardId(), 0);
    click(find<QAbstractButton>(pointFrame(form.get(), 0, 0), QStringLiteral("RadioButtonUsed")));
    apply(form.get());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("no CPU card")));
    EXPECT_EQ(snapshot(), before);
    // Without points the parameters themselves still save.
    click(
        find<QAbstractButton>(pointFrame(form.get(), 0, 0), QStringLiteral("RadioButtonNotUsed")));
    apply(form.get());
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_Parms"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 0);
}

// --- the page "Files from SubRtus" ------------------------------------------------------------

class SubRtuRangesTest : public FileTransferFormTest
{
protected:
    void SetUp() override
    {
        FileTransferFormTest::SetUp();
        // An Elkan card in slot 5 whose line 2 runs an IEC 101 master with two remotes, and a
        // Frenn card in slot 3 whose port 1 runs an IEC 104 master whose remote shares the
        // second one's common address.
        const long long elkan = addCard(4, 18, nullptr);
        const long long frenn = addCard(2, 27, nullptr);
        db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (11, ?, 1)",
                     {elkan});
        db().execute(
            "INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (12, ?, 0)",
            {frenn});
        db().execute(
            "INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR, COMM_ADDR) VALUES (11, 3, 7)");
        db().execute(
            "INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR, COMM_ADDR) VALUES (11, 4, 8)");
        db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, REM_IP_ADDR, COMM_ADDR) VALUES (12, "
                     "'10.0.0.9', 8)");
    }
    QComboBox *remotes(QWidget *form)
    {
        pages(form)->setCurrentWidget(find<QWidget>(form, QStringLiteral("TabSheetSubRtus")));
        return find<QComboBox>(form, QStringLiteral("ComboBoxSlaves101"));
    }
    // Chooses list entry `entry` with the keyboard.
    void choose(QWidget *form, int entry)
    {
        QComboBox *list = remotes(form);
        list->setFocus();
        if (list->currentIndex() < 0)
            QTest::keyClick(list, Qt::Key_Home);
        while (list->currentIndex() < entry) {
            const int was = list->currentIndex();
            QTest::keyClick(list, Qt::Key_Down);
            if (list->currentIndex() == was)
                break; // refused: the list stays
        }
        while (list->currentIndex() > entry) {
            const int was = list->currentIndex();
            QTest::keyClick(list, Qt::Key_Up);
            if (list->currentIndex() == was)
                break;
        }
    }
    QLineEdit *edit(QWidget *form, const char *name)
    {
        return find<QLineEdit>(form, QLatin1String(name));
    }
    QAbstractButton *used(QWidget *form)
    {
        return find<QAbstractButton>(form, QStringLiteral("CheckBoxTransfRec"));
    }
};

TEST_F(SubRtuRangesTest, UsedAndOkInsertARowWithEmptyFieldsNullAndUncheckingDeletesIt)
{
    platform::ui::MessageBoxHook boxes;
    {
        auto form = open();
        QComboBox *list = remotes(form.get());
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), QStringLiteral("Sub:0 - Slot:5 - Line:2 - Link Address:3"));
        EXPECT_EQ(list->itemText(2),
                  QStringLiteral("Sub:0 - Slot:3 - Line:1 - IP Address:10.0.0.9"));
        EXPECT_FALSE(used(form.get())->isEnabled());
        choose(form.get(), 0);
        // No record for the remote yet: "Used" offered, the ranges empty and locked.
        EXPECT_TRUE(used(form.get())->isEnabled());
        EXPECT_FALSE(used(form.get())->isChecked());
        EXPECT_FALSE(edit(form.get(), "EditSoeIoaStartSub")->isEnabled());
        click(used(form.get()));
        EXPECT_EQ(edit(form.get(), "EditSoeCommAddrSub")->text(), QStringLiteral("7"));
        EXPECT_FALSE(edit(form.get(), "EditSoeCommAddrSub")->isEnabled());
        retype(edit(form.get(), "EditSoeIoaStartSub"), QStringLiteral("1000"));
        retype(edit(form.get(), "EditSoeIoaEndSub"), QStringLiteral("1099"));
        retype(edit(form.get(), "EditSoeIoaStartA"), QStringLiteral("5000"));
        retype(edit(form.get(), "EditSoeCommAddrA"), QStringLiteral("44"));
        // A centre's interval is as long as the sub-RTU's; its end cannot be typed.
        EXPECT_EQ(edit(form.get(), "EditSoeIoaEndA")->text(), QStringLiteral("5099"));
        EXPECT_FALSE(edit(form.get(), "EditSoeIoaEndA")->isEnabled());
        click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonOk")));
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
    auto row =
        db().prepare("SELECT SOE_IOA_START_SUBRTU, SOE_IOA_END_SUBRTU, "
                     "SOE_COMM_ADDR_SUBRTU, SOE_IOA_START_A, SOE_IOA_END_A, SOE_COMM_ADDR_A, "
                     "SOE_IOA_START_B, SOE_COMM_ADDR_F, TRANSP_IOA_START_SUBRTU, "
                     "TRANSP_COMM_ADDR_SUBRTU FROM FILE_TS_FROM_Elkan_PARMS");
    ASSERT_TRUE(row.step());
    const std::optional<long long> expected[] = {
        1000, 1099, 7, 5000, 5099, 44, std::nullopt, std::nullopt, std::nullopt, 7};
    for (int i = 0; i < 10; ++i) {
        if (expected[i])
            EXPECT_EQ(row.column(i).toInt(), *expected[i]) << row.columnName(i);
        else
            EXPECT_TRUE(row.column(i).isNull()) << row.columnName(i);
    }
    EXPECT_FALSE(row.step());

    // The remote sharing the second one's address shows no record; the first one's shows it.
    {
        auto form = open();
        choose(form.get(), 0);
        EXPECT_TRUE(used(form.get())->isChecked());
        EXPECT_EQ(edit(form.get(), "EditSoeIoaStartA")->text(), QStringLiteral("5000"));
        click(used(form.get()));
        EXPECT_TRUE(edit(form.get(), "EditSoeIoaStartA")->text().isEmpty());
        click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonOk")));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILE_TS_FROM_Elkan_PARMS"), 0);
}

TEST_F(SubRtuRangesTest, ApplySavesTheRangesOnceAndTwoRemotesOfOneAddressShareThem)
{
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    choose(form.get(), 1);
    click(used(form.get()));
    retype(edit(form.get(), "EditSoeIoaStartSub"), QStringLiteral("20"));
    retype(edit(form.get(), "EditSoeIoaEndSub"), QStringLiteral("20"));
    retype(edit(form.get(), "EditSoeIoaStartC"), QStringLiteral("300"));
    // A sub-RTU end not above its start: every centre's end is its start.
    EXPECT_EQ(edit(form.get(), "EditSoeIoaEndC")->text(), QStringLiteral("300"));
    apply(form.get());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILE_TS_FROM_Elkan_PARMS"), 1);
    EXPECT_EQ(count("SELECT SOE_IOA_END_C FROM FILE_TS_FROM_Elkan_PARMS"), 300);
    // The 104 remote has the same common address: the same record.
    choose(form.get(), 2);
    EXPECT_TRUE(used(form.get())->isChecked());
    EXPECT_EQ(edit(form.get(), "EditSoeIoaStartC")->text(), QStringLiteral("300"));
    retype(edit(form.get(), "EditSoeIoaStartC"), QStringLiteral("400"));
    apply(form.get());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILE_TS_FROM_Elkan_PARMS"), 1);
    EXPECT_EQ(count("SELECT SOE_IOA_START_C FROM FILE_TS_FROM_Elkan_PARMS"), 400);
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
    // Saved by Apply: closing asks nothing.
    click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonCancel")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(SubRtuRangesTest, AFailedSaveWritesNothingAndTheNextOneWritesEverythingOnce)
{
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON FILE_TS_FROM_Elkan_PARMS "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    click(find<QAbstractButton>(pointFrame(form.get(), 0, 0), QStringLiteral("RadioButtonUsed")));
    choose(form.get(), 0);
    click(used(form.get()));
    retype(edit(form.get(), "EditSoeIoaStartSub"), QStringLiteral("10"));
    retype(edit(form.get(), "EditSoeIoaEndSub"), QStringLiteral("19"));
    apply(form.get());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(snapshot(), before);
    db().execute("DROP TRIGGER refuse");
    apply(form.get());
    apply(form.get());
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_GenParms"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTransfer_Parms"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILE_TS_FROM_Elkan_PARMS"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
}

TEST_F(SubRtuRangesTest, IncompleteRangesAreRefusedAndTheListStays)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> edits;
        bool leave; // choose another remote (else press Ok)
        const char *message;
    } const cases[] = {
        {"start without end, another remote chosen",
         {{"EditSoeIoaStartSub", "10"}},
         true,
         "IEC Interval End for sub Rtu must be configured"},
        {"end without start",
         {{"EditSoeIoaEndSub", "10"}},
         true,
         "IEC Interval Start for sub Rtu must be configured"},
        {"a centre's start without the sub-RTU's",
         {{"EditSoeIoaStartB", "10"}},
         false,
         "IEC Interval Start for sub Rtu must be configured"},
        {"a centre's address without its start",
         {{"EditSoeIoaStartSub", "10"}, {"EditSoeIoaEndSub", "19"}, {"EditSoeCommAddrD", "5"}},
         false,
         "IEC Interval Start for Center must be configured if Commom Address present"},
        {"a centre's address used by its local files",
         {{"EditSoeIoaStartSub", "10"},
          {"EditSoeIoaEndSub", "19"},
          {"EditSoeIoaStartA", "900"},
          {"EditSoeCommAddrA", "0"},
          {"EditSoeIoaStartB", "900"},
          {"EditSoeCommAddrB", "0"}},
         false,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ui::MessageBoxHook boxes(platform::ui::Answer::Yes);
        const std::string before = snapshot();
        auto form = open();
        choose(form.get(), 0);
        click(used(form.get()));
        for (const auto &[name, text] : c.edits)
            retype(edit(form.get(), name), QLatin1String(text));
        if (c.leave) {
            choose(form.get(), 1);
            EXPECT_EQ(remotes(form.get())->currentIndex(), 0);
        } else {
            click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonOk")));
        }
        if (c.message) {
            EXPECT_EQ(texts(boxes), QStringList{QLatin1String(c.message)});
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(snapshot(), before);
        } else {
            // A centre address of 0 never clashes with the local files (whose addresses are 0).
            EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
            EXPECT_FALSE(form->isVisible());
        }
        db().execute("DELETE FROM FILE_TS_FROM_Elkan_PARMS");
    }
    // The same centre address as a local file of that centre is refused.
    db().execute("DELETE FROM FileTransfer_Parms");
    db().execute("INSERT INTO FileTransfer_Parms (CENTER, IecStartRCE, IecEndRCE, CA_RCE, "
                 "IecStartTrasparent, IecEndTrasparent, CATrasparent, TmoMaxReg, "
                 "TmoPostTrigger, MaxEvents, IecStartRCEElkan, IecEndRCEElkan, CA_RCE_Elkan) "
                 "VALUES (0, 1, 50, 44, 0, 0, 0, 5, 3, 10, 0, 0, 0)");
    platform::ui::MessageBoxHook boxes(platform::ui::Answer::Yes);
    const std::string before = snapshot();
    auto form = open();
    choose(form.get(), 0);
    click(used(form.get()));
    retype(edit(form.get(), "EditSoeIoaStartSub"), QStringLiteral("100"));
    retype(edit(form.get(), "EditSoeIoaEndSub"), QStringLiteral("110"));
    retype(edit(form.get(), "EditSoeIoaStartA"), QStringLiteral("900"));
    retype(edit(form.get(), "EditSoeCommAddrA"), QStringLiteral("44"));
    click(find<QAbstractButton>(form.get(), QStringLiteral("ButtonOk")));
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral(
                                "Common Address for Elkan files already used for local files")});
    EXPECT_EQ(snapshot(), before);
}

// The range edits take digits as keys, but a program's text can hold anything: a text that is
// not all one number is refused on its edit, whether the save or another remote asks, and
// nothing is written; what is written is the number.
TEST_F(SubRtuRangesTest, ARangeThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    choose(form.get(), 0);
    click(used(form.get()));
    const std::pair<const char *, const char *> typed[] = {{"EditSoeIoaStartSub", "1000"},
                                                           {"EditSoeIoaEndSub", "1099"},
                                                           {"EditSoeIoaStartA", "5000"},
                                                           {"EditSoeCommAddrA", "44"}};
    for (const auto &[name, text] : typed)
        retype(edit(form.get(), name), QLatin1String(text));
    for (const auto &[name, text] : typed) {
        SCOPED_TRACE(name);
        QLineEdit *e = edit(form.get(), name);
        for (const auto &[kind, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
            SCOPED_TRACE(kind);
            e->setText(pasted);
            // The edit keeps eight characters: the long texts come in as the number 99999999.
            if (e->text() != pasted)
                continue;
            for (const bool leave : {true, false}) {
                SCOPED_TRACE(leave ? "another remote" : "Apply");
                boxes.clear();
                remotes(form.get())->setFocus();
                if (leave)
                    choose(form.get(), 1);
                else
                    apply(form.get());
                EXPECT_EQ(
                    texts(boxes),
                    QStringList{QStringLiteral("'%1' is not a valid integer value").arg(pasted)});
                EXPECT_EQ(form->focusWidget(), e);
                EXPECT_EQ(remotes(form.get())->currentIndex(), 0);
                EXPECT_EQ(snapshot(), before);
            }
        }
        retype(e, QLatin1String(text));
    }
    boxes.clear();
    apply(form.get());
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
    EXPECT_EQ(value("SELECT typeof(SOE_IOA_START_SUBRTU) || ' ' || SOE_IOA_START_SUBRTU || ' ' || "
                    "SOE_IOA_END_A || ' ' || typeof(SOE_COMM_ADDR_A) || ' ' || SOE_COMM_ADDR_A "
                    "FROM FILE_TS_FROM_Elkan_PARMS")
                  .toText(),
              "integer 1000 5099 integer 44");
}

// A centre's end is its start plus the length of the sub-RTU's interval, whatever its digits.
TEST_F(SubRtuRangesTest, ACentresEndPastEightDigitsIsStoredWhole)
{
    platform::ui::MessageBoxHook boxes;
    auto form = open();
    choose(form.get(), 0);
    click(used(form.get()));
    retype(edit(form.get(), "EditSoeIoaStartSub"), QStringLiteral("1"));
    retype(edit(form.get(), "EditSoeIoaEndSub"), QStringLiteral("99999999"));
    retype(edit(form.get(), "EditSoeIoaStartA"), QStringLiteral("99999999"));
    EXPECT_EQ(edit(form.get(), "EditSoeIoaEndA")->text(), QStringLiteral("199999997"));
    apply(form.get());
    EXPECT_TRUE(boxes.boxes().empty()) << texts(boxes).join(u'|').toStdString();
    EXPECT_EQ(count("SELECT SOE_IOA_END_A FROM FILE_TS_FROM_Elkan_PARMS"), 199999997);
}

TEST_F(SubRtuRangesTest, EveryPageFitsASmallScreenWithoutScrolling)
{
    auto form = open();
    for (int c = 0; c < 6; ++c)
        for (int k = 0; k < 5; ++k)
            click(find<QAbstractButton>(pointFrame(form.get(), c, k),
                                        QStringLiteral("RadioButtonUsed")));
    choose(form.get(), 0);
    click(used(form.get()));
    auto *scroll = find<QScrollArea>(form.get(), QStringLiteral("ScrollClientArea"));
    const struct
    {
        const char *name;
        std::function<void()> show;
    } shots[] = {
        {"general", [&] { pages(form.get())->setCurrentIndex(0); }},
        {"centre-files", [&] { centreEdit(form.get(), 1, "EditStartRCE"); }},
        {"centre-file-ready", [&] { pointFrame(form.get(), 1, 0); }},
        {"centre-rce", [&] { pointFrame(form.get(), 1, 4); }},
        {"sub-rtus", [&] { remotes(form.get()); }},
        {"fault-recorder-index", [&] { pages(form.get())->setCurrentIndex(8); }},
    };
    for (const auto &s : shots) {
        SCOPED_TRACE(s.name);
        s.show();
        const support::ScrolledShot shot = support::grabScrolledInScreen(
            form.get(), QStringLiteral("file-transfer-%1").arg(QLatin1String(s.name)), scroll);
        ASSERT_FALSE(shot.path.isEmpty());
        EXPECT_FALSE(shot.vertical);
        EXPECT_FALSE(shot.horizontal);
        for (const char *name : {"ButtonOk", "ButtonApply", "ButtonCancel"}) {
            auto *button = find<QAbstractButton>(form.get(), QLatin1String(name));
            EXPECT_TRUE(
                shot.visible.contains(QRect(button->mapTo(form.get(), QPoint()), button->size())))
                << name;
        }
    }
}

} // namespace
} // namespace cardtest
