// "Ts Alarm - Comando Prova+43SD": the pages, the checks in order with their page and focus,
// and what Ok writes (IED rows, the general parameters and the arming rows of the test load).
#include "plantforge/iec61850/TFormTsAlarm61850.h"

#include "plantforge/lines/TFrameEditIp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/TemplateCopy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using plantforge::iec61850::TFormTsAlarm61850;

namespace {

// IEDs 1..11 (slot = ID), each with an address; automation single points 501, 502; IED 1's
// imported single points 601, 602, IED 11's 611, 612; load commands 701 (the stored test load)
// and 702, each the load of an arming row.
const char kPlant[] = R"(
UPDATE PARAMETRI_GENERALI SET AUT_CMD_TEST_61850 = 701, TMO_TPP_61850 = 1250, AUT_TS_PROVA_ESE_61850 = 0;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO FRONTEND_61850 (ID, LINE_ID, IED_NAME, REM_IP_ADDR, AUT_TS_ALARM, AUT_TS_43SD, AUT_TS_PROVA_RTU_EFF)
SELECT i, 0, 'E' || i, '10.0.0.' || i, 0, 0, 0 FROM n;
INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, Descrizione, TipoPunto, WTT) VALUES
  (9501, 'alarm one', 10, -1), (9502, 'done', 10, -1), (9503, 'no time tag', 10, 0),
  (9601, 'sd one', 20, 0), (9602, 'pre one', 20, 0), (9611, 'sd eleven', 20, 0), (9612, 'pre eleven', 20, 0);
INSERT INTO SINGLECOMMAND (INDICESC, DESCRIZIONE) VALUES (9701, 'load seven'), (9702, 'load nine');
INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (9501, 0, 501), (9502, 0, 502), (9503, 0, 503),
  (9601, 0, 601), (9602, 0, 602), (9611, 0, 611), (9612, 0, 612), (9701, 0, 701), (9702, 0, 702);
INSERT INTO EXP_FCDA (IED_ID, ID_TS) VALUES (1, 9601), (1, 9602), (11, 9611), (11, 9612);
INSERT INTO ARMAMENTI (ID, OBJ_NUM_CARICO, ABIL_GOOSE) VALUES (1, 701, -1), (2, 702, -1), (3, 555, -1);
)";

