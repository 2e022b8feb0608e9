// The automation measurement editor.
#include "plantforge/points_auto/Tform_autom_me.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/points_auto/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace plantforge {
namespace {

using Form = Tform_autom_me;

const Binding kCyclic[] = {
    {nullptr, u"",
     keepingLast(withDefault(member<&Form::GetCyclicText, &Form::SetCyclicText>("INVIOCICLICO"),
                             "False"))},
};

} // namespace

Tform_autom_me::Tform_autom_me(platform::db::Connection &db, bool withTimeTag, QWidget *mdiParent)
    : TFormBaseMeAutom(db, mdiParent, plant::Source::Automation, withTimeTag, true)
{
    setObjectName(QStringLiteral("form_autom_me"));
    setWindowTitle(withTimeTag ? QStringLiteral("Measured Normalized Value with Time Tag")
                               : QStringLiteral("Measured Normalized Value"));
    auto *grid = new QGridLayout(OwnArea());
    PanelCicl = makeNamed<QWidget>(OwnArea(), "PanelCicl");
    auto *cycle = new QHBoxLayout(PanelCicl);
    cycle->setContentsMargins(0, 0, 0, 0);
    RadioDelta = makeNamed<QRadioButton>(PanelCicl, "RadioDelta", QStringLiteral("Delta"));
    RadioCiclic = makeNamed<QRadioButton>(PanelCicl, "RadioCiclic", QStringLiteral("Cyclic"));
    RadioDelta->setChecked(true);
    cycle->addWidget(RadioDelta);
    cycle->addWidget(RadioCiclic);
    grid->addWidget(PanelCicl, 0, 0);
    FormCreate();
    BuildMeasure(OwnArea());
    BindControls(PointTable(), kCyclic);
    for (QRadioButton *r : {RadioDelta, RadioCiclic})
        connect(r, &QRadioButton::clicked, this, [this] { RadioDeltaClick(); });
    EnablePointControls(false);
}

QString Tform_autom_me::GetSelectSql() const
{
    const QString wtt = IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False");
    return QStringLiteral("SELECT MEASUREDNORMALIZEDVALUE.ID, MEASUREDNORMALIZEDVALUE.IndiceMNV, "
                          "MEASUREDNORMALIZEDVALUE.WTT, MEASUREDNORMALIZEDVALUE.Gruppo, "
                          "MEASUREDNORMALIZEDVALUE.Descrizione, MEASUREDNORMALIZEDVALUE.TIPOPUNTO, "
                          "AUTOM_M_ME.TrattStampaLocale, AUTOM_M_ME.TrattLogLocale, ") +
           MeasureColumns() +
           QStringLiteral(" FROM MEASUREDNORMALIZEDVALUE, AUTOM_M_ME WHERE AUTOM_M_ME.ID_PT = "
                          "MEASUREDNORMALIZEDVALUE.ID AND MEASUREDNORMALIZEDVALUE.WTT = ") +
           wtt;
}

QString Tform_autom_me::GetCyclicText()
{
    return RadioCiclic->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void Tform_autom_me::SetCyclicText(const QString &text)
{
    QRadioButton *shown = text == QLatin1String("True") ? RadioCiclic : RadioDelta;
    if (!shown->isChecked()) {
        shown->setChecked(true);
        RadioDeltaClick();
    }
}

void Tform_autom_me::RadioDeltaClick()
{
    const bool cycles = RadioCiclic->isChecked() && !RadioCiclic->isHidden();
    ComboBoxNumCicli->setVisible(cycles);
    LabelNumCicli->setVisible(cycles);
    ChangedByUser();
}

void Tform_autom_me::ApplyCyclicSend(bool allowed)
{
    RadioDelta->setVisible(allowed);
    RadioCiclic->setVisible(allowed);
    const bool cycles = RadioCiclic->isChecked() && allowed;
    ComboBoxNumCicli->setVisible(cycles);
    LabelNumCicli->setVisible(cycles);
}

bool Tform_autom_me::LocalTreatmentShowsLine() const
{
    return CentrePanel->LocalPrint()->isChecked() || CentrePanel->LocalLog()->isChecked();
}

void Tform_autom_me::EnablePointControls(bool enable)
{
    TFormBaseMeAutom::EnablePointControls(enable);
    if (RadioDelta) {
        RadioDelta->setEnabled(enable);
        RadioCiclic->setEnabled(enable);
    }
}

void Tform_autom_me::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    CentreRows::DeletePoint(Database(), PointIndex());
    // Its AUTOM_M_ME row stays: it names a key that is never given again, and every reader
    // joins it to its point.
    ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE ID = ?"), {key});
}

} // namespace plantforge
