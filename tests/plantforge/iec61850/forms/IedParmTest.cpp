// "IED Parameters": both names required in order, blanks refused while typed, the names stored
// as typed in every general parameter row, Cancel writing nothing.
#include "plantforge/iec61850/Tform_ied_parm.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/TemplateCopy.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using plantforge::iec61850::Tform_ied_parm;

namespace {

std::string names(platform::db::Connection &db)
{
    return db.scalar("SELECT GROUP_CONCAT(COALESCE(IED_NAME, '-') || '/' || COALESCE(AP_NAME, '-'), ';') "
                     "FROM PARAMETRI_GENERALI")
        .toText();
}

TEST(IedParm, NamesAreRequiredInOrderAndStoredAsTyped)
{
    support::TemplateCopy plant;
    plant.db().execute("UPDATE PARAMETRI_GENERALI SET IED_NAME = 'OLD', AP_NAME = 'OLDAP'");
    const std::string before = names(plant.db());
    platform::ui::MessageBoxHook boxes;
    Tform_ied_parm form(plant.db());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("IED Parameters"));
    EXPECT_TRUE(form.EditNameIED->text().isEmpty()) << "the stored names are not shown";
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.ButtonOk->click();
    EXPECT_EQ(support::boxTexts(boxes), QStringList{"IED Name must not be null"});
    EXPECT_TRUE(form.EditNameIED->hasFocus());
    form.EditNameIED->setFocus();
    QTest::keyClicks(form.EditNameIED, QStringLiteral("RTU 'A'"));
    EXPECT_EQ(form.EditNameIED->text(), QStringLiteral("RTU'A'"));
    boxes.clear();
    form.ButtonOk->click();
    EXPECT_EQ(support::boxTexts(boxes), QStringList{"Access Point Name must not be null"});
    EXPECT_TRUE(form.EditNameAP->hasFocus());
    EXPECT_EQ(names(plant.db()), before);
    EXPECT_TRUE(form.isVisible());

    QTest::keyClicks(form.EditNameAP, QString(51, u'P'));
    EXPECT_EQ(form.EditNameAP->text(), QString(50, u'P'));
    boxes.clear();
    form.ButtonOk->click();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::string stored = "RTU'A'/" + std::string(50, 'P');
    std::string expected;
    const long long rows = plant.db().scalar("SELECT COUNT(*) FROM PARAMETRI_GENERALI").toInt();
    ASSERT_GE(rows, 1);
    for (long long i = 0; i < rows; ++i)
        expected += (i ? ";" : "") + stored;
    EXPECT_EQ(names(plant.db()), expected);
}

TEST(IedParm, CancelWritesNothing)
{
    support::TemplateCopy plant;
    const std::string before = names(plant.db());
    Tform_ied_parm form(plant.db());
    form.EditNameIED->setText(QStringLiteral("X"));
    form.EditNameAP->setText(QStringLiteral("Y"));
    form.ButtonCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(names(plant.db()), before);
}

} // namespace