class TsAlarm : public ::testing::Test
{
protected:
    void SetUp() override { plant.db().executeScript(kPlant); }
    TFormTsAlarm61850 &open()
    {
        form = std::make_unique<TFormTsAlarm61850>(plant.db());
        form->show();
        QApplication::setActiveWindow(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
        return *form;
    }
    QLineEdit *edit(const QString &name) { return form->findChild<QLineEdit *>(name); }
    void set(const QString &name, const QString &text)
    {
        QLineEdit *e = edit(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        e->setText(text);
    }
    std::string text(const std::string &sql) { return plant.db().scalar(sql).toText(); }

    support::TemplateCopy plant;
    std::unique_ptr<TFormTsAlarm61850> form;
};

TEST_F(TsAlarm, ShowsTheStoredValuesPageByPage)
{
    plant.db().execute("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = 501 WHERE ID = 1");
    plant.db().execute("UPDATE FRONTEND_61850 SET REM_IP_ADDR = '' WHERE ID = 2");
    open();
    EXPECT_EQ(form->LabelPage->text(), QStringLiteral("1 of 7"));
    EXPECT_EQ(form->row(0).alarm->text(), QStringLiteral("501"));
    EXPECT_EQ(form->row(0).alarmDescr->text(), QStringLiteral("alarm one"));
    EXPECT_EQ(form->row(0).ip->GetIpText(), QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(form->row(0).sd43->isEnabled());
    EXPECT_FALSE(form->row(1).sd43->isEnabled()) << "a slot without address is not used";
    EXPECT_EQ(form->EditAutCmd->text(), QStringLiteral("701"));
    EXPECT_EQ(form->EditDescrCmd->text(), QStringLiteral("load seven"));
    EXPECT_EQ(form->EditTmo->text(), QStringLiteral("1000")) << "1250 is brought to the step";
    form->row(0).sd43->setText(QStringLiteral("611"));
    EXPECT_TRUE(form->row(0).sd43Descr->text().isEmpty()) << "not a point of this IED";
    form->row(0).sd43->setText(QStringLiteral("601"));
    EXPECT_EQ(form->row(0).sd43Descr->text(), QStringLiteral("sd one"));
    form->BtnUp->click();
    EXPECT_EQ(form->row(0).label->text(), QStringLiteral("11"));
    EXPECT_EQ(form->row(0).ip->GetIpText(), QStringLiteral("10.0.0.11"));
    EXPECT_FALSE(form->row(1).alarm->isEnabled());
    for (int i = 0; i < 5; ++i)
        form->BtnUp->click();
    form->BtnUp->click(); // stays on the last page
    EXPECT_EQ(form->LabelPage->text(), QStringLiteral("7 of 7"));
    EXPECT_EQ(form->row(3).label->text(), QStringLiteral("64"));
    EXPECT_TRUE(form->row(3).alarm->isVisibleTo(form.get()));
    EXPECT_FALSE(form->row(4).alarm->isVisibleTo(form.get()));
    EXPECT_FALSE(form->row(9).label->isVisibleTo(form.get()));
    for (int i = 0; i < 6; ++i)
        form->BtnDown->click();
    EXPECT_EQ(form->row(0).sd43->text(), QStringLiteral("601")) << "edits stay while pages change";
}

// A page describes each stored value from every point read, whichever column it was picked
// for; typing then describes the column's own candidates only.
TEST_F(TsAlarm, APageDescribesEveryStoredValue)
{
    // Slot 1: an IED point as alarm, IED 11's point as 43SD; slot 11 keeps the same 43SD text.
    plant.db().execute("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = 601, AUT_TS_43SD = 611, "
                       "AUT_TS_PROVA_RTU_EFF = 503 WHERE ID = 1");
    plant.db().execute("UPDATE FRONTEND_61850 SET AUT_TS_43SD = 611, AUT_TS_PROVA_RTU_EFF = 612 "
                       "WHERE ID = 11");
    open();
    EXPECT_EQ(form->row(0).alarmDescr->text(), QStringLiteral("sd one"));
    EXPECT_EQ(form->row(0).sd43Descr->text(), QStringLiteral("sd eleven"));
    EXPECT_EQ(form->row(0).preDescr->text(), QString()) << "503 is read by no query";
    EXPECT_EQ(form->row(1).alarmDescr->text(), QString()) << "0 is none";
    form->BtnUp->click();
    EXPECT_EQ(form->row(0).sd43Descr->text(), QStringLiteral("sd eleven"));
    EXPECT_EQ(form->row(0).preDescr->text(), QStringLiteral("pre eleven"));
    form->BtnDown->click();
    EXPECT_EQ(form->row(0).sd43Descr->text(), QStringLiteral("sd eleven"));
    form->row(0).alarm->setText(QStringLiteral("6010"));
    form->row(0).alarm->setText(QStringLiteral("601"));
    EXPECT_EQ(form->row(0).alarmDescr->text(), QString()) << "typed: no automation point";
}

TEST_F(TsAlarm, ChecksRunInOrderShowingThePageAndFocusOfTheFault)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> typed; // on page 0
        std::vector<std::pair<const char *, const char *>> page2; // on page 1
        const char *message;
        int page;
        const char *focus;
    };
    const Case cases[] = {
        {"command is no load", {{"EditAutCmd", "502"}}, {}, "Invalid Automation ID", 0, "EditAutCmd"},
        {"test executed is no automation point", {{"EditAutTsPrEs", "601"}}, {}, "Invalid Automation ID", 0,
         "EditAutTsPrEs"},
        {"alarm without time tag", {{"EditAutSpAlarm1", "503"}}, {}, "Invalid Automation ID for Anomaly TS", 0,
         "EditAutSpAlarm1"},
        {"alarm of two IEDs", {{"EditAutSpAlarm1", "501"}, {"EditAutSpAlarm2", "501"}}, {},
         "Duplicated Automation ID for Anomaly TS", 0, "EditAutSpAlarm2"},
        {"43SD of another IED", {{"EditAut43SD1", "611"}}, {}, "Invalid Automation ID", 0, "EditAut43SD1"},
        {"43SD without PRE", {{"EditAut43SD1", "601"}}, {}, "TS 43SD and TS PRE must both be configured", 0,
         "EditAutPRE1"},
        {"PRE equal to 43SD on slot 11", {}, {{"EditAut43SD1", "611"}, {"EditAutPRE1", "611"}},
         "Duplicated Automation ID", 1, "EditAutPRE1"},
        {"command without a configured IED", {{"EditAutCmd", "702"}}, {},
         "TS 43SD and TS PRE must be configured for at least one ied", 0, ""},
        {"IED without command", {{"EditAutCmd", "0"}, {"EditAut43SD1", "601"}, {"EditAutPRE1", "602"}}, {},
         "Test command must be configured", 0, "EditAutCmd"},
    };
    platform::ui::MessageBoxHook boxes;
    const std::string before = text("SELECT GROUP_CONCAT(AUT_TS_43SD) FROM FRONTEND_61850");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (auto [name, value] : c.typed)
            set(QLatin1String(name), QLatin1String(value));
        form->BtnUp->click();
        for (auto [name, value] : c.page2)
            set(QLatin1String(name), QLatin1String(value));
        form->BtnDown->click();
        boxes.clear();
        form->ButtonOk->click();
        EXPECT_EQ(support::boxTexts(boxes), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(form->page(), c.page);
        if (*c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), edit(QLatin1String(c.focus)));
        }
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(text("SELECT GROUP_CONCAT(AUT_TS_43SD) FROM FRONTEND_61850"), before);
        form.reset();
    }
}

