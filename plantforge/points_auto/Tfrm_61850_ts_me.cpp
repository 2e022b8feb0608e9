// The IEC 61850 measurement editor.
#include "plantforge/points_auto/Tfrm_61850_ts_me.h"

#include "plant/PointKinds.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/points_auto/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace plantforge {
namespace {

constexpr int kNotANumber = 600;
constexpr int kFullDataReduction = 300;

using Form = Tfrm_61850_ts_me;

// The thresholds and the data reduction are stored in tenths of a percent.
const Binding kOwn[] = {
    {nullptr, u"",
     keepingLast(withDefault(member<&Form::GetCyclicText, &Form::SetCyclicText>("INVIOCICLICO"),
                             "False"))},
    {nullptr, u"",
     keepingLast(withDefault(member<&Form::GetDeltaText, &Form::SetDeltaText>("INVIODELTA"),
                             "False"))},
};
const Binding kDetail[] = {
    {"EditInfVal61850", u"", member<&NumberEdit::StoredText, &NumberEdit::ShowText>("INF_VAL")},
    {"EditSupVal61850", u"", member<&NumberEdit::StoredText, &NumberEdit::ShowText>("SUP_VAL")},
    {"EditDataRed", u"", withDefault(rangeValue("DATA_RED"), "300")},
    {"EditHH", u"", rangeValue("SOGLIA_HH_NEG")},
    {"EditH", u"", rangeValue("SOGLIA_H_NEG")},
    {"EditL", u"", rangeValue("SOGLIA_L_NEG")},
    {"EditLL", u"", rangeValue("SOGLIA_LL_NEG")},
    {"EditHHPos", u"", rangeValue("SOGLIA_HH_POS")},
    {"EditHPos", u"", rangeValue("SOGLIA_H_POS")},
    {"EditLPos", u"", rangeValue("SOGLIA_L_POS")},
    {"EditLLPos", u"", rangeValue("SOGLIA_LL_POS")},
};

// A spin of an edit and its two buttons in `grid` at `row`.
QLineEdit *spinRow(QWidget *parent, QGridLayout *grid, int row, const QString &name,
                   const QString &caption, QLabel **label, QPushButton **up, QPushButton **down)
{
    auto *l = makeNamed<QLabel>(parent, QStringLiteral("Label") + name.mid(4), caption);
    auto *e = makeNamed<QLineEdit>(parent, name);
    auto *u = makeSpinButton(parent, QStringLiteral("BtnUp") + name.mid(4), QStringLiteral("+"));
    auto *d = makeSpinButton(parent, QStringLiteral("BtnDw") + name.mid(4), QStringLiteral("-"));
    grid->addWidget(l, row, 0);
    grid->addWidget(e, row, 1);
    grid->addWidget(u, row, 2);
    grid->addWidget(d, row, 3);
    if (label)
        *label = l;
    if (up)
        *up = u;
    if (down)
        *down = d;
    return e;
}

} // namespace

Tfrm_61850_ts_me::Tfrm_61850_ts_me(platform::db::Connection &db, QWidget *mdiParent,
                                   bool timeTagged)
    : TFormBaseMeAutom(db, mdiParent, plant::Source::Iec61850, timeTagged, false),
      m_fcda(db, {3, 4})
{
    setObjectName(timeTagged ? QStringLiteral("frm_61850_ts_me_wtt")
                             : QStringLiteral("frm_61850_ts_me"));
    setWindowTitle(timeTagged ? QStringLiteral("Measured Normalized Value With Time Tag")
                              : QStringLiteral("Measured Normalized Value"));
    buildOwn();
    OfferNoAdd();
    FormCreate();
    QWidget *general = TabGeneral;
    BuildMeasure(general);
    // Negative limits belong to a bipolar measure only; a load selects as a click does.
    connect(RadioGroupUniBipolar, &RadioGroup::Selected, this,
            [this](int index) { GroupNegThresholds->setVisible(index == 0); });
    BindControls(PointTable(), kOwn);
    BindControls(SourceTable(), kDetail);
    EnablePointControls(false);
}

