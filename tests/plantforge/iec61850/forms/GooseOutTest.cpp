// "Configuration Goose Output": the defaults and proposals of a new block, its checks in order,
// the block choice, the remembered VLAN values, the delete and "Gen. CID".
#include "plantforge/iec61850/Tfrm_goose_out.h"

#include "plantforge/core/SessionValues.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/ModalHelper.h"
#include "support/TemplateCopy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using plantforge::Tfrm_goose_out;

namespace {

class GooseOut : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (form) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form.data();
        }
    }
    Tfrm_goose_out &open()
    {
        form = new Tfrm_goose_out(plant.db());
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        return *form;
    }
    void click(const char *name)
    {
        auto *b = form->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QStringList offered() const
    {
        QStringList items;
        for (int i = 0; i < form->ComboBoxGCB->count(); ++i)
            items << form->ComboBoxGCB->itemText(i);
        return items;
    }
    // A new block that passes every check.
    void fillNew(const QString &name, const QString &block)
    {
        click("ButtonAdd");
        type(form->EditName, name);
        type(form->EditAppIdString, QStringLiteral("APP") + name);
        form->ComboBoxGCB->setCurrentIndex(form->ComboBoxGCB->findText(block));
    }
    std::string rows()
    {
        return plant.db()
            .scalar("SELECT GROUP_CONCAT(NAME || '|' || GOOSECONTROLBLOCK || '|' || MACADDRESS || '|' || CONFREV "
                    "|| '|' || VLAN || '|' || VLANID || '|' || VLANPRIO || '|' || APPID, ';') FROM "
                    "(SELECT * FROM GOOSE_OUT_61850 ORDER BY ID)")
            .toText();
    }

    support::TemplateCopy plant;
    QPointer<Tfrm_goose_out> form;
};

TEST_F(GooseOut, ANewBlockStartsFromTheDefaultsWithAFreeAddressAndSlot)
{
    open();
    click("ButtonAdd");
    EXPECT_EQ(offered(), Tfrm_goose_out::ControlBlockNames());
    EXPECT_EQ(offered().size(), 64);
    EXPECT_EQ(offered().front(), QStringLiteral("GCB1"));
    EXPECT_EQ(offered().back(), QStringLiteral("GCBP"));
    EXPECT_EQ(form->ComboBoxGCB->currentIndex(), -1);
    EXPECT_EQ(form->GetMac(), QStringLiteral("01-0C-CD-01-00-00"));
    EXPECT_EQ(form->EditConfRev->text(), QStringLiteral("1"));
    EXPECT_EQ(form->EditVLANPRIO->text(), QStringLiteral("4"));
    EXPECT_EQ(form->EditVLANID->text(), QStringLiteral("0"));
    EXPECT_EQ(form->EditAPPID->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->EditVLANID->isVisible());
    EXPECT_FALSE(form->EditAPPID->isVisible());
    type(form->EditName, QStringLiteral("G1"));
    type(form->EditAppIdString, QStringLiteral("APPG1"));
    form->ComboBoxGCB->setCurrentIndex(form->ComboBoxGCB->findText(QStringLiteral("GCB3")));
    type(form->EditMAC[5], QStringLiteral("1a"));
    form->CBVLAN->click();
    EXPECT_TRUE(form->EditVLANID->isVisible());
    type(form->EditVLANID, QStringLiteral("100"));
    click("ButtonApply");
    EXPECT_EQ(rows(), "G1|GCB3|01-0C-CD-01-00-1A|1|-1|100|4|0");

    // The VLAN identifier saved last is the next block's default; the freed first address and
    // the slots left are proposed.
    click("ButtonAdd");
    EXPECT_EQ(form->EditVLANID->text(), QStringLiteral("100"));
    EXPECT_EQ(form->GetMac(), QStringLiteral("01-0C-CD-01-00-00"));
    EXPECT_FALSE(offered().contains(QStringLiteral("GCB3")));
    EXPECT_EQ(offered().size(), 63);
}

