// "Associazione carico-goose": the rows by place beside their load-shedding points, the test
// load's reserved block, the checks of a page change and of Ok, and the arming rows written.
#include "plantforge/iec61850/TFrmCaricoGoose.h"

#include "plantforge/iec61850/TFrameAssociazioneCaricoGoose.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/TemplateCopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using plantforge::TFrameAssociazioneCaricoGoose;
using plantforge::TFrmCaricoGoose;

namespace {

// Twenty arming rows (places 0..19, loads 800..819); load 801 is the test command; places 2
// and 17 are enabled on GCB2 and on a block no row has.
const char kPlant[] = R"(
UPDATE PARAMETRI_GENERALI SET AUT_CMD_TEST_61850 = 801;
INSERT INTO GOOSE_OUT_61850 (ID, NAME, GOOSECONTROLBLOCK) VALUES (1, 'a', 'GCB2'), (2, 't', 'GCBP'), (3, 'b', 'GCB1');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
INSERT INTO ARMAMENTI (ID, OBJ_NUM_CARICO, ABIL_GOOSE, GOOSE_CONTROL_BLOCK) SELECT 100 + i, 800 + i, 0, 'old' FROM n;
UPDATE ARMAMENTI SET ABIL_GOOSE = -1, GOOSE_CONTROL_BLOCK = 'GCB2' WHERE ID = 102;
UPDATE ARMAMENTI SET ABIL_GOOSE = -1, GOOSE_CONTROL_BLOCK = 'GONE' WHERE ID = 117;
INSERT INTO SINGLECOMMAND (INDICESC, DESCRIZIONE) VALUES (9800, 'load zero');
INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, Descrizione) VALUES (9200, 'Distacco carico 1');
INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (9800, 0, 800), (9200, 0, 200001);
)";

class CaricoGoose : public ::testing::Test
{
protected:
    void SetUp() override { plant.db().executeScript(kPlant); }
    TFrmCaricoGoose &open()
    {
        form = new TFrmCaricoGoose(plant.db());
        form->show();
        return *form;
    }
    void TearDown() override { delete form.data(); }
    static QStringList items(const TFrameAssociazioneCaricoGoose *f)
    {
        QStringList out;
        for (int i = 0; i < f->ComboBoxGCB->count(); ++i)
            out << f->ComboBoxGCB->itemText(i);
        return out;
    }
    std::string arming()
    {
        return plant.db()
            .scalar("SELECT GROUP_CONCAT((ID - 100) || ':' || ABIL_GOOSE || ':' || GOOSE_CONTROL_BLOCK, ' ') FROM "
                    "(SELECT * FROM ARMAMENTI WHERE ABIL_GOOSE <> 0 OR GOOSE_CONTROL_BLOCK <> '' ORDER BY ID)")
            .toText();
    }

    support::TemplateCopy plant;
    QPointer<TFrmCaricoGoose> form;
};

TEST_F(CaricoGoose, RowsSitBesideTheirPointsAndTheTestLoadHasItsOwnBlock)
{
    open();
    EXPECT_EQ(form->LabelPage->text(), QStringLiteral("1 of 4"));
    const TFrameAssociazioneCaricoGoose *first = form->frame(0);
    EXPECT_EQ(first->EditIdCmd->text(), QStringLiteral("800"));
    EXPECT_EQ(first->EditDescrCmd->text(), QStringLiteral("load zero"));
    EXPECT_EQ(first->EditIdTS->text(), QStringLiteral("200001"));
    EXPECT_EQ(first->EditDescrTS->text(), QStringLiteral("Distacco carico 1"));
    EXPECT_TRUE(first->CheckBoxAbil->isEnabled());
    EXPECT_FALSE(first->ComboBoxGCB->isEnabled());
    EXPECT_EQ(items(first), (QStringList{"GCB2", "GCB1"})) << "GCBP is never offered";
    const TFrameAssociazioneCaricoGoose *test = form->frame(1);
    EXPECT_EQ(items(test), QStringList{"GCBP"});
    const TFrameAssociazioneCaricoGoose *on = form->frame(2);
    EXPECT_TRUE(on->CheckBoxAbil->isChecked());
    EXPECT_EQ(on->ComboBoxGCB->currentText(), QStringLiteral("GCB2"));

    // The second page: places 16..19 have rows, the rest none.
    form->BtnUp->click();
    EXPECT_EQ(form->page(), 1);
    EXPECT_EQ(form->frame(0)->EditIdTS->text(), QStringLiteral("200017"));
    EXPECT_TRUE(form->frame(3)->CheckBoxAbil->isEnabled());
    EXPECT_FALSE(form->frame(4)->CheckBoxAbil->isEnabled());
    EXPECT_TRUE(form->frame(4)->EditIdCmd->text().isEmpty());
    EXPECT_EQ(form->frame(4)->EditIdTS->text(), QStringLiteral("200021"));
    // Place 17 names a block that does not exist: no selection, and the page cannot be left.
    platform::ui::MessageBoxHook boxes;
    EXPECT_EQ(form->frame(1)->ComboBoxGCB->currentIndex(), -1);
    form->BtnDown->click();
    EXPECT_EQ(support::boxTexts(boxes), QStringList{"Goose Control Block can't be null"});
    EXPECT_EQ(form->page(), 1);
    form->frame(1)->CheckBoxAbil->click();
    form->BtnDown->click();
    EXPECT_EQ(form->page(), 0);
    EXPECT_TRUE(form->frame(4)->CheckBoxAbil->isEnabled()) << "the frame follows the row it shows";

    // The test load enabled, the first row on GCB1, the third row cleared.
    form->frame(1)->CheckBoxAbil->click();
    EXPECT_EQ(form->frame(1)->ComboBoxGCB->currentText(), QStringLiteral("GCBP"));
    form->frame(0)->CheckBoxAbil->click();
    form->frame(0)->ComboBoxGCB->setCurrentIndex(1);
    form->frame(2)->CheckBoxAbil->click();
    form->BtnOk->click();
    EXPECT_EQ(arming(), "0:-1:GCB1 1:-1:GCBP");
}

TEST_F(CaricoGoose, WithoutATestBlockTheTestLoadCannotBeEnabled)
{
    plant.db().executeScript("DELETE FROM GOOSE_OUT_61850 WHERE GOOSECONTROLBLOCK = 'GCBP';"
                             "UPDATE ARMAMENTI SET ABIL_GOOSE = -1, GOOSE_CONTROL_BLOCK = 'GCBP' WHERE ID = 101;");
    open();
    EXPECT_FALSE(form->frame(1)->CheckBoxAbil->isEnabled());
    EXPECT_FALSE(form->frame(1)->CheckBoxAbil->isChecked());
    // Place 17's unknown block is written back as it was: its page is never shown.
    form->BtnOk->click();
    EXPECT_EQ(arming(), "2:-1:GCB2 17:-1:GONE");
}

TEST_F(CaricoGoose, CancelWritesNothing)
{
    open();
    const std::string before = arming();
    form->frame(2)->CheckBoxAbil->click();
    form->BtnCancel->click();
    EXPECT_EQ(arming(), before);
}

} // namespace
