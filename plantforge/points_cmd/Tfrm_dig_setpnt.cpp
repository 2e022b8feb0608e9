#include "plantforge/points_cmd/Tfrm_dig_setpnt.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/SetPointCriteria.h"
#include "plantforge/framework/SpinControl.h"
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

Tfrm_dig_setpnt::Tfrm_dig_setpnt(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_tcbase(db, mdiParent)
{
    setObjectName(QStringLiteral("frm_dig_setpnt"));
    setWindowTitle(QStringLiteral("Digital Setpoint - Setpoint Command"));
    const auto changed = [this] { ChangedByUser(); };

    // Two columns beside the centres, the scaling choice under the first.
    auto *grid = new QGridLayout(OwnArea());
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    grid->addLayout(column, 0, 0);
    m_word = makeNamed<QGroupBox>(OwnArea(), "GroupBoxWord");
    auto *word = new QGridLayout(m_word);
    word->setContentsMargins(4, 2, 4, 2);
    RBBcd = makeNamed<QRadioButton>(m_word, "RBBcd", QStringLiteral("BCD"));
    RBBin = makeNamed<QRadioButton>(m_word, "RBBin", QStringLiteral("BINARY"));
    auto *kind = new QButtonGroup(m_word);
    kind->addButton(RBBcd);
    kind->addButton(RBBin);
    word->addWidget(RBBcd, 0, 0);
    word->addWidget(RBBin, 0, 1);
    LabelNBits = makeNamed<QLabel>(m_word, "LabelNBits", QStringLiteral("BCD Digits"));
    word->addWidget(LabelNBits, 1, 0);
    const SpinControl d = MakeSpinControl(m_word, word, 1, 1, "EditNumBitsBcd", "BtnUpNumBitsBcd",
                                          "BtnDwNumBitsBcd");
    LabelNBitsBin = makeNamed<QLabel>(m_word, "LabelNBitsBin", QStringLiteral("Binary Bits"));
    word->addWidget(LabelNBitsBin, 2, 0);
    const SpinControl b = MakeSpinControl(m_word, word, 2, 1, "EditNumBitsBin", "BtnUpNumBitsBin",
                                          "BtnDwNumBitsBin");
    word->addWidget(makeNamed<QLabel>(m_word, "LabelState", QStringLiteral("Output State")), 3, 0);
    RadioButtonOpen = makeNamed<QRadioButton>(m_word, "RadioButtonOpen", QStringLiteral("Open"));
    RadioButtonClose = makeNamed<QRadioButton>(m_word, "RadioButtonClose", QStringLiteral("Closed"));
    auto *state = new QButtonGroup(m_word);
    state->addButton(RadioButtonOpen);
    state->addButton(RadioButtonClose);
    word->addWidget(RadioButtonOpen, 4, 0);
    word->addWidget(RadioButtonClose, 4, 1);
    column->addWidget(m_word);
    m_criteria = new SetPointCriteria(OwnArea(), changed);
    grid->addWidget(m_criteria->Box(), 0, 1, 2, 1, Qt::AlignTop);
    MoveToLayout(ClientArea(), RadioGroupScaled, column);
    MoveToLayout(ClientArea(), GroupBoxConv, column);
    column->addStretch(1);

    NarrowSpin(d);
    NarrowSpin(b);
    m_digits = new TGestRange(d.edit, d.up, d.down, 1, 4, 1, 1);
    m_bits = new TGestRange(b.edit, b.up, b.down, 8, 16, 1, 1);
    RBBcd->setChecked(true);
    RadioButtonClose->setChecked(true);
    for (QRadioButton *r : {RBBcd, RBBin})
        connect(r, &QRadioButton::toggled, this, [this] {
            showWordKind();
            ChangedByUser();
        });
    for (QRadioButton *r : {RadioButtonOpen, RadioButtonClose})
        connect(r, &QRadioButton::clicked, this, &Tfrm_dig_setpnt::ChangedByUser);
    for (QLineEdit *e : {d.edit, b.edit})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_dig_setpnt::ChangedByUser);
    showWordKind();

    IecAddrEdit->SetPointKind(16);
    BindCommonTable();
    const QString main = PointTable();
    const QString detail = QStringLiteral("SETPOINTDIGITALE");
    AddDetailsTable(detail, main, QStringLiteral("INDICESPC"), QStringLiteral("ID"));
    using Form = Tfrm_dig_setpnt;
    static constexpr Binding kDetail[] = {
        {"EditNumBitsBcd", u"", withDefault(range("NumCifreBCD"), "1")},
        {"EditNumBitsBin", u"", withDefault(range("NumBitBINARIO"), "8")},
        {nullptr, u"",
         withDefault(member<&Form::GetWordKind, &Form::SetWordKind>("SPD_Tipo"), "0")},
        {nullptr, u"", occupation("Id_OccupazioneC1")},
        {nullptr, u"",
         withDefault(member<&Form::GetOutputState, &Form::SetOutputState>("SPD_StatoUscite"), "1")},
        {nullptr, u"",
         withDefault(member<&Form::GetCriterion, &Form::SetCriterion>("SPD_CriterioConvalida"),
                     "2")},
        {nullptr, u"",
         withDefault(member<&Form::GetValidData, &Form::SetValidData>("SPD_CriterioDatoValido"),
                     "0")},
        {"EditPulseDur", u"", withDefault(range("SPD_DurMinImpulsoDato"), "100")},
        {"CheckBoxLineTmo", u"", check("SPD_UsaTimeout")},
        {"EditLineTmo", u"", withDefault(range("SPD_TimeoutAggLinea"), "10")},
        {"EditMaxVar", u"", withDefault(range("SPD_VarMaxAcc"), "100")},
    };
    static constexpr Binding kSource[] = {
        {nullptr, u"", withDefault(fixed("TipoPunto", "1"), "1")}};
    BindControls(detail, kDetail);
    BindControls(main, kSource);
    BindControls(main, ConversionRows());
    EnableOwnControls(false);
}