TEST_F(GooseOut, ChecksRunInOrderAndRefuseWithTheirMessage)
{
    plant.db().execute("INSERT INTO GOOSE_OUT_61850 (ID, NAME, STR_APPID, CONFREV, MACADDRESS, GOOSECONTROLBLOCK, "
                       "VLAN, VLANID, VLANPRIO, APPID) VALUES (1, 'TAKEN', 'A', '1', '01-0C-CD-01-00-05', 'GCB1', "
                       "0, 0, 4, 0)");
    struct Case
    {
        const char *name;
        std::function<void(Tfrm_goose_out &)> edit;
        const char *message;
        const char *focus; // empty: focus not looked at
    };
    const Case cases[] = {
        {"no name", [](Tfrm_goose_out &f) { type(f.EditName, {}); }, "Goose Name can't be null", "EditName"},
        {"no app id", [](Tfrm_goose_out &f) { type(f.EditAppIdString, {}); }, "AppId must not be null",
         "EditAppIdString"},
        {"no conf rev", [](Tfrm_goose_out &f) { type(f.EditConfRev, {}); }, "ConfRev must not be null", "EditConfRev"},
        {"vlan without id",
         [](Tfrm_goose_out &f) {
             f.CBVLAN->click();
             type(f.EditVLANID, {});
         },
         "VLAN ID must not be null", "EditVLANID"},
        {"vlan without priority",
         [](Tfrm_goose_out &f) {
             f.CBVLAN->click();
             type(f.EditVLANPRIO, {});
         },
         "VLAN Priority must not be null", "EditVLANPRIO"},
        {"empty address byte", [](Tfrm_goose_out &f) { type(f.EditMAC[5], {}); }, "MAC Address non valid", ""},
        {"fifth byte 02", [](Tfrm_goose_out &f) { type(f.EditMAC[4], QStringLiteral("02")); }, "MAC Address non valid",
         "EditMAC5"},
        {"no block", [](Tfrm_goose_out &f) { f.ComboBoxGCB->setCurrentIndex(-1); },
         "Goose Control Block can't be null", "ComboBoxGCB"},
        {"name of another block", [](Tfrm_goose_out &f) { type(f.EditName, QStringLiteral("TAKEN")); },
         "Duplicated Goose Name", "EditName"},
        {"address of another block", [](Tfrm_goose_out &f) { type(f.EditMAC[5], QStringLiteral("05")); },
         "MAC Address non valid", "EditMAC6"},
    };
    platform::ui::MessageBoxHook boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        fillNew(QStringLiteral("NEW"), QStringLiteral("GCB2"));
        c.edit(*form);
        boxes.clear();
        click("ButtonApply");
        EXPECT_EQ(support::boxTexts(boxes), QStringList{QLatin1String(c.message)});
        if (*c.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
        }
        EXPECT_EQ(plant.db().scalar("SELECT COUNT(*) FROM GOOSE_OUT_61850").toInt(), 1);
        TearDown();
    }
    // The same name in another case, and a VLAN identifier left empty while V-LAN is off.
    open();
    fillNew(QStringLiteral("taken"), QStringLiteral("GCB2"));
    type(form->EditVLANID, {});
    boxes.clear();
    click("ButtonApply");
    EXPECT_TRUE(boxes.boxes().empty()) << support::boxTexts(boxes).join(u'/').toStdString();
    EXPECT_EQ(rows(), "TAKEN|GCB1|01-0C-CD-01-00-05|1|0|0|4|0;taken|GCB2|01-0C-CD-01-00-00|1|0|0|4|0");
}

TEST_F(GooseOut, ShownBlockKeepsItsSlotAndAVlanClickAloneIsNoEdit)
{
    plant.db().execute("INSERT INTO GOOSE_OUT_61850 (ID, NAME, STR_APPID, CONFREV, MACADDRESS, GOOSECONTROLBLOCK, "
                       "VLAN) VALUES (1, 'A', 'A', '1', '01-0C-CD-01-00-00', 'GCB1', 0), "
                       "(2, 'P', 'P', '1', '01-0C-CD-01-00-01', 'GCBP', 0)");
    open();
    EXPECT_EQ(form->EditName->text(), QStringLiteral("A"));
    EXPECT_EQ(form->ComboBoxGCB->currentText(), QStringLiteral("GCB1"));
    EXPECT_EQ(offered().size(), 63);
    EXPECT_EQ(offered().back(), QStringLiteral("GCB63"));
    auto *apply = form->findChild<QAbstractButton *>(QStringLiteral("ButtonApply"));
    EXPECT_FALSE(apply->isEnabled());
    form->CBVLAN->click();
    EXPECT_TRUE(form->EditVLANID->isVisible());
    EXPECT_FALSE(apply->isEnabled()) << "a V-LAN click alone gives nothing to save";
    form->CBVLAN->click();
    EXPECT_FALSE(apply->isEnabled());
    // Ticked with an edit beside it, the box is saved with the record.
    form->CBVLAN->click();
    type(form->EditVLANID, QStringLiteral("12"));
    EXPECT_TRUE(apply->isEnabled());
    click("ButtonApply");
    EXPECT_EQ(plant.db().scalar("SELECT VLAN FROM GOOSE_OUT_61850 WHERE ID = 1").toInt(), -1);
    EXPECT_EQ(plant.db().scalar("SELECT VLANID FROM GOOSE_OUT_61850 WHERE ID = 1").toInt(), 12);
    click("ButtonAdd");
    EXPECT_EQ(offered().front(), QStringLiteral("GCB2"));
    EXPECT_EQ(offered().size(), 62);
    EXPECT_EQ(form->GetMac(), QStringLiteral("01-0C-CD-01-00-02"));
}

