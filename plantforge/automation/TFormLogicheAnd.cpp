// The AND logic editor: the two contributors' panels, bindings and checks.
#include "plantforge/automation/TFormLogicheAnd.h"

#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameEditIp.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/framework/TCentrePanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plantforge {

namespace {

using F = TFormLogicheAnd;
constexpr Binding kLogicRows[] = {
    {"EditObjNumber1", u"", text("AUTOM_IDX_LOC1")},
    {"EditObjNumber2", u"", text("AUTOM_IDX_LOC2")},
    {"EditObjNTestFrame1", u"", text("AUTOM_IDX_TESTFRAME_1")},
    {"EditObjNTestFrame2", u"", text("AUTOM_IDX_TESTFRAME_2")},
    {"EditCARem1", u"", text("CA_REM1", 5)},
    {"EditCARem2", u"", text("CA_REM2", 5)},
    {"EditIOARem1", u"", text("IOA_REM1", 6)},
    {"EditIOARem2", u"", text("IOA_REM2", 6)},
    {"CheckLocRem1", u"", withDefault(yesNo("LOC_REM_1"), "0")},
    {"CheckLocRem2", u"", withDefault(yesNo("LOC_REM_2"), "0")},
    {"EditTmoRem1", u"", withDefault(range("TMO_REM1"), "10")},
    {"EditTmoRem2", u"", withDefault(range("TMO_REM2"), "10")},
    {nullptr, u"", member<&F::GetIpRem1, &F::SetIpRem1>("IP_REM1")},
    {nullptr, u"", member<&F::GetIpRem2, &F::SetIpRem2>("IP_REM2")},
    {nullptr, u"", member<&F::GetIpRem1Eth2, &F::SetIpRem1Eth2>("IP_REM1_ETH2")},
    {nullptr, u"", member<&F::GetIpRem2Eth2, &F::SetIpRem2Eth2>("IP_REM2_ETH2")},
};

} // namespace

