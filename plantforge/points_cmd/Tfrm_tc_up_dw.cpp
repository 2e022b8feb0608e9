#include "plantforge/points_cmd/Tfrm_tc_up_dw.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/OwnedSinglePoint.h"
#include "plantforge/points_cmd/SetPointCriteria.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kTicksPerSecond = 20; // the duration counts 50 ms ticks
constexpr int kMillisPerTick = 50;

const OwnedSinglePoint::Names kAlarmNames = {
    "GroupBoxAlarmSP", "LabelSPAl", "Alarm Point Index", "LabelAlarmCent", "CheckBoxSPAl",
    "LabelAlarmSp", "EditStructCommAlarmSP", "EditCommonAlarmSP", "LabelIOA_SP_Alarm",
    "EditStructAddrAlarmSP", "EditAlarmSP", "Label7", "EditAutomIndex_SP_Al", "PanelDsetAlarm",
    true, "RBBuffAlarm", "RBUnBuffAlarm", "LabelDataSetAlarm", "CBDataSetIndxAlarm"};
const OwnedSinglePoint::Names kExecutionNames = {
    "GroupBoxExeSP", "LabelSPEs", "Execution Point Index", "LabelExeCent", "CheckBoxSPEs",
    "LabelExeSp", "EditStructCommExeSP", "EditCommonExeSP", "LabelIOA_SP_Exe",
    "EditStructAddrExeSP", "EditExeSP", "LabelAutomInd_SP", "EditAutomIndex_SP", "PanelDsetExe",
    true, "RBBuffExe", "RBUnBuffExe", "LabelDataSetExe", "CBDataSetIndxExe"};

QLineEdit *spinEdit(QWidget *parent, const char *name)
{
    auto *e = makeNamed<QLineEdit>(parent, QLatin1String(name));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    return e;
}

} // namespace

Tfrm_tc_up_dw::Tfrm_tc_up_dw(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_tcbase(db, mdiParent)
{
    setObjectName(QStringLiteral("frm_tc_up_dw"));
    setWindowTitle(QStringLiteral("Up/Down Setpoint - Setpoint Command"));
    buildDesign();

    IecAddrEdit->SetPointKind(16);
    BindCommonTable();
    const QString main = PointTable();
    const QString detail = QStringLiteral("SETPOINTAUMENTADIMINUISCI");
    AddDetailsTable(detail, main, QStringLiteral("INDICESPC"), QStringLiteral("ID"));
    using Form = Tfrm_tc_up_dw;
    // Written in column order: the alarm point before the execution point.
    static constexpr Binding kDetail[] = {
        {nullptr, u"",
         withDefault(member<&Form::WriteAlarmPoint, &Form::ShowAlarmPoint>("IdSpAlarm"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::WriteExecutionPoint, &Form::ShowExecutionPoint>("IdSpEs"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetDuration, &Form::SetDuration>("DurataMaxSetPoint"), "0")},
    };
    static constexpr Binding kSource[] = {
        {nullptr, u"", withDefault(fixed("TipoPunto", "0"), "1")}};
    BindControls(detail, PairedOccupationRows(2));
    BindControls(main, kSource);
    BindControls(detail, kDetail);
    BindControls(main, ConversionRows());
    EnableOwnControls(false);
}

void Tfrm_tc_up_dw::buildDesign()
{
    auto *column = new QVBoxLayout(OwnArea());
    column->setContentsMargins(0, 0, 0, 0);
    Bevel2 = makeNamed<QFrame>(OwnArea(), "Bevel2");
    auto *duration = new QHBoxLayout(Bevel2);
    duration->setContentsMargins(2, 2, 2, 2);
    LabelDur = makeNamed<QLabel>(Bevel2, "LabelDur", QStringLiteral("Set Point Duration"));
    auto *labelSec = makeNamed<QLabel>(Bevel2, "LabelSec", QStringLiteral("Sec."));
    QLineEdit *editSec = spinEdit(Bevel2, "EditSec");
    QPushButton *upSec = makeSpinButton(Bevel2, QStringLiteral("BtnUpSec"), QStringLiteral("+"));
    QPushButton *dwSec = makeSpinButton(Bevel2, QStringLiteral("BtnDwSec"), QStringLiteral("-"));
    auto *labelMilli = makeNamed<QLabel>(Bevel2, "LabelMilli", QStringLiteral("Millisec."));
    QLineEdit *editMilli = spinEdit(Bevel2, "EditMilli");
    QPushButton *upMilli =
        makeSpinButton(Bevel2, QStringLiteral("BtnUpMilli"), QStringLiteral("+"));
    QPushButton *dwMilli =
        makeSpinButton(Bevel2, QStringLiteral("BtnDwMilli"), QStringLiteral("-"));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelDur, labelSec, editSec, upSec, dwSec,
                                                       labelMilli, editMilli, upMilli, dwMilli})
        duration->addWidget(w);
    duration->addStretch(1);
    column->addWidget(Bevel2);
    m_seconds = new TGestRange(editSec, upSec, dwSec, 0, 1637, 1, 1);
    m_millis = new TGestRange(editMilli, upMilli, dwMilli, 0, 950, 50, 1);
    for (QLineEdit *e : {editSec, editMilli})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_tc_up_dw::ChangedByUser);

    m_alarm = new OwnedSinglePoint(*this, OwnArea(), kAlarmNames, 1);
    m_execution = new OwnedSinglePoint(*this, OwnArea(), kExecutionNames, 2, m_alarm);
    column->addWidget(m_alarm->Box());
    column->addWidget(m_execution->Box());
    // The scaling choice under the points, so the centres' column keeps the card and modality.
    MoveToLayout(ClientArea(), RadioGroupScaled, column);
    MoveToLayout(ClientArea(), GroupBoxConv, column);
    column->addStretch(1);
}