// A typed index past the 32-bit columns is no "not configured": it was read as 0 and saved over
// the stored point. It is refused with the conversion error on its page, with the focus on its
// edit, and nothing is written.
TEST_F(TsAlarm, AnIndexPastTheColumnsRangeIsRefused)
{
    struct Case
    {
        const char *name;
        const char *edit;
        bool secondPage; // typed on page 1 (slot 11), stored into the slot on leaving it
        QString text;
    };
    const QString twenty = QStringLiteral("18446744073709551617");
    const Case cases[] = {
        {"command", "EditAutCmd", false, QStringLiteral("99999999999")},
        {"test executed", "EditAutTsPrEs", false, twenty},
        {"alarm", "EditAutSpAlarm1", false, twenty},
        {"43SD", "EditAut43SD1", false, twenty},
        {"PRE", "EditAutPRE1", false, QStringLiteral("2147483648")},
        {"43SD of slot 11", "EditAut43SD1", true, QString(300, u'6')},
        {"alarm of slot 11", "EditAutSpAlarm1", true, twenty + twenty},
    };
    plant.db().execute("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = 501, AUT_TS_43SD = 601, "
                       "AUT_TS_PROVA_RTU_EFF = 602 WHERE ID = 1");
    plant.db().execute("UPDATE FRONTEND_61850 SET AUT_TS_43SD = 611, AUT_TS_PROVA_RTU_EFF = 612 "
                       "WHERE ID = 11");
    plant.db().execute("UPDATE PARAMETRI_GENERALI SET AUT_TS_PROVA_ESE_61850 = 502");
    const auto rows = [this] {
        return text("SELECT GROUP_CONCAT(AUT_TS_ALARM || ':' || AUT_TS_43SD || ':' || "
                    "AUT_TS_PROVA_RTU_EFF, ' ') FROM FRONTEND_61850") +
               "|" +
               text("SELECT AUT_CMD_TEST_61850 || '/' || TMO_TPP_61850 || '/' || "
                    "AUT_TS_PROVA_ESE_61850 FROM PARAMETRI_GENERALI") +
               "|" + text("SELECT GROUP_CONCAT(ABIL_GOOSE) FROM ARMAMENTI");
    };
    const std::string before = rows();
    platform::ui::MessageBoxHook boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.secondPage)
            form->BtnUp->click();
        QLineEdit *e = edit(QLatin1String(c.edit));
        ASSERT_NE(e, nullptr);
        // Typed as the engineer does: the edit takes digits only.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, c.text);
        ASSERT_EQ(e->text(), c.text);
        form->BtnUp->click();
        for (int i = 0; i < 6; ++i)
            form->BtnDown->click();
        form->EditTmo->setFocus();
        boxes.clear();
        form->ButtonOk->click();
        EXPECT_EQ(support::boxTexts(boxes),
                  QStringList{QStringLiteral("'%1' is not a valid integer value").arg(c.text)});
        EXPECT_EQ(form->page(), c.secondPage ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->text(), c.text);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(rows(), before);
        form.reset();
    }
}

