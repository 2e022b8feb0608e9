// The proxy routing information: originator addresses per centre binding, kept while the
// engineer moves between centres and written together by Ok.
#include "LinesFixture.h"

#include "plantforge/lines/TFormRoutingInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

namespace linestest {
namespace {

using plantforge::TFormRoutingInfo;
using platform::ui::Answer;

class RoutingInfo : public LinesFixture
{
protected:
    void SetUp() override
    {
        LinesFixture::SetUp();
        m_a = line(1);
        m_b = line(2);
        m_c = line(1);
        db().execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND, ROUTING_USED, ORIG_ADDR_1, "
                     "ORIG_ADDR_2) VALUES (?, 0, True, 0, 4), (?, 1, False, 9, NULL), "
                     "(?, 2, False, 33, NULL)",
                     {m_a, m_b, m_c});
    }
    void TearDown() override
    {
        if (m_form) {
            m_form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete m_form;
        }
        LinesFixture::TearDown();
    }
    TFormRoutingInfo *open()
    {
        m_form = new TFormRoutingInfo(db());
        m_form->setAttribute(Qt::WA_DeleteOnClose, false);
        activate(m_form);
        return m_form;
    }
    void centre(int position)
    {
        auto *box = find<QComboBox>(m_form, QStringLiteral("ComboBoxCenter"));
        box->setCurrentIndex(position);
        emit box->activated(position);
    }
    QLineEdit *address(int k) { return find<QLineEdit>(m_form, QStringLiteral("EditOrigAddr%1").arg(k)); }
    void type(int k, const QString &keys)
    {
        address(k)->clear();
        address(k)->setFocus();
        typeKeys(keys);
    }
    std::string stored(long long line)
    {
        platform::db::Statement st = db().prepare(
            "SELECT ROUTING_USED, ORIG_ADDR_1, ORIG_ADDR_2, ORIG_ADDR_3 FROM PARMS_BIND_CENT WHERE ID_PROT = ?");
        st.bind(1, line);
        if (!st.step())
            return "none";
        std::string out = st.column(0).toInt() ? "used" : "unused";
        for (int i = 1; i < 4; ++i)
            out += "," + (st.column(i).isNull() ? std::string("-") : st.column(i).toText());
        return out;
    }
    long long m_a = 0, m_b = 0, m_c = 0;
    QPointer<TFormRoutingInfo> m_form;
};

TEST_F(RoutingInfo, EditsOfSeveralCentresAreWrittenTogether)
{
    open();
    auto *box = find<QComboBox>(m_form, QStringLiteral("ComboBoxCenter"));
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(1), QStringLiteral("Cent. B"));
    // A stored 0 is no address.
    EXPECT_EQ(address(1)->text(), QString());
    EXPECT_EQ(address(2)->text(), QStringLiteral("4"));
    type(3, QStringLiteral("25x5"));
    EXPECT_EQ(address(3)->text(), QStringLiteral("255"));
    centre(1);
    EXPECT_FALSE(address(1)->isEnabled());
    find<QCheckBox>(m_form, QStringLiteral("CheckBoxOrigUsed"))->setChecked(true);
    type(1, QStringLiteral("12"));
    centre(0);
    EXPECT_EQ(address(3)->text(), QStringLiteral("255"));
    click(m_form, QStringLiteral("ButtonOk"));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(stored(m_a), "used,-,4,255");
    EXPECT_EQ(stored(m_b), "used,12,-,-");
    EXPECT_EQ(stored(m_c), "unused,-,-,-");
}

TEST_F(RoutingInfo, RefusesAddressesAbove255AndDuplicates)
{
    open();
    type(1, QStringLiteral("256"));
    click(m_form, QStringLiteral("ButtonOk"));
    type(1, QStringLiteral("12"));
    centre(1);
    find<QCheckBox>(m_form, QStringLiteral("CheckBoxOrigUsed"))->setChecked(true);
    type(5, QStringLiteral("12"));
    click(m_form, QStringLiteral("ButtonOk"));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Originator address must be 0 to 255",
                                                    "Duplicated Originator Address"}));
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(stored(m_a), "used,0,4,-");
}

TEST_F(RoutingInfo, ClosingWithChangesAsksFirst)
{
    open();
    type(2, QStringLiteral("7"));
    boxes.setAnswer(Answer::No);
    m_form->close();
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Actual record has been modified but not saved.\nClose the window?");
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(address(2)->text(), QStringLiteral("7"));
    boxes.setAnswer(Answer::Yes);
    m_form->close();
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(stored(m_a), "used,0,4,-");
}

} // namespace
} // namespace linestest

#include "support/Screenshot.h"

#include "plantforge/lines/TFormETHRouting.h"

#include <QPushButton>

namespace linestest {
namespace {

// The two dialogs of the routes on a small screen: every control on screen.
TEST_F(RoutingInfo, DialogsFitASmallScreen)
{
    plantforge::TFormETHRouting routes;
    auto *proxy = new TFormRoutingInfo(db());
    m_form = proxy;
    for (QWidget *w : std::initializer_list<QWidget *>{&routes, proxy}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const support::Shot shot =
            support::grabInScreen(w, w->objectName() + QStringLiteral("-1024x600"));
        ASSERT_FALSE(shot.path.isEmpty());
        for (QPushButton *b : w->findChildren<QPushButton *>())
            EXPECT_TRUE(shot.visible.contains(QRect(b->mapTo(w, QPoint()), b->size())))
                << b->objectName().toStdString();
    }
}

} // namespace
} // namespace linestest