// A save the database refuses: 24 for a new block, 25 for a shown one; nothing is written and
// the block stays as typed.
TEST_F(GooseOut, ARefusedSaveSaysWhetherItInsertedOrUpdated)
{
    plant.db().execute("INSERT INTO GOOSE_OUT_61850 (ID, NAME, STR_APPID, CONFREV, MACADDRESS, GOOSECONTROLBLOCK, "
                       "VLAN, VLANID, VLANPRIO, APPID) VALUES (1, 'A', 'A', '1', '01-0C-CD-01-00-00', 'GCB1', "
                       "0, 0, 4, 0)");
    struct Case
    {
        const char *name;
        const char *event;
        bool adding;
        const char *message;
    };
    const Case cases[] = {
        {"insert", "INSERT", true, "IEC Index not unique"},
        {"update", "UPDATE", false, "Point address not unique"},
    };
    platform::ui::MessageBoxHook boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plant.db().execute(std::string("CREATE TRIGGER refuse BEFORE ") + c.event +
                           " ON GOOSE_OUT_61850 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        open();
        if (c.adding)
            fillNew(QStringLiteral("NEW"), QStringLiteral("GCB2"));
        else
            type(form->EditDescription, QStringLiteral("changed"));
        boxes.clear();
        click("ButtonApply");
        EXPECT_EQ(support::boxTexts(boxes), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(rows(), "A|GCB1|01-0C-CD-01-00-00|1|0|0|4|0");
        EXPECT_TRUE(form->findChild<QAbstractButton *>(QStringLiteral("ButtonApply"))->isEnabled());
        plant.db().execute("DROP TRIGGER refuse");
        TearDown();
    }
}

TEST_F(GooseOut, DeletingABlockRemovesEveryReferenceToIt)
{
    plant.db().executeScript(
        "INSERT INTO GOOSE_OUT_61850 (ID, NAME, STR_APPID, CONFREV, MACADDRESS, GOOSECONTROLBLOCK) VALUES "
        "(1, 'A', 'A', '1', '01-0C-CD-01-00-00', 'GCB1'), (2, 'B', 'B', '1', '01-0C-CD-01-00-01', 'GCB2');"
        "INSERT INTO ARMAMENTI (ID, GOOSE_ID, GOOSE_CONTROL_BLOCK, ABIL_GOOSE) VALUES "
        "(1, 1, 'GCB1', -1), (2, 2, 'GCB2', -1), (3, 0, 'GCB1', -1);");
    open();
    click("ButtonDel");
    EXPECT_EQ(plant.db()
                  .scalar("SELECT GROUP_CONCAT(ID || ':' || GOOSE_ID || ':' || COALESCE(GOOSE_CONTROL_BLOCK, '-') || "
                          "':' || ABIL_GOOSE, ' ') FROM (SELECT * FROM ARMAMENTI ORDER BY ID)")
                  .toText(),
              "1:0:-:0 2:2:GCB2:-1 3:0:-:0");
    EXPECT_EQ(plant.db().scalar("SELECT GROUP_CONCAT(NAME) FROM GOOSE_OUT_61850").toText(), "B");
}

TEST_F(GooseOut, GenCidWritesTheStoredPlantAndASaveAsksAtClose)
{
    QTemporaryDir dir;
    const QString templ = dir.filePath(QStringLiteral("template_goose.cid"));
    {
        QFile t(templ);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("<SCL><Communication><SubNetwork name=\"N\"/></Communication>"
                "<IED name=\"T\"><AccessPoint name=\"S\"><Server><LDevice inst=\"LDev\"><LN0 lnClass=\"LLN0\"/>"
                "<LN lnClass=\"LPHD\" inst=\"1\" lnType=\"LPHD00\"/></LDevice></Server></AccessPoint></IED></SCL>");
    }
    plantforge::SessionValues::setCidTemplatePath(templ);
    const QString cid = dir.filePath(QStringLiteral("rtu.cid"));
    auto chooseFile = [cid](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(cid);
        d.accept();
    };
    open();
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("SaveDialogIED"), chooseFile);
        click("BtnGenCid");
        EXPECT_EQ(answers.seen(), QStringList{QStringLiteral("SaveDialogIED")});
    }
    EXPECT_TRUE(QFile::exists(cid));
    QFile::remove(cid);
    fillNew(QStringLiteral("G"), QStringLiteral("GCB1"));
    click("ButtonApply");
    EXPECT_TRUE(form->SaveFlag());
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("FormQuestion"), support::DialogAnswers::click(QStringLiteral("ButtonOk")));
        answers.on(QStringLiteral("SaveDialogIED"), chooseFile);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->close();
        EXPECT_EQ(answers.seen(), (QStringList{QStringLiteral("FormQuestion"), QStringLiteral("SaveDialogIED")}));
    }
    EXPECT_TRUE(QFile::exists(cid));
    plantforge::SessionValues::setCidTemplatePath(QString());
}

} // namespace