TEST_F(TsAlarm, OkWritesTheIedsTheGeneralParametersAndClearsTheTestLoadsGoose)
{
    platform::ui::MessageBoxHook boxes;
    open();
    set("EditAutSpAlarm1", "501");
    set("EditAut43SD1", "601");
    set("EditAutPRE1", "602");
    set("EditAutCmd", "702");
    set("EditAutTsPrEs", "");
    set("EditTmo", "70000");
    form->ButtonOk->click();
    EXPECT_TRUE(boxes.boxes().empty()) << support::boxTexts(boxes).join(u'/').toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(text("SELECT AUT_TS_ALARM || '/' || AUT_TS_43SD || '/' || AUT_TS_PROVA_RTU_EFF FROM FRONTEND_61850 "
                   "WHERE ID = 1"),
              "501/601/602");
    EXPECT_EQ(text("SELECT COUNT(*) FROM FRONTEND_61850 WHERE AUT_TS_43SD <> 0 OR AUT_TS_ALARM <> 0"), "1");
    EXPECT_EQ(text("SELECT AUT_CMD_TEST_61850 || '/' || TMO_TPP_61850 || '/' || AUT_TS_PROVA_ESE_61850 "
                   "FROM PARAMETRI_GENERALI"),
              "702/60000/0");
    // The new and the old test load lose their GOOSE enabling; other loads keep it.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(OBJ_NUM_CARICO || ':' || ABIL_GOOSE, ' ') FROM "
                   "(SELECT * FROM ARMAMENTI ORDER BY ID)"),
              "701:0 702:0 555:-1");
}

// A write refused on the way leaves every row as it was: the IEDs, the general parameters and
// the arming rows are written together or not at all.
TEST_F(TsAlarm, ARefusedWriteLeavesEveryRowAsItWas)
{
    plant.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON ARMAMENTI BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END");
    const auto rows = [this] {
        return text("SELECT GROUP_CONCAT(AUT_TS_ALARM || ':' || AUT_TS_43SD, ' ') FROM "
                    "FRONTEND_61850") +
               "|" +
               text("SELECT AUT_CMD_TEST_61850 || '/' || TMO_TPP_61850 FROM PARAMETRI_GENERALI");
    };
    const std::string before = rows();
    open();
    set("EditAutSpAlarm1", "501");
    set("EditAut43SD1", "601");
    set("EditAutPRE1", "602");
    set("EditAutCmd", "702");
    // What the button's click runs; the error goes on to the application's error box, which
    // this test program lacks, so it is taken here rather than thrown through Qt's frames.
    EXPECT_THROW(form->ButtonOkClick(), platform::DbError);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
