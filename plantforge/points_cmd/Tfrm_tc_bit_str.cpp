#include "plantforge/points_cmd/Tfrm_tc_bit_str.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/SetPointCriteria.h"
#include "plantforge/framework/SpinControl.h"
#include "plantforge/framework/CentreRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

QString wttText(bool timeTagged)
{
    return timeTagged ? QStringLiteral("True") : QStringLiteral("False");
}

bool isSet(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           t == QLatin1String("-1");
}

} // namespace

Tfrm_tc_bit_str::Tfrm_tc_bit_str(platform::db::Connection &db, QWidget *mdiParent,
                                 bool timeTagged)
    : Tfrm_tcbase(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("frm_tc_bit_str_wtt")
                             : QStringLiteral("frm_tc_bit_str"));
    setWindowTitle(timeTagged ? QStringLiteral("Output Signal - 32 Bit Bitstring WTT")
                              : QStringLiteral("Output Signal - 32 Bit Bitstring"));

    auto *column = new QVBoxLayout(OwnArea());
    column->setContentsMargins(0, 0, 0, 0);
    m_own = makeNamed<QGroupBox>(OwnArea(), "GroupBoxBits");
    auto *grid = new QGridLayout(m_own);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(makeNamed<QLabel>(m_own, "LabelNBits", QStringLiteral("Number of Bits")), 0, 0);
    const SpinControl bits =
        MakeSpinControl(m_own, grid, 0, 1, "EditNumBits", "BtnUpNumBits", "BtnDwNumBits");
    grid->addWidget(makeNamed<QLabel>(m_own, "LabelState", QStringLiteral("Output State")), 1, 0);
    RadioButtonOpen = makeNamed<QRadioButton>(m_own, "RadioButtonOpen", QStringLiteral("Open"));
    RadioButtonClose = makeNamed<QRadioButton>(m_own, "RadioButtonClose", QStringLiteral("Closed"));
    auto *state = new QButtonGroup(m_own);
    state->addButton(RadioButtonOpen);
    state->addButton(RadioButtonClose);
    grid->addWidget(RadioButtonOpen, 2, 0);
    grid->addWidget(RadioButtonClose, 2, 1);
    CheckBoxDataVal = makeNamed<QCheckBox>(m_own, "CheckBoxDataVal",
                                           QStringLiteral("Use of data validation criterion"));
    grid->addWidget(CheckBoxDataVal, 3, 0, 1, 3);
    column->addWidget(m_own);

    GroupBoxDataVal = makeNamed<QGroupBox>(OwnArea(), "GroupBoxDataVal");
    GroupBoxDataVal->setTitle(QStringLiteral("Validation criterion format"));
    auto *val = new QGridLayout(GroupBoxDataVal);
    val->setContentsMargins(4, 2, 4, 2);
    RadioButtonState =
        makeNamed<QRadioButton>(GroupBoxDataVal, "RadioButtonState", QStringLiteral("State"));
    RadioButtonPulse =
        makeNamed<QRadioButton>(GroupBoxDataVal, "RadioButtonPulse", QStringLiteral("Pulse"));
    val->addWidget(RadioButtonState, 0, 0);
    val->addWidget(RadioButtonPulse, 0, 1);
    PanelPulseDur = makeNamed<QWidget>(GroupBoxDataVal, "PanelPulseDur");
    auto *pulse = new QGridLayout(PanelPulseDur);
    pulse->setContentsMargins(0, 0, 0, 0);
    pulse->addWidget(makeNamed<QLabel>(PanelPulseDur, "LabelPulseDur",
                                       QStringLiteral("Pulse Duration (ms)")),
                     0, 0);
    const SpinControl p = MakeSpinControl(PanelPulseDur, pulse, 0, 1, "EditPulseDur",
                                          "BtnUpPulseDur", "BtnDwPulseDur");
    val->addWidget(PanelPulseDur, 1, 0, 1, 2);
    column->addWidget(GroupBoxDataVal);
    column->addStretch(1);

    NarrowSpin(bits);
    NarrowSpin(p);
    m_bits = new TGestRange(bits.edit, bits.up, bits.down, 1, 32, 1, 1);
    m_pulse = new TGestRange(p.edit, p.up, p.down, 50, 300, 50, 1);
    RadioButtonClose->setChecked(true);
    RadioButtonState->setChecked(true);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             RadioButtonOpen, RadioButtonClose, CheckBoxDataVal, RadioButtonState, RadioButtonPulse})
        connect(b, &QAbstractButton::toggled, this, [this] {
            showApplying();
            ChangedByUser();
        });
    for (QLineEdit *e : {bits.edit, p.edit})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_tc_bit_str::ChangedByUser);
    showApplying();

    IecAddrEdit->SetPointKind(timeTagged ? 28 : 17);
    BindCommonTable();
    const QString main = PointTable();
    const QString detail = QStringLiteral("SEGNALIUSCITA");
    AddDetailsTable(detail, main, QStringLiteral("INDICEBITOUT"), QStringLiteral("ID"));
    using Form = Tfrm_tc_bit_str;
    static constexpr Binding kDetail[] = {
        {"EditNumBits", u"", withDefault(range("SU_NumBit"), "1")},
        {nullptr, u"",
         withDefault(
             member<&Form::GetDataValidation, &Form::SetDataValidation>("SU_UsaCriterioDatoValido"),
             "0")},
        {nullptr, u"", occupation("Id_OccupazioneC1")},
        {nullptr, u"",
         withDefault(member<&Form::GetOutputState, &Form::SetOutputState>("SU_StatoUscite"), "1")},
        {"EditPulseDur", u"", withDefault(range("SU_DurMinImpulsoDato"), "50")},
        {nullptr, u"",
         withDefault(member<&Form::GetValidData, &Form::SetValidData>("SU_CriterioDatoValido"),
                     "0")},
    };
    const Binding mainRows[] = {
        {nullptr, u"", withDefault(fixed("TipoPunto", "0"), "1")},
        {nullptr, u"",
         withDefault(member<&Form::GetModality, &Form::SetModality>("Modalita"), "0")},
        {nullptr, u"", withDefault(fixed("WTT", m_timeTagged ? "1" : "0"), "False")},
    };
    BindControls(detail, kDetail);
    BindControls(main, mainRows);
    EnableOwnControls(false);
}

