#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/SetPointCriteria.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr const char *kVoltItems[] = {"+/-1", "+/-2.5", "+/-3.75", "+/-5", "+/-7.5", "+/-10"};
constexpr const char *kCurrItems[] = {"+/-1", "+/-2.5", "+/-3.75", "+/-5", "+/-6",
                                      "+/-7.5", "+/-10", "+/-20", "4..20"};
constexpr int kVoltCodes = 6;
constexpr int kOutputMask = 0x8000;

QGroupBox *radioGroup(QWidget *parent, const char *name, const char *title,
                      std::span<const char *const> items, QButtonGroup *&group)
{
    auto *box = makeNamed<QGroupBox>(parent, QLatin1String(name));
    box->setTitle(QLatin1String(title));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(0);
    group = new QButtonGroup(box);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *b = makeNamed<QRadioButton>(box, QLatin1String(name) + QString::number(i),
                                          QLatin1String(items[i]));
        group->addButton(b, int(i));
        grid->addWidget(b, int(i) / 3, int(i) % 3);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

Tfrm_ana_setpnt::Tfrm_ana_setpnt(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_tcbase(db, mdiParent)
{
    setObjectName(QStringLiteral("frm_ana_setpnt"));
    setWindowTitle(QStringLiteral("Analog Setpoint - Setpoint Command"));
    // Two columns beside the centres, the scaling choice under the first.
    auto *grid = new QGridLayout(OwnArea());
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    grid->addLayout(column, 0, 0);
    m_rangeBox = makeNamed<QGroupBox>(OwnArea(), "GroupBoxRange");
    m_rangeBox->setTitle(QStringLiteral("Range"));
    auto *range = new QGridLayout(m_rangeBox);
    range->setContentsMargins(4, 2, 4, 2);
    RBRangeV = makeNamed<QRadioButton>(m_rangeBox, "RBRangeV", QStringLiteral("Voltage (V)"));
    RBRangeC = makeNamed<QRadioButton>(m_rangeBox, "RBRangeC", QStringLiteral("Currente (mA)"));
    range->addWidget(RBRangeV, 0, 0);
    range->addWidget(RBRangeC, 0, 1);
    RGVolt = radioGroup(m_rangeBox, "RGVolt", "Voltage (V)", kVoltItems, m_volt);
    RGCurr = radioGroup(m_rangeBox, "RGCurr", "Currente (mA)", kCurrItems, m_curr);
    range->addWidget(RGVolt, 1, 0, 1, 2);
    range->addWidget(RGCurr, 2, 0, 1, 2);
    RGVolt->hide();
    RGCurr->hide();
    column->addWidget(m_rangeBox);
    m_criteria = new SetPointCriteria(OwnArea(), [this] { ChangedByUser(); });
    grid->addWidget(m_criteria->Box(), 0, 1, 2, 1, Qt::AlignTop);
    MoveToLayout(ClientArea(), RadioGroupScaled, column);
    MoveToLayout(ClientArea(), GroupBoxConv, column);
    column->addStretch(1);
    for (QRadioButton *b : {RBRangeV, RBRangeC})
        connect(b, &QRadioButton::clicked, this, [this] {
            showRange();
            ChangedByUser();
        });
    for (QButtonGroup *g : {m_volt, m_curr})
        connect(g, &QButtonGroup::buttonClicked, this, &Tfrm_ana_setpnt::ChangedByUser);

    IecAddrEdit->SetPointKind(16);
    BindCommonTable();
    const QString main = PointTable();
    const QString detail = QStringLiteral("SETPOINTANALOGICO");
    AddDetailsTable(detail, main, QStringLiteral("INDICESPC"), QStringLiteral("ID"));
    using Form = Tfrm_ana_setpnt;
    static constexpr Binding kSource[] = {
        {nullptr, u"", withDefault(fixed("TipoPunto", "1"), "1")}};
    // The criterion comes before the columns it normalises (the record editor writes
    // columns in this order). Multi is written rather than left to the column, which has no
    // default: a NULL would hide the set point from this editor and from the download alike.
    static constexpr Binding kDetail[] = {
        {nullptr, u"", occupation("Id_Occupazione")},
        {nullptr, u"",
         withDefault(member<&Form::GetCriterion, &Form::SetCriterion>("SPA_CriterioConvalida"),
                     "2")},
        {nullptr, u"",
         withDefault(member<&Form::GetValidData, &Form::SetValidData>("SPA_CriterioDatoValido"),
                     "0")},
        {"EditPulseDur", u"", withDefault(plantforge::range("SPA_DurMinImpulsoDato"), "100")},
        {"CheckBoxLineTmo", u"", check("SPA_UsaTimeout")},
        {"EditLineTmo", u"", withDefault(plantforge::range("SPA_TimeoutAggLinea"), "10")},
        {"EditMaxVar", u"", withDefault(plantforge::range("SPA_VarMaxAcc"), "100")},
        {nullptr, u"", withDefault(member<&Form::GetRange, &Form::SetRange>("Range"), "0")},
        {nullptr, u"", withDefault(fixed("Multi", "0"), "0")},
    };
    BindControls(main, kSource);
    BindControls(main, ConversionRows());
    BindControls(detail, kDetail);
    EnableOwnControls(false);
}

QString Tfrm_ana_setpnt::GetValidData()
{
    return m_criteria->ValidDataText();
}

void Tfrm_ana_setpnt::SetValidData(const QString &text)
{
    m_criteria->SetValidDataText(text);
}

void Tfrm_ana_setpnt::showRange()
{
    RGVolt->setVisible(RBRangeV->isChecked());
    RGCurr->setVisible(RBRangeC->isChecked());
}

QString Tfrm_ana_setpnt::GetRange()
{
    if (RBRangeC->isChecked())
        return QString::number(std::max(0, m_curr->checkedId()) + kVoltCodes);
    return QString::number(std::max(0, m_volt->checkedId()));
}

void Tfrm_ana_setpnt::SetRange(const QString &text)
{
    const int code = std::clamp(text.toInt(), 0, 14);
    const bool volt = code < kVoltCodes;
    m_volt->button(volt ? code : 0)->setChecked(true);
    m_curr->button(volt ? 0 : code - kVoltCodes)->setChecked(true);
    (volt ? RBRangeV : RBRangeC)->setChecked(true);
    showRange();
}

QString Tfrm_ana_setpnt::GetCriterion()
{
    m_criteria->NormaliseUnused();
    return m_criteria->CriterionText();
}

void Tfrm_ana_setpnt::SetCriterion(const QString &text)
{
    m_criteria->SetCriterionText(text);
}

bool Tfrm_ana_setpnt::ValidatePoint()
{
    // A multiple set point books its outputs as one mask row, which the position list does
    // not read as positions: an output it drives is used all the same. This set point's own
    // row is a plain position, never a mask.
    platform::db::Statement st = Database().prepare(
        "SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = ? AND POSIZIONE >= ?");
    st.bindAll({platform::db::Value(GetSelectedBoardId()), platform::db::Value(kOutputMask)});
    while (st.step()) {
        const long long mask = st.column(0).toInt();
        if ((mask & kOutputMask) && Position() >= 0 && Position() < 8 &&
            (mask & (1LL << Position()))) {
            ShowErrorMessage(6, this);
            return false;
        }
    }
    return true;
}

QString Tfrm_ana_setpnt::SelectSqlWhere(const QString &multi)
{
    return QLatin1String(kSetPointColumns) + QStringLiteral(
        "B.SPA_CriterioConvalida, B.SPA_CriterioDatoValido, B.SPA_DurMinImpulsoDato, "
        "B.SPA_UsaTimeout, B.SPA_TimeoutAggLinea, B.SPA_VarMaxAcc, B.Range, B.Id_Occupazione, B.Multi "
        "FROM SETPOINTCOMMAND AS A, SETPOINTANALOGICO AS B "
        "WHERE B.INDICESPC = A.ID AND ") + multi;
}

QString Tfrm_ana_setpnt::GetSelectSql() const
{
    // A row without MULTI is a plain set point: the search lists it, so this editor holds it
    // (its save writes MULTI 0).
    return SelectSqlWhere(QStringLiteral("(B.MULTI = False OR B.MULTI IS NULL)"));
}

QString Tfrm_ana_setpnt::GetMaxIecAddrSql() const
{
    return SetPointMaxIecAddrSql();
}

void Tfrm_ana_setpnt::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    // One set point goes whole or not at all.
    platform::db::Transaction transaction(Database());
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE IN "
                           "(SELECT ID_OCCUPAZIONE FROM SETPOINTANALOGICO WHERE INDICESPC = ?)"),
            {key});
    ExecSql(QStringLiteral("DELETE FROM SETPOINTANALOGICO WHERE INDICESPC = ?"), {key});
    DeleteSetPointCommand(key);
    transaction.commit();
}

void Tfrm_ana_setpnt::EnableOwnControls(bool on)
{
    m_rangeBox->setEnabled(on);
    m_criteria->Enable(on);
    EnableScalingAndModality(on);
}

} // namespace plantforge