// --- duration ---------------------------------------------------------------------------------

QString Tfrm_tc_up_dw::GetDuration()
{
    return QString::number(m_seconds->GetValue(false) * kTicksPerSecond +
                           m_millis->GetValue(false) / kMillisPerTick);
}

void Tfrm_tc_up_dw::SetDuration(const QString &text)
{
    const int ticks = text.toInt();
    m_seconds->SetValue(ticks / kTicksPerSecond);
    m_millis->SetValue(ticks % kTicksPerSecond * kMillisPerTick);
}

// --- the two points ---------------------------------------------------------------------------

void Tfrm_tc_up_dw::ShowAlarmPoint(const QString &id)
{
    m_alarm->Show(id);
}

QString Tfrm_tc_up_dw::WriteAlarmPoint()
{
    return m_alarm->Write();
}

void Tfrm_tc_up_dw::ShowExecutionPoint(const QString &id)
{
    m_execution->Show(id);
}

QString Tfrm_tc_up_dw::WriteExecutionPoint()
{
    return m_execution->Write();
}

void Tfrm_tc_up_dw::AfterRecordShown()
{
    m_alarm->RecordShown();
    m_execution->RecordShown();
}

void Tfrm_tc_up_dw::AfterCommitted()
{
    m_alarm->Committed();
    m_execution->Committed();
}

void Tfrm_tc_up_dw::AfterPointDeleted()
{
    m_alarm->DeleteCentreRows();
    m_execution->DeleteCentreRows();
}

void Tfrm_tc_up_dw::CentreShown(int centre)
{
    m_alarm->CentreShown(centre);
    m_execution->CentreShown(centre);
}

void Tfrm_tc_up_dw::CentreStored(int centre)
{
    m_alarm->CentreStored(centre);
    m_execution->CentreStored(centre);
}

void Tfrm_tc_up_dw::CentreTreatmentChanged()
{
    m_alarm->TreatmentChanged();
    m_execution->TreatmentChanged();
}

bool Tfrm_tc_up_dw::ValidatePoint()
{
    // Both points are checked like any point, and against each other.
    return m_alarm->Validate({m_execution}) && m_execution->Validate({m_alarm});
}

// --- rows -------------------------------------------------------------------------------------

QString Tfrm_tc_up_dw::GetSelectSql() const
{
    return QLatin1String(kSetPointColumns) + QStringLiteral(
        "B.IdSpAlarm, B.IdSpEs, B.DurataMaxSetPoint, B.Id_OccupazioneC1, B.Id_OccupazioneC2 "
        "FROM SETPOINTCOMMAND AS A, SETPOINTAUMENTADIMINUISCI AS B WHERE B.INDICESPC = A.ID");
}

QString Tfrm_tc_up_dw::GetMaxIecAddrSql() const
{
    return SetPointMaxIecAddrSql();
}

void Tfrm_tc_up_dw::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    // The set point and its two points go whole or not at all.
    platform::db::Transaction transaction(Database());
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE EXISTS (SELECT * FROM "
                           "SETPOINTAUMENTADIMINUISCI AS D WHERE (D.ID_OCCUPAZIONEC1 = "
                           "OCCUPAZIONEPOSIZIONEPUNTI.ID_OCCUPAZIONE OR D.ID_OCCUPAZIONEC2 = "
                           "OCCUPAZIONEPOSIZIONEPUNTI.ID_OCCUPAZIONE) AND D.INDICESPC = ?)"),
            {key});
    ExecSql(QStringLiteral("DELETE FROM SETPOINTAUMENTADIMINUISCI WHERE INDICESPC = ?"), {key});
    DeleteSetPointCommand(key);
    m_execution->DeleteRows();
    m_alarm->DeleteRows();
    transaction.commit();
}

void Tfrm_tc_up_dw::EnableOwnControls(bool on)
{
    EnableScalingAndModality(on);
    LabelDur->setEnabled(on);
    m_seconds->SetEnabled(on);
    m_millis->SetEnabled(on);
    for (QLabel *l : Bevel2->findChildren<QLabel *>())
        l->setEnabled(on);
    m_alarm->Enable(on, false);
    m_execution->Enable(on, false);
}

} // namespace plantforge