TFormLogicheAnd::TFormLogicheAnd(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseLogicheVolq(db, mdiParent, QStringLiteral("FormLogicheAnd"),
                           QStringLiteral("Logiche And"))
{
    auto *column = new QVBoxLayout(LogicArea());
    for (int n = 0; n < 2; ++n)
        buildContributor(n);
    for (int n = 0; n < 2; ++n)
        column->addWidget(LogicArea()->findChild<QGroupBox *>(
            QStringLiteral("GroupBoxContr%1").arg(n + 1)));
    column->addStretch(1);
    CentrePanel->IecAddrEdit()->SetPointKind(1);
    FormCreate();
    BindControls(LogicTableName(), kLogicRows);
    for (Contributor &c : m_contributors)
        for (QWidget *w : c.enabled)
            w->setEnabled(false);
}

void TFormLogicheAnd::buildContributor(int n)
{
    Contributor &c = m_contributors[n];
    const QString k = QString::number(n + 1);
    const auto name = [&k](const char *stem) { return QLatin1String(stem) + k; };
    auto *box = makeNamed<QGroupBox>(LogicArea(), name("GroupBoxContr"));
    box->setTitle(QStringLiteral("Contributor ") + k);
    auto *grid = new QGridLayout(box);
    c.local = makeNamed<QRadioButton>(box, name("RadioBtnLocale"), QStringLiteral("Locale ") + k);
    c.remote =
        makeNamed<QRadioButton>(box, name("RadioBtnRemote"), QStringLiteral("Remote ") + k);
    c.local->setChecked(true);
    c.locRem = makeNamed<QCheckBox>(box, name("CheckLocRem"));
    c.locRem->hide();
    c.locRem->setEnabled(false);
    grid->addWidget(c.local, 0, 0);
    grid->addWidget(c.remote, 0, 1);
    grid->addWidget(c.locRem, 0, 2);

    c.panelLoc = makeNamed<QWidget>(box, name("PanelLoc"));
    auto *loc = new QGridLayout(c.panelLoc);
    auto *heading = makeNamed<QLabel>(c.panelLoc, name("Label1Loc"), QStringLiteral("Locale ") + k);
    auto *labelIdx = makeNamed<QLabel>(c.panelLoc, name("LabelAutomIdx"),
                                       QStringLiteral("Automation Index "));
    c.localIndex = makeNamed<QLineEdit>(c.panelLoc, name("EditObjNumber"));
    auto *labelDescr =
        makeNamed<QLabel>(c.panelLoc, name("LabelDescr"), QStringLiteral("Description"));
    auto *descr = makeNamed<QLineEdit>(c.panelLoc, name("EditDescr"));
    loc->addWidget(heading, 0, 0, 1, 2);
    loc->addWidget(labelIdx, 1, 0);
    loc->addWidget(c.localIndex, 1, 1);
    loc->addWidget(labelDescr, 2, 0);
    loc->addWidget(descr, 2, 1);
    grid->addWidget(c.panelLoc, 1, 0, 1, 3);

    c.panelRem = makeNamed<QWidget>(box, name("PanelRem"));
    auto *rem = new QGridLayout(c.panelRem);
    auto *remHeading =
        makeNamed<QLabel>(c.panelRem, name("LabelRem"), QStringLiteral("Remote ") + k);
    auto *labelIp = makeNamed<QLabel>(c.panelRem, name("LabelIpAddr"), QStringLiteral("Ip Address"));
    c.ip = new TFrameEditIp(name("FrameEditRemIp"), c.panelRem);
    c.ipEth2 = new TFrameEditIp(name("FrameEditRemIp") + QStringLiteral("_ETH2"), c.panelRem);
    auto *labelCa = makeNamed<QLabel>(c.panelRem, name("LabelCA"), QStringLiteral("CA"));
    c.ca = makeNamed<QLineEdit>(c.panelRem, name("EditCARem"));
    auto *labelIoa = makeNamed<QLabel>(c.panelRem, name("LabelIOA"), QStringLiteral("IOA"));
    c.ioa = makeNamed<QLineEdit>(c.panelRem, name("EditIOARem"));
    auto *labelTmo = makeNamed<QLabel>(c.panelRem, name("LabelTmoRem"), QStringLiteral("Tmo (s)"));
    c.timeout = makeNamed<QLineEdit>(c.panelRem, name("EditTmoRem"));
    auto *up = makeSpinButton(c.panelRem, name("BtnUpTmoRem"), QStringLiteral("+"));
    auto *down = makeSpinButton(c.panelRem, name("BtnDwTmoRem"), QStringLiteral("-"));
    auto *labelTf = makeNamed<QLabel>(c.panelRem, name("LabelAITestFrame"),
                                      QStringLiteral("Automation Index "));
    c.remoteIndex = makeNamed<QLineEdit>(c.panelRem, name("EditObjNTestFrame"));
    auto *labelTfDescr = makeNamed<QLabel>(c.panelRem, QLatin1String(n == 0 ? "Label2" : "Label4"),
                                           QStringLiteral("Description"));
    auto *descrTf = makeNamed<QLineEdit>(c.panelRem, name("EditDescrTestFrame"));
    rem->addWidget(remHeading, 0, 0, 1, 4);
    rem->addWidget(labelIp, 1, 0);
    rem->addWidget(c.ip, 1, 1, 1, 3);
    rem->addWidget(c.ipEth2, 2, 1, 1, 3);
    rem->addWidget(labelCa, 3, 0);
    rem->addWidget(c.ca, 3, 1);
    rem->addWidget(labelIoa, 4, 0);
    rem->addWidget(c.ioa, 4, 1);
    rem->addWidget(labelTmo, 5, 0);
    rem->addWidget(c.timeout, 5, 1);
    rem->addWidget(up, 5, 2);
    rem->addWidget(down, 5, 3);
    rem->addWidget(labelTf, 6, 0);
    rem->addWidget(c.remoteIndex, 6, 1);
    rem->addWidget(labelTfDescr, 7, 0);
    rem->addWidget(descrTf, 7, 1, 1, 3);
    grid->addWidget(c.panelRem, 2, 0, 1, 3);
    c.panelRem->hide();

    new TGestRange(c.timeout, up, down, 1, 30, 1, 1);
    WatchIndexEdit(c.localIndex, descr);
    WatchIndexEdit(c.remoteIndex, descrTf);
    for (QLineEdit *e : {c.ca, c.ioa}) {
        acceptDigitsOnly(e);
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    }
    connect(c.timeout, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    // A click marks the record even where nothing changes: a value at its limit, a choice
    // already made.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{up, down, c.local, c.remote})
        connect(b, &QAbstractButton::clicked, this, [this] { ChangedByUser(); });
    for (TFrameEditIp *frame : {c.ip, c.ipEth2})
        connect(frame, &TFrameEditIp::ipChanged, this, [this] { ChangedByUser(); });
    for (QRadioButton *r : {c.local, c.remote})
        connect(r, &QRadioButton::toggled, this, [this] { RadioBtnLocale1Click(); });
    connect(c.locRem, &QCheckBox::toggled, this, [this] { CheckLocRem1Click(); });
    c.enabled = {c.local,       c.remote,      c.ip,       c.ipEth2,     labelIp, c.ca,
                 c.ioa,         labelCa,       labelIoa,   c.timeout,    up,      down,
                 labelTmo,      c.localIndex,  c.remoteIndex, labelIdx,  labelTf, heading,
                 labelDescr,    remHeading,    labelTfDescr};
}

void TFormLogicheAnd::RadioBtnLocale1Click()
{
    ChangedByUser();
    for (Contributor &c : m_contributors) {
        {
            const QSignalBlocker quiet(c.locRem);
            c.locRem->setChecked(c.remote->isChecked());
        }
        c.panelRem->setVisible(c.remote->isChecked());
        c.panelLoc->setVisible(c.local->isChecked());
    }
}

void TFormLogicheAnd::CheckLocRem1Click()
{
    // A stored record sets the hidden boxes; the radio buttons and panels follow them.
    for (Contributor &c : m_contributors) {
        const QSignalBlocker quietLocal(c.local), quietRemote(c.remote);
        c.remote->setChecked(c.locRem->isChecked());
        c.local->setChecked(!c.locRem->isChecked());
        c.panelRem->setVisible(c.remote->isChecked());
        c.panelLoc->setVisible(c.local->isChecked());
    }
}

QString TFormLogicheAnd::ipText(int n, bool eth2) const
{
    const Contributor &c = m_contributors[n];
    return (eth2 ? c.ipEth2 : c.ip)->GetIpText();
}

void TFormLogicheAnd::setIpText(int n, bool eth2, const QString &text)
{
    Contributor &c = m_contributors[n];
    (eth2 ? c.ipEth2 : c.ip)->SetIpText(text);
}

void TFormLogicheAnd::EnableLogicControls(bool enable)
{
    for (Contributor &c : m_contributors)
        for (QWidget *w : c.enabled)
            w->setEnabled(enable);
}

bool TFormLogicheAnd::Validate()
{
    std::optional<long long> first;
    for (int n = 0; n < 2; ++n) {
        const Contributor &c = m_contributors[n];
        QLineEdit *e = c.remote->isChecked() ? c.remoteIndex : c.localIndex;
        if (e->text().isEmpty())
            return Refuse(e, 1109);
        const std::optional<long long> index = WholeNumber::parse(e->text());
        if (!index || !Inputs().contains(*index))
            return Refuse(e, 1110);
        if (n == 1 && first == index)
            return Refuse(e, 1111);
        first = index;
    }
    for (const Contributor &c : m_contributors) {
        if (!c.remote->isChecked())
            continue;
        // One complete address of the two is enough.
        if (c.ip->GetIpText().isEmpty() && c.ipEth2->GetIpText().isEmpty())
            return Refuse(c.ip, 1080);
        if (c.ca->text().isEmpty())
            return Refuse(c.ca, 1113);
        if (c.ioa->text().isEmpty())
            return Refuse(c.ioa, 1113);
    }
    return TFormBaseLogicheVolq::Validate();
}

} // namespace plantforge