QString Tfrm_dig_setpnt::GetCriterion()
{
    return m_criteria->CriterionText();
}

void Tfrm_dig_setpnt::SetCriterion(const QString &text)
{
    m_criteria->SetCriterionText(text);
}

QString Tfrm_dig_setpnt::GetValidData()
{
    return m_criteria->ValidDataText();
}

void Tfrm_dig_setpnt::SetValidData(const QString &text)
{
    m_criteria->SetValidDataText(text);
}

void Tfrm_dig_setpnt::showWordKind()
{
    const bool bcd = RBBcd->isChecked();
    LabelNBits->setVisible(bcd);
    m_digits->SetVisible(bcd);
    LabelNBitsBin->setVisible(!bcd);
    m_bits->SetVisible(!bcd);
}

QString Tfrm_dig_setpnt::GetWordKind()
{
    return RBBin->isChecked() ? QStringLiteral("2") : QStringLiteral("0");
}

void Tfrm_dig_setpnt::SetWordKind(const QString &text)
{
    (text.trimmed() == QLatin1String("2") ? RBBin : RBBcd)->setChecked(true);
    showWordKind();
}

QString Tfrm_dig_setpnt::GetOutputState()
{
    return RadioButtonClose->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Tfrm_dig_setpnt::SetOutputState(const QString &text)
{
    const QString t = text.trimmed();
    const bool open = t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("False");
    (open ? RadioButtonOpen : RadioButtonClose)->setChecked(true);
}

int Tfrm_dig_setpnt::GetPositionCount() const
{
    // The data outputs and the strobe after them.
    if (RBBin->isChecked())
        return m_bits->GetValue(false) + 1;
    return 4 * m_digits->GetValue(false) + 1;
}

QString Tfrm_dig_setpnt::GetSelectSql() const
{
    return QLatin1String(kSetPointColumns) + QStringLiteral(
        "B.SPD_Tipo, B.NumCifreBCD, B.NumBitBINARIO, B.SPD_StatoUscite, B.SPD_CriterioConvalida, "
        "B.SPD_CriterioDatoValido, B.SPD_DurMinImpulsoDato, B.SPD_UsaTimeout, "
        "B.SPD_TimeoutAggLinea, B.SPD_VarMaxAcc, B.Id_OccupazioneC1 "
        "FROM SETPOINTCOMMAND AS A, SETPOINTDIGITALE AS B WHERE B.INDICESPC = A.ID");
}

QString Tfrm_dig_setpnt::GetMaxIecAddrSql() const
{
    return SetPointMaxIecAddrSql();
}

void Tfrm_dig_setpnt::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    // One set point goes whole or not at all.
    platform::db::Transaction transaction(Database());
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICESPD = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM SETPOINTDIGITALE WHERE INDICESPC = ?"), {key});
    DeleteSetPointCommand(key);
    transaction.commit();
}

void Tfrm_dig_setpnt::EnableOwnControls(bool on)
{
    m_word->setEnabled(on);
    m_criteria->Enable(on);
    EnableScalingAndModality(on);
}

} // namespace plantforge
