// The SRR logic editor: nine input points in the order they are checked, and two timers.
#include "plantforge/automation/TFormLogicheSrr.h"

#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <set>

namespace plantforge {

namespace {

struct Input
{
    const char *column;
    const char *caption;
};
// In the order of the edits, EditObjNumber1 first.
constexpr Input kInputRows[TFormLogicheSrr::kInputs] = {
    {"DS1_SC_4_OBJ", "DS1_SC 4"},
    {"DS1_SC_8_OBJ", "DS1_SC 8"},
    {"DS1_SC_12_OBJ", "DS1_SC 12"},
    {"DS2_SC_4_OBJ", "DS2_SC 4"},
    {"DS2_SC_8_OBJ", "DS2_SC 8"},
    {"DS2_SC_12_OBJ", "DS2_SC 12"},
    {"DISC_POLI_OBJ", "Intervento discordanza poli"},
    {"CMD_ALTRE_PROT_OBJ", "Comando apertura da altre protezioni"},
    {"BLK_TELESCATTO_OBJ", "Blocco telescatto"},
};

constexpr Binding kLogicRows[] = {
    {"EditObjNumber1", u"", text("DS1_SC_4_OBJ")},
    {"EditObjNumber2", u"", text("DS1_SC_8_OBJ")},
    {"EditObjNumber3", u"", text("DS1_SC_12_OBJ")},
    {"EditObjNumber4", u"", text("DS2_SC_4_OBJ")},
    {"EditObjNumber5", u"", text("DS2_SC_8_OBJ")},
    {"EditObjNumber6", u"", text("DS2_SC_12_OBJ")},
    {"EditObjNumber7", u"", text("DISC_POLI_OBJ")},
    {"EditObjNumber8", u"", text("CMD_ALTRE_PROT_OBJ")},
    {"EditObjNumber9", u"", text("BLK_TELESCATTO_OBJ")},
    {"ETmrScattoFase", u"", withDefault(range("TMR_RICADUTA"), "1500")},
    {"EditMaintRRA", u"", withDefault(range("TMR_MAINT"), "10")},
};

} // namespace

TFormLogicheSrr::TFormLogicheSrr(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseLogicheVolq(db, mdiParent, QStringLiteral("FormLogicheSrr"),
                           QStringLiteral("SRR Logics"))
{
    QWidget *area = LogicArea();
    auto *grid = new QGridLayout(area);
    auto *headIndex =
        makeNamed<QLabel>(area, "LabelHeadAutomIdx", QStringLiteral("Automation Index"));
    auto *headDescr = makeNamed<QLabel>(area, "LabelHeadDescr", QStringLiteral("Description"));
    grid->addWidget(headIndex, 0, 1);
    grid->addWidget(headDescr, 0, 2);
    m_enabled = {headIndex, headDescr};
    for (int i = 0; i < kInputs; ++i) {
        const QString n = QString::number(i + 1);
        auto *label = makeNamed<QLabel>(area, QStringLiteral("LabelObj") + n,
                                        QLatin1String(kInputRows[i].caption));
        m_inputs[i] = makeNamed<QLineEdit>(area, QStringLiteral("EditObjNumber") + n);
        auto *descr = makeNamed<QLineEdit>(area, QStringLiteral("EditDescr") + n);
        WatchIndexEdit(m_inputs[i], descr);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_inputs[i], i + 1, 1);
        grid->addWidget(descr, i + 1, 2);
        m_enabled.push_back(label);
        m_enabled.push_back(m_inputs[i]);
    }
    const auto timer = [this, area, grid](int row, const char *label, const char *caption,
                                          const char *edit, const char *upName,
                                          const char *downName, int low, int high, int step) {
        auto *l = makeNamed<QLabel>(area, QLatin1String(label), QLatin1String(caption));
        auto *e = makeNamed<QLineEdit>(area, QLatin1String(edit));
        auto *up = makeSpinButton(area, QLatin1String(upName), QStringLiteral("+"));
        auto *down = makeSpinButton(area, QLatin1String(downName), QStringLiteral("-"));
        new TGestRange(e, up, down, low, high, step, 1);
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(up, row, 2, Qt::AlignLeft);
        grid->addWidget(down, row, 2, Qt::AlignRight);
        m_enabled.insert(m_enabled.end(), {l, e, up, down});
    };
    timer(kInputs + 1, "LabelTmrScattoFase", "Timer Chiusura RRA (msec)", "ETmrScattoFase",
          "UpTmrScattoFase", "DwnTmrScattoFase", 100, 3000, 100);
    timer(kInputs + 2, "LabelMaintRRA", "Timer Mantenimento SRR (sec)", "EditMaintRRA",
          "ButtonUpMaintRRA", "ButtonDwMaintRRA", 1, 10, 1);
    grid->setRowStretch(kInputs + 3, 1);

    CentrePanel->IecAddrEdit()->SetPointKind(1);
    FormCreate();
    BindControls(LogicTableName(), kLogicRows);
    for (QWidget *w : m_enabled)
        w->setEnabled(false);
}

void TFormLogicheSrr::EnableLogicControls(bool enable)
{
    for (QWidget *w : m_enabled)
        w->setEnabled(enable);
}

bool TFormLogicheSrr::Validate()
{
    std::set<long long> met;
    for (QLineEdit *e : m_inputs) {
        if (e->text().isEmpty())
            return Refuse(e, 1109);
        const std::optional<long long> index = WholeNumber::parse(e->text());
        if (!index || !Inputs().contains(*index))
            return Refuse(e, 1110);
        if (!met.insert(*index).second)
            return Refuse(e, 1111);
    }
    return TFormBaseLogicheVolq::Validate();
}

} // namespace plantforge