void Tfrm_tc_bit_str::showApplying()
{
    GroupBoxDataVal->setVisible(CheckBoxDataVal->isChecked());
    PanelPulseDur->setVisible(RadioButtonPulse->isChecked());
}

QString Tfrm_tc_bit_str::GetDataValidation()
{
    return CheckBoxDataVal->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tfrm_tc_bit_str::SetDataValidation(const QString &text)
{
    CheckBoxDataVal->setChecked(isSet(text));
    showApplying();
}

QString Tfrm_tc_bit_str::GetOutputState()
{
    return RadioButtonClose->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tfrm_tc_bit_str::SetOutputState(const QString &text)
{
    const QString t = text.trimmed();
    const bool open = t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("False");
    (open ? RadioButtonOpen : RadioButtonClose)->setChecked(true);
}

QString Tfrm_tc_bit_str::GetValidData()
{
    return RadioButtonPulse->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tfrm_tc_bit_str::SetValidData(const QString &text)
{
    (isSet(text) ? RadioButtonPulse : RadioButtonState)->setChecked(true);
    showApplying();
}

int Tfrm_tc_bit_str::GetPositionCount() const
{
    return m_bits->GetValue(false) + (CheckBoxDataVal->isChecked() ? 1 : 0);
}

QString Tfrm_tc_bit_str::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICEBITOUT, A.DESCRIZIONE, A.CENTROA, A.CENTROB, A.CENTROC, "
               "A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.ZONA, A.Modalita, A.WTT, "
               "B.SU_NumBit, B.SU_StatoUscite, B.SU_UsaCriterioDatoValido, "
               "B.SU_DurMinImpulsoDato, B.SU_CriterioDatoValido, B.Id_OccupazioneC1 "
               "FROM BITSTRING32BIT_OUTPUT AS A, SEGNALIUSCITA AS B "
               "WHERE B.INDICEBITOUT = A.ID AND A.WTT = ") +
           wttText(m_timeTagged);
}

QString Tfrm_tc_bit_str::GetMaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM BITSTRING32BIT_OUTPUT AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICEBITOUT AND A.WTT = %1 "
                          "AND CENTRO = ")
        .arg(wttText(m_timeTagged));
}

void Tfrm_tc_bit_str::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    // One command goes whole or not at all.
    platform::db::Transaction transaction(Database());
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICESU = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM SEGNALIUSCITA WHERE INDICEBITOUT = ?"), {key});
    const platform::db::Value point = Database().scalar(
        "SELECT INDICEBITOUT FROM BITSTRING32BIT_OUTPUT WHERE ID = ? AND WTT = ?",
        {key, m_timeTagged});
    if (!point.isNull())
        CentreRows::DeletePoint(Database(), point.toInt());
    ExecSql(QStringLiteral("DELETE FROM BITSTRING32BIT_OUTPUT WHERE ID = ? AND WTT = ?"),
            {key, m_timeTagged});
    transaction.commit();
}

void Tfrm_tc_bit_str::EnableOwnControls(bool on)
{
    m_own->setEnabled(on);
    GroupBoxDataVal->setEnabled(on);
    PanelModality->hide();
    LabelModality->setEnabled(on);
    CBModality->setEnabled(on);
}

} // namespace plantforge
