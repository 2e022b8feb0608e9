// The binding kinds of a plant-wide form, each through a real load, the engineer's keys and an
// Apply on a one-row table: codes of a drop-down list, a range editor, radio codes and Yes/No.
#include "PlantFixture.h"

#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

constexpr int kKinds[] = {10, 20, 30};
constexpr RadioCode kSources[] = {{"RBSrc1", 1}, {"RBSrc2", 2}, {"RBSrc7", 7}};
const Binding kBindings[] = {
    {"ComboKind", u"", code("KIND", kKinds)},
    {"EditLimit", u"", range("LIMITV")},
    {"RBSrc1", u"", radioCodes("SRC", kSources)},
    {"CheckFlag", u"", yesNo("FLAG")},
};

class KindsForm : public Tfrm_base_db_table
{
public:
    explicit KindsForm(platform::db::Connection &db)
        : Tfrm_base_db_table(db, SingleRow{QStringLiteral("KINDS")}, nullptr)
    {
        auto *layout = new QVBoxLayout(ClientArea());
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
        };
        auto *kind = new QComboBox(ClientArea());
        kind->addItems({QStringLiteral("ten"), QStringLiteral("twenty"), QStringLiteral("thirty")});
        add(kind, "ComboKind");
        auto *limit = new QLineEdit(ClientArea());
        add(limit, "EditLimit");
        auto *up = new QPushButton(ClientArea());
        auto *down = new QPushButton(ClientArea());
        new TGestRange(limit, up, down, 5, 50, 5, 1);
        for (const RadioCode &r : kSources)
            add(new QRadioButton(ClientArea()), r.control);
        add(new QCheckBox(ClientArea()), "CheckFlag");
        BindControls(QStringLiteral("KINDS"), kBindings);
        LoadSingleRow();
    }
};

class BindingKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plant.db().execute("CREATE TABLE KINDS (KIND INTEGER, LIMITV INTEGER, SRC INTEGER, "
                           "FLAG YESNO)");
    }
    void store(long long kind, long long limit, long long src, long long flag)
    {
        plant.db().execute("DELETE FROM KINDS");
        plant.db().execute("INSERT INTO KINDS VALUES (?, ?, ?, ?)", {kind, limit, src, flag});
    }
    std::vector<long long> stored()
    {
        platform::db::Statement st = plant.db().prepare("SELECT KIND, LIMITV, SRC, FLAG FROM KINDS");
        EXPECT_TRUE(st.step());
        return {st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt(),
                st.column(3).toInt()};
    }
    template <class W> static W *child(QWidget *w, const char *name)
    {
        W *found = w->findChild<W *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void apply(KindsForm &form) { child<QPushButton>(&form, "ButtonApply")->click(); }

    PlantFixture plant;
};

TEST_F(BindingKindsTest, StoredCodesShowTheirItemsAndEditsAreWrittenAsCodes)
{
    store(20, 15, 7, 0);
    KindsForm form(plant.db());
    EXPECT_EQ(child<QComboBox>(&form, "ComboKind")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(&form, "EditLimit")->text(), "15");
    EXPECT_TRUE(child<QRadioButton>(&form, "RBSrc7")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&form, "CheckFlag")->isChecked());
    EXPECT_FALSE(form.IsModified());

    child<QComboBox>(&form, "ComboKind")->setCurrentIndex(2);
    child<QRadioButton>(&form, "RBSrc2")->click();
    child<QCheckBox>(&form, "CheckFlag")->click();
    auto *limit = child<QLineEdit>(&form, "EditLimit");
    limit->clear();
    QTest::keyClicks(limit, QStringLiteral("35"));
    EXPECT_TRUE(form.IsModified());
    MessageBoxHook hook(Answer::Ok);
    apply(form);
    EXPECT_TRUE(hook.boxes().empty());
    // Yes/No is the database's true.
    EXPECT_EQ(stored(), (std::vector<long long>{30, 35, 2, -1}));
}

TEST_F(BindingKindsTest, CodesNoControlOffersAreWrittenBackUnchanged)
{
    store(99, 25, 5, -1);
    KindsForm form(plant.db());
    EXPECT_EQ(child<QComboBox>(&form, "ComboKind")->currentIndex(), -1);
    for (const RadioCode &r : kSources)
        EXPECT_FALSE(child<QRadioButton>(&form, r.control)->isChecked()) << r.control;
    EXPECT_TRUE(child<QCheckBox>(&form, "CheckFlag")->isChecked());
    child<QCheckBox>(&form, "CheckFlag")->click();
    MessageBoxHook hook(Answer::Ok);
    apply(form);
    EXPECT_EQ(stored(), (std::vector<long long>{99, 25, 5, 0}));
}

TEST_F(BindingKindsTest, ARangeValueOutsideItsRangeIsClampedWithItsWarning)
{
    store(10, 5, 1, 0);
    KindsForm form(plant.db());
    auto *limit = child<QLineEdit>(&form, "EditLimit");
    limit->clear();
    QTest::keyClicks(limit, QStringLiteral("70"));
    MessageBoxHook hook(Answer::Ok);
    apply(form);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_TRUE(hook.boxes()[0].text.startsWith(QStringLiteral("Value is set to maximum value")))
        << hook.boxes()[0].text.toStdString();
    EXPECT_EQ(stored()[1], 50);
}

} // namespace
} // namespace plantforge::test