void Tfrm_61850_ts_me::buildOwn()
{
    auto *outer = new QVBoxLayout(OwnArea());
    outer->setContentsMargins(0, 0, 0, 0);
    PageControlMeas61850 = makeNamed<QTabWidget>(OwnArea(), "PageControlMeas61850");
    TabGeneral = makeNamed<QWidget>(PageControlMeas61850, "TabGeneral");
    TabSheetTresh = makeNamed<QWidget>(OwnArea(), "TabSheetTresh");
    PageControlMeas61850->addTab(TabGeneral, QStringLiteral("General"));
    outer->addWidget(PageControlMeas61850);
    // The thresholds page is never shown: the thresholds go through load and save unchanged.
    TabSheetTresh->hide();

    // The header moves into the general page.
    auto *grid = new QGridLayout(TabGeneral);
    ClientArea()->layout()->removeWidget(Header());
    grid->addWidget(Header(), 0, 0, 1, 2);
    auto *fcdaGrid = new QGridLayout;
    // The frame inside has margins of its own.
    fcdaGrid->setContentsMargins(0, 0, 0, 0);
    auto *fcdaHost = makeNamed<QWidget>(TabGeneral, "PanelFcda");
    fcdaHost->setLayout(fcdaGrid);
    m_fcda.Build(fcdaHost, fcdaGrid, 0, true);
    grid->addWidget(fcdaHost, 1, 0, 1, 2);

    auto *ranges = makeNamed<QWidget>(TabGeneral, "PanelRange61850");
    auto *rg = new QGridLayout(ranges);
    rg->setContentsMargins(0, 0, 0, 0);
    LabelSupRange61850 = makeNamed<QLabel>(ranges, "LabelSupRange61850", QStringLiteral("Sup. Range"));
    EditSupVal61850 = new NumberEdit(ranges, QStringLiteral("EditSupVal61850"),
                                     NumberEdit::Keys::Decimal, false);
    LabelInfRange61850 = makeNamed<QLabel>(ranges, "LabelInfRange61850", QStringLiteral("Inf. Range"));
    EditInfVal61850 = new NumberEdit(ranges, QStringLiteral("EditInfVal61850"),
                                     NumberEdit::Keys::Decimal, false);
    // The IED's range is kept in single precision.
    for (NumberEdit *e : {EditSupVal61850, EditInfVal61850})
        e->SetRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    rg->addWidget(LabelSupRange61850, 0, 0);
    rg->addWidget(EditSupVal61850, 0, 1);
    rg->addWidget(LabelInfRange61850, 1, 0);
    rg->addWidget(EditInfVal61850, 1, 1);
    CheckBoxCyclic = makeNamed<QCheckBox>(ranges, "CheckBoxCyclic", QStringLiteral("Cyclic"));
    CheckBoxDelta = makeNamed<QCheckBox>(ranges, "CheckBoxDelta", QStringLiteral("Spontaneous"));
    rg->addWidget(CheckBoxCyclic, 2, 0);
    rg->addWidget(CheckBoxDelta, 3, 0);
    EditDataRed = spinRow(ranges, rg, 4, QStringLiteral("EditDataRed"), QStringLiteral("Data Red. (%)"),
                          &LabelDataRed, &BtnUpDataRed, &BtnDwDataRed);
    EditSpontCallDelta =
        spinRow(ranges, rg, 5, QStringLiteral("EditSpontCallDelta"),
                QStringLiteral("Spont. Call Delta (%)"), &LabelSpontCallDelta, &BtnUpSpontCallDelta,
                &BtnDwSpontCallDelta);
    grid->addWidget(ranges, 2, 0, 1, 2);

    auto *thresholds = new QHBoxLayout(TabSheetTresh);
    const auto group = [this, thresholds](const char *name, const QString &caption,
                                          const QString &suffix) {
        auto *box = makeNamed<QGroupBox>(TabSheetTresh, QLatin1String(name));
        box->setTitle(caption);
        auto *g = new QGridLayout(box);
        int row = 0;
        for (const char *level : {"HH", "H", "L", "LL"}) {
            QPushButton *up = nullptr, *down = nullptr;
            QLineEdit *e = spinRow(box, g, row++, QStringLiteral("Edit") + QLatin1String(level) + suffix,
                                   QLatin1String(level) + QStringLiteral(" (%)"), nullptr, &up, &down);
            new TGestRange(e, up, down, -1, 1000, 1, 10, -1, QStringLiteral("-1"), QString());
        }
        thresholds->addWidget(box);
        return box;
    };
    GroupPosThresholds = group("GroupPosThresholds", QStringLiteral("Positive Limits"), QStringLiteral("Pos"));
    GroupNegThresholds = group("GroupNegThresholds", QStringLiteral("Negative Limits"), QString());

    DataRedRange = new TGestRange(EditDataRed, BtnUpDataRed, BtnDwDataRed, 0, 300, 1, 10);
    new TGestRange(EditSpontCallDelta, BtnUpSpontCallDelta, BtnDwSpontCallDelta, 1, 30, 1, 1);
    const bool spontaneous = SessionValues::centreMask() != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSpontCallDelta, EditSpontCallDelta,
                                                       BtnUpSpontCallDelta, BtnDwSpontCallDelta})
        w->setVisible(spontaneous);
    CheckBoxDelta->hide();
    LabelDataRed->hide();

    connect(CheckBoxCyclic, &QCheckBox::clicked, this, [this] { CheckBoxCyclicClick(); });
    connect(CheckBoxDelta, &QCheckBox::clicked, this, [this] { CheckBoxDeltaClick(); });
    for (QLineEdit *e : TabGeneral->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : TabSheetTresh->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
}

