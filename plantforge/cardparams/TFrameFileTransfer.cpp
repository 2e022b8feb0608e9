// One centre's file-transfer intervals: loaded, checked and written as its row.
#include "plantforge/cardparams/TFrameFileTransfer.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kValueMissing = 76;
constexpr int kStartAfterEnd = 77;
constexpr int kTimeoutOrder = 78;
constexpr int kOverlap = 79;
constexpr int kInvalidIndex = 81;
constexpr int kCommonAddressMissing = 1054;
constexpr int kCommonAddressRange = 1060;

// Columns of the row, in the order the frame writes them.
constexpr const char *kColumns[] = {"IecStartTrasparent", "IecEndTrasparent", "RARTrasparent",
                                    "IecStartRCE",        "IecEndRCE",        "RARRCE",
                                    "MaxEvents",          "TmoPostTrigger",   "TmoMaxReg",
                                    "IecStartRCEElkan",   "IecEndRCEElkan",   "RARRCEElkan",
                                    "CATrasparent",       "CA_RCE",           "CA_RCE_Elkan"};

QLineEdit *digits(QWidget *parent, const char *name, int maxLength)
{
    auto *e = makeNamed<QLineEdit>(parent, QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setFixedWidth(80);
    // Only digits and backspace reach the edit.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QLabel *label(QWidget *parent, const char *caption)
{
    return new QLabel(QString::fromLatin1(caption), parent);
}

// Every edit is checked to hold a number before anything is saved.
int number(const QLineEdit *e)
{
    return int(WholeNumber::parse(e->text()).value_or(0));
}

} // namespace

TFrameFileTransfer::TFrameFileTransfer(platform::db::Connection &db, const char *name, int centre,
                                       QWidget *parent)
    : QWidget(parent), m_db(db), m_centre(centre)
{
    setObjectName(QLatin1String(name));
    LabelCenter = makeNamed<QLabel>(this, QStringLiteral("LabelCenter"), QString::number(centre));
    LabelCenter->setVisible(false);

    auto *transparent = makeNamed<QGroupBox>(this, QStringLiteral("GroupBoxTrasparent"));
    transparent->setTitle(QStringLiteral("Transparent File"));
    EditStartTrasparent = digits(transparent, "EditStartTrasparent", 8);
    EditEndTrasparent = digits(transparent, "EditEndTrasparent", 0);
    EditCATrasparent = digits(transparent, "EditCATrasparent", 5);
    CBRarTrasparent = makeNamed<QCheckBox>(transparent, QStringLiteral("CBRarTrasparent"),
                                           QStringLiteral("Remove After Read"));
    CBRarTrasparent->setVisible(false);
    auto *tg = new QGridLayout(transparent);
    tg->setContentsMargins(6, 2, 6, 2);
    tg->addWidget(label(transparent, "Iec Interval Start"), 0, 0);
    tg->addWidget(EditStartTrasparent, 0, 1);
    tg->addWidget(label(transparent, "Iec Interval End"), 1, 0);
    tg->addWidget(EditEndTrasparent, 1, 1);
    tg->addWidget(label(transparent, "Common Address"), 2, 0);
    tg->addWidget(EditCATrasparent, 2, 1);
    tg->addWidget(CBRarTrasparent, 3, 0, 1, 2);

    auto *rce = makeNamed<QGroupBox>(this, QStringLiteral("GroupBoxRCE"));
    rce->setTitle(QStringLiteral("RCE (SOE) File"));
    EditStartRCE = digits(rce, "EditStartRCE", 8);
    EditEndRCE = digits(rce, "EditEndRCE", 8);
    CBRarRCE =
        makeNamed<QCheckBox>(rce, QStringLiteral("CBRarRCE"), QStringLiteral("Remove After Read"));
    EditMaxEvents = digits(rce, "EditMaxEvents", 8);
    EditCA_RCE = digits(rce, "EditCA_RCE", 5);
    auto spin = [&](const char *name, QLineEdit *&edit, TGestRange *&range, int min, int max) {
        edit = digits(rce, name, 3);
        edit->setFixedWidth(50);
        QPushButton *up =
            makeSpinButton(rce, QLatin1String(name) + QStringLiteral("Up"), QStringLiteral("+"));
        QPushButton *down =
            makeSpinButton(rce, QLatin1String(name) + QStringLiteral("Down"), QStringLiteral("-"));
        range = new TGestRange(edit, up, down, min, max, 1, 1);
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(edit);
        row->addWidget(up);
        row->addWidget(down);
        row->addStretch();
        return row;
    };
    QHBoxLayout *maxReg = spin("EditTmoMaxReg", EditTmoMaxReg, m_tmoMaxReg, 2, 600);
    QHBoxLayout *postTrigger =
        spin("EditTmoPostTrigger", EditTmoPostTrigger, m_tmoPostTrigger, 1, 200);
    auto *rg = new QGridLayout(rce);
    rg->setContentsMargins(6, 2, 6, 2);
    rg->addWidget(label(rce, "Iec Interval Start"), 0, 0);
    rg->addWidget(EditStartRCE, 0, 1);
    rg->addWidget(label(rce, "Iec Interval End"), 1, 0);
    rg->addWidget(EditEndRCE, 1, 1);
    rg->addWidget(label(rce, "Common Address"), 2, 0);
    rg->addWidget(EditCA_RCE, 2, 1);
    rg->addWidget(CBRarRCE, 3, 0, 1, 2);
    rg->addWidget(label(rce, "Tmo Max Reg. (s)"), 0, 2);
    rg->addLayout(maxReg, 0, 3);
    rg->addWidget(label(rce, "Tmo Post Trigger (s)"), 1, 2);
    rg->addLayout(postTrigger, 1, 3);
    rg->addWidget(label(rce, "Max Events"), 2, 2);
    rg->addWidget(EditMaxEvents, 2, 3);

    // Kept, loaded, checked and written, but not shown.
    auto *elkan = makeNamed<QGroupBox>(this, QStringLiteral("GroupBoxRCEElkan"));
    elkan->setTitle(QStringLiteral("RCE (SOE) File From Elkan"));
    EditStartRCEElkan = digits(elkan, "EditStartRCEElkan", 8);
    EditEndRCEElkan = digits(elkan, "EditEndRCEElkan", 8);
    CBRarRCEElkan = makeNamed<QCheckBox>(elkan, QStringLiteral("CBRarRCEElkan"),
                                         QStringLiteral("Remove After Read"));
    EditCA_RCE_Elkan = digits(elkan, "EditCA_RCE_Elkan", 5);
    auto *eg = new QGridLayout(elkan);
    eg->addWidget(EditStartRCEElkan, 0, 0);
    eg->addWidget(EditEndRCEElkan, 0, 1);
    eg->addWidget(CBRarRCEElkan, 0, 2);
    eg->addWidget(EditCA_RCE_Elkan, 0, 3);
    elkan->setVisible(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(transparent);
    layout->addWidget(rce);
    layout->addWidget(elkan);
    layout->addStretch();
}

void TFrameFileTransfer::Load()
{
    m_centre = LabelCenter->text().toInt();
    auto st = m_db.prepare(
        "SELECT IecStartTrasparent, IecEndTrasparent, RARTrasparent, IecStartRCE, IecEndRCE, "
        "RARRCE, MaxEvents, TmoPostTrigger, TmoMaxReg, IecStartRCEElkan, IecEndRCEElkan, "
        "RARRCEElkan, CATrasparent, CA_RCE, CA_RCE_Elkan FROM FileTransfer_Parms WHERE CENTER = ?");
    st.bindAll({m_centre});
    RowExists = st.step();
    auto text = [&](int i, const char *absent) {
        return RowExists ? QString::number(st.column(i).toInt()) : QString::fromLatin1(absent);
    };
    auto flag = [&](int i, bool absent) { return RowExists ? st.column(i).toBool() : absent; };
    EditStartTrasparent->setText(text(0, "0"));
    EditEndTrasparent->setText(text(1, "0"));
    CBRarTrasparent->setChecked(flag(2, false));
    EditStartRCE->setText(text(3, "0"));
    EditEndRCE->setText(text(4, "0"));
    CBRarRCE->setChecked(flag(5, true));
    EditMaxEvents->setText(text(6, "10"));
    m_tmoPostTrigger->SetValue(RowExists ? static_cast<int>(st.column(7).toInt()) : 3);
    m_tmoMaxReg->SetValue(RowExists ? static_cast<int>(st.column(8).toInt()) : 5);
    EditStartRCEElkan->setText(text(9, "0"));
    EditEndRCEElkan->setText(text(10, "0"));
    CBRarRCEElkan->setChecked(flag(11, false));
    EditCATrasparent->setText(text(12, "0"));
    EditCA_RCE->setText(text(13, "0"));
    EditCA_RCE_Elkan->setText(text(14, "0"));
}

void TFrameFileTransfer::Save()
{
    std::vector<platform::db::Value> values{
        number(EditStartTrasparent),  number(EditEndTrasparent),
        CBRarTrasparent->isChecked(), number(EditStartRCE),
        number(EditEndRCE),           CBRarRCE->isChecked(),
        number(EditMaxEvents),        m_tmoPostTrigger->GetValue(false),
        m_tmoMaxReg->GetValue(false), number(EditStartRCEElkan),
        number(EditEndRCEElkan),      CBRarRCEElkan->isChecked(),
        number(EditCATrasparent),     number(EditCA_RCE),
        number(EditCA_RCE_Elkan)};
    values.emplace_back(m_centre);
    std::string set, columns, marks;
    for (const char *c : kColumns) {
        set += std::string(set.empty() ? "" : ", ") + c + " = ?";
        columns += std::string(c) + ", ";
        marks += "?, ";
    }
    if (RowExists)
        m_db.execute("UPDATE FileTransfer_Parms SET " + set + " WHERE CENTER = ?", values);
    else
        m_db.execute("INSERT INTO FileTransfer_Parms (" + columns + "CENTER) VALUES (" + marks +
                         "?)",
                     values);
}

TFrameFileTransfer::Interval TFrameFileTransfer::Transparent() const
{
    return {number(EditStartTrasparent), number(EditEndTrasparent)};
}

TFrameFileTransfer::Interval TFrameFileTransfer::Rce() const
{
    return {number(EditStartRCE), number(EditEndRCE)};
}

TFrameFileTransfer::Interval TFrameFileTransfer::RceElkan() const
{
    return {number(EditStartRCEElkan), number(EditEndRCEElkan)};
}

QString TFrameFileTransfer::TransparentCommonAddress() const
{
    return EditCATrasparent->text();
}

QString TFrameFileTransfer::RceCommonAddress() const
{
    return EditCA_RCE->text();
}

bool TFrameFileTransfer::CheckInterval(QLineEdit *start, QLineEdit *end, QLineEdit *common,
                                       QTabWidget *pages, QWidget *page)
{
    auto fail = [&](QLineEdit *focus, int message) {
        pages->setCurrentWidget(page);
        focus->setFocus();
        ShowErrorMessage(message, this);
        return false;
    };
    if (start->text().isEmpty())
        return fail(start, kValueMissing);
    if (end->text().isEmpty())
        return fail(end, kValueMissing);
    // The end edit takes any number of digits: one past the column's range is no index and
    // must not be stored as 0.
    for (QLineEdit *edit : {start, end}) {
        if (!WholeNumber::parse(edit->text())) {
            pages->setCurrentWidget(page);
            edit->setFocus();
            platform::ui::errorBox(this, ProgramFileName(), WholeNumber::notANumber(edit->text()));
            return false;
        }
    }
    const long long s = number(start), e = number(end);
    if (s == 0 && e > 0)
        return fail(start, kInvalidIndex);
    if (s > 0 && e == 0)
        return fail(end, kInvalidIndex);
    if (e < s)
        return fail(start, kStartAfterEnd);
    if (common->text().isEmpty())
        return fail(common, kCommonAddressMissing);
    const long long ca = WholeNumber::parse(common->text()).value_or(-1);
    if (ca < 0 || ca > 65534)
        return fail(common, kCommonAddressRange);
    return true;
}

bool TFrameFileTransfer::Validate(QTabWidget *pages, QWidget *page)
{
    if (!CheckInterval(EditStartTrasparent, EditEndTrasparent, EditCATrasparent, pages, page) ||
        !CheckInterval(EditStartRCE, EditEndRCE, EditCA_RCE, pages, page))
        return false;
    if (m_tmoMaxReg->GetValue(false) < m_tmoPostTrigger->GetValue(false) + 1) {
        pages->setCurrentWidget(page);
        EditTmoPostTrigger->setFocus();
        ShowErrorMessage(kTimeoutOrder, this);
        return false;
    }
    return CheckInterval(EditStartRCEElkan, EditEndRCEElkan, EditCA_RCE_Elkan, pages, page);
}

bool TFrameFileTransfer::CheckOverlap(int a, int b, int c, int d)
{
    const bool used = (a != 0 || b != 0) && (c != 0 || d != 0);
    const bool overlap =
        (a <= c && c <= b) || (a <= d && d <= b) || (c <= a && b <= d) || (a <= c && d <= b);
    if (used && overlap) {
        ShowErrorMessage(kOverlap);
        return false;
    }
    return true;
}

} // namespace plantforge