QString Tfrm_61850_ts_me::GetSelectSql() const
{
    QStringList detail;
    for (const char *c : {"TrattStampaLocale", "TrattLogLocale", "INF_VAL", "SUP_VAL", "DATA_RED",
                          "SOGLIA_HH_POS", "SOGLIA_H_POS", "SOGLIA_L_POS", "SOGLIA_LL_POS",
                          "SOGLIA_HH_NEG", "SOGLIA_H_NEG", "SOGLIA_L_NEG", "SOGLIA_LL_NEG"})
        detail << QStringLiteral("IEC61850_M_ME.") + QLatin1String(c);
    return QStringLiteral("SELECT MEASUREDNORMALIZEDVALUE.ID, MEASUREDNORMALIZEDVALUE.IndiceMNV, "
                          "MEASUREDNORMALIZEDVALUE.WTT, MEASUREDNORMALIZEDVALUE.Gruppo, "
                          "MEASUREDNORMALIZEDVALUE.Descrizione, MEASUREDNORMALIZEDVALUE.TIPOPUNTO, "
                          "MEASUREDNORMALIZEDVALUE.INVIODELTA, ") +
           detail.join(QStringLiteral(", ")) + QStringLiteral(", ") + MeasureColumns() +
           QStringLiteral(" FROM MEASUREDNORMALIZEDVALUE, IEC61850_M_ME WHERE IEC61850_M_ME.ID_PT = "
                          "MEASUREDNORMALIZEDVALUE.ID AND MEASUREDNORMALIZEDVALUE.WTT = ") +
           (IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False"));
}

void Tfrm_61850_ts_me::AfterLoadRecord()
{
    m_fcda.Show(PointIndex());
}

QString Tfrm_61850_ts_me::GetCyclicText()
{
    return CheckBoxCyclic->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void Tfrm_61850_ts_me::SetCyclicText(const QString &text)
{
    const bool on = text == QLatin1String("True");
    if (CheckBoxCyclic->isChecked() != on) {
        CheckBoxCyclic->setChecked(on);
        CheckBoxCyclicClick();
    }
}

QString Tfrm_61850_ts_me::GetDeltaText()
{
    return CheckBoxDelta->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void Tfrm_61850_ts_me::SetDeltaText(const QString &text)
{
    const bool on = text == QLatin1String("True");
    if (CheckBoxDelta->isChecked() != on) {
        CheckBoxDelta->setChecked(on);
        CheckBoxDeltaClick();
    }
}

void Tfrm_61850_ts_me::CheckBoxCyclicClick()
{
    const bool cycles = CheckBoxCyclic->isEnabled() && CheckBoxCyclic->isChecked();
    ComboBoxNumCicli->setVisible(cycles);
    LabelNumCicli->setVisible(cycles);
    ChangedByUser();
}

void Tfrm_61850_ts_me::CheckBoxDeltaClick()
{
    // Also when a loaded record clears the box: the data reduction is written after it.
    if (!CheckBoxDelta->isChecked())
        DataRedRange->SetValue(kFullDataReduction);
    showDataReduction();
    ChangedByUser();
}

void Tfrm_61850_ts_me::showDataReduction()
{
    const bool on = CheckBoxDelta->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{LabelDataRed, EditDataRed, BtnUpDataRed,
                                                       BtnDwDataRed})
        w->setVisible(on);
}

void Tfrm_61850_ts_me::ApplyCyclicSend(bool allowed)
{
    CheckBoxCyclic->setEnabled(allowed);
    const bool cycles = allowed && CheckBoxCyclic->isChecked();
    ComboBoxNumCicli->setVisible(cycles);
    LabelNumCicli->setVisible(cycles);
}

bool Tfrm_61850_ts_me::LocalTreatmentShowsLine() const
{
    return CentrePanel->LocalPrint()->isChecked();
}

void Tfrm_61850_ts_me::EnablePointControls(bool enable)
{
    TFormBaseMeAutom::EnablePointControls(enable);
    if (!PageControlMeas61850)
        return;
    m_fcda.Enable(enable);
    // The cyclic box follows the general parameters alone.
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelSpontCallDelta, EditSpontCallDelta, BtnUpSpontCallDelta, BtnDwSpontCallDelta,
             LabelSupRange61850, EditSupVal61850, LabelInfRange61850, EditInfVal61850,
             CheckBoxDelta, LabelDataRed, EditDataRed, BtnUpDataRed, BtnDwDataRed,
             PageControlMeas61850})
        w->setEnabled(enable);
}

bool Tfrm_61850_ts_me::ValidateOwn()
{
    for (NumberEdit *e : {EditSupVal61850, EditInfVal61850}) {
        if (!e->HoldsNumber()) {
            RefuseAt(e, kNotANumber);
            return false;
        }
    }
    return true;
}

void Tfrm_61850_ts_me::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    CentreRows::DeletePoint(Database(), PointIndex());
    ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE ID = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM IEC61850_M_ME WHERE ID_PT = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM EXP_FCDA WHERE ID_TS = ? AND (TIPO_PT = 3 OR TIPO_PT = 4)"),
            {PointIndex()});
}

} // namespace plantforge
