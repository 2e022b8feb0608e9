// The serial measurement editor.
#include "plantforge/points_field/Tfrm_serial_me.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/PrintedDigits.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/points_field/TypedKeys.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace plantforge {
namespace {

// The threshold spins' value for "not set", written as such; their minimum.
constexpr int kThresholdNotSet = -1;

struct Spin
{
    QLabel *label;
    QLineEdit *edit;
    QPushButton *up, *down;
};

// A label, an edit and its two buttons in a row of `grid`.
Spin makeSpin(QWidget *parent, QGridLayout *grid, int row, const char *name, const QString &caption)
{
    const QString n = QLatin1String(name);
    Spin s{makeNamed<QLabel>(parent, QStringLiteral("Label") + n, caption),
           makeNamed<QLineEdit>(parent, QStringLiteral("Edit") + n),
           makeSpinButton(parent, QStringLiteral("BtnUp") + n, QStringLiteral("+")),
           makeSpinButton(parent, QStringLiteral("BtnDw") + n, QStringLiteral("-"))};
    grid->addWidget(s.label, row, 0);
    grid->addWidget(s.edit, row, 1);
    grid->addWidget(s.up, row, 2);
    grid->addWidget(s.down, row, 3);
    return s;
}

// Runs `clicked` when the edit is clicked into.
class ClickWatch : public QObject
{
public:
    ClickWatch(QLineEdit *edit, std::function<void()> clicked)
        : QObject(edit), m_clicked(std::move(clicked))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_clicked();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_clicked;
};

QLineEdit *convEdit(QGroupBox *box, QGridLayout *grid, int row, int column, const char *name,
                    const QString &caption, const char *allowed)
{
    grid->addWidget(
        makeNamed<QLabel>(box, QStringLiteral("Label") + QLatin1String(name).mid(4), caption), row,
        column);
    auto *e = makeNamed<QLineEdit>(box, QLatin1String(name));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(allowed)), e));
    grid->addWidget(e, row, column + 1);
    return e;
}

// The columns of the conversion line's numbers: the full scales are whole numbers of 32 bits,
// the input field values reals of single precision; the printed digits are whole numbers the
// image keeps in one unsigned byte each.
enum class ConvColumn { Long, Single, Digits };

// What a text of the conversion line is for its column.
enum class ConvText { Sound, NotANumber, NoDigitCount };

// An empty edit stores NULL; any other text must be a number its column holds. The key filters
// let "-" through anywhere and no length limits the edits, so "1-2", "-" or 400 nines reach here,
// and a plant saved before these checks may hold "1.5", 1e25 or "abc".
ConvText convText(const QString &text, ConvColumn column)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return ConvText::Sound;
    if (column == ConvColumn::Digits) {
        const std::optional<long long> v = WholeNumber::parseAny(t);
        if (!v)
            return ConvText::NotANumber;
        return PrintedDigits::holds(*v) ? ConvText::Sound : ConvText::NoDigitCount;
    }
    if (column == ConvColumn::Long)
        return WholeNumber::parse(t) ? ConvText::Sound : ConvText::NotANumber;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) && std::fabs(v) <= FLT_MAX ? ConvText::Sound
                                                             : ConvText::NotANumber;
}

} // namespace

Tfrm_serial_me::Tfrm_serial_me(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : TFormBaseSerMe(db, mdiParent, timeTagged, timeTagged ? "frm_serial_me_wtt" : "frm_serial_me",
                     timeTagged ? QStringLiteral("Telemeasurement with Time Tag")
                                : QStringLiteral("Telemeasurements"),
                     TCentrePanel::Treatment::MeasureOrEvent)
{
    // "General": the conversion line and the representation.
    auto *general = static_cast<QGridLayout *>(TabSheet1->layout());
    RadioGroupMeasurType = new RadioGroup(
        TabSheet1, QStringLiteral("RadioGroupMeasurType"), QStringLiteral("IEC Measurement Type"),
        {QStringLiteral("Normalized"), QStringLiteral("Scaled")}, 2);
    RadioGroupUniBipolar =
        new RadioGroup(TabSheet1, QStringLiteral("RadioGroupUniBipolar"), QString(),
                       {QStringLiteral("Bipolar"), QStringLiteral("Unipolar")}, 2);
    RadioGroupMeasurType->SetItemIndex(0);
    RadioGroupUniBipolar->SetItemIndex(0);
    GroupBoxConv = makeNamed<QGroupBox>(TabSheet1, "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *conv = new QGridLayout(GroupBoxConv);
    EditTechUnit = convEdit(GroupBoxConv, conv, 0, 0, "EditTechUnit",
                            QStringLiteral("Tecnical unit description"), ".*");
    EditSupRange =
        convEdit(GroupBoxConv, conv, 1, 0, "EditSupRange", QStringLiteral("Sup. Range"), "[-0-9]*");
    EditInfRange =
        convEdit(GroupBoxConv, conv, 1, 2, "EditInfRange", QStringLiteral("Inf."), "[-0-9]*");
    EditSupVal = convEdit(GroupBoxConv, conv, 2, 0, "EditSupVal",
                          QStringLiteral("Sup. Inp. Field Value"), "[0-9]*");
    EditInfVal = convEdit(GroupBoxConv, conv, 2, 2, "EditInfVal", QStringLiteral("Inf."), "[0-9]*");
    EditNumDigit = convEdit(GroupBoxConv, conv, 3, 0, "EditNumDigit",
                            QStringLiteral("Num. of digit printed"), "[-0-9]*");
    EditNumDecDigit =
        convEdit(GroupBoxConv, conv, 3, 2, "EditNumDecDigit", QStringLiteral("."), "[-0-9]*");
    EditTechUnit->setValidator(nullptr);
    GroupBoxConv->hide();
    general->addWidget(RadioGroupMeasurType, 0, 0);
    general->addWidget(RadioGroupUniBipolar, 0, 1);
    general->addWidget(GroupBoxConv, 1, 0, 1, 2);

    // "Telemeasurement": register range, data reduction, cyclic transmission, thresholds.
    auto *tele = static_cast<QGridLayout *>(TabSheet2->layout());
    auto *rangePanel = makeNamed<QWidget>(TabSheet2, "PanelRange");
    auto *rg = new QGridLayout(rangePanel);
    rg->setContentsMargins(0, 0, 0, 0);
    const Spin dataRed =
        makeSpin(rangePanel, rg, 0, "DataRed", QStringLiteral("Data Reduction (%)"));
    const Spin low = makeSpin(rangePanel, rg, 1, "LowFs", QStringLiteral("Low Value"));
    const Spin hi = makeSpin(rangePanel, rg, 2, "HiFs", QStringLiteral("Hi Value"));
    LabelDataRed = dataRed.label;
    EditDataRed = dataRed.edit;
    LabelLowFs = low.label;
    EditLowFs = low.edit;
    BtnUpLowFs = low.up;
    BtnDwLowFs = low.down;
    LabelHiFs = hi.label;
    EditHiFs = hi.edit;
    BtnUpHiFs = hi.up;
    BtnDwHiFs = hi.down;
    CheckBoxTrend = makeNamed<QCheckBox>(rangePanel, "CheckBoxTrend", QStringLiteral("Trend"));
    rg->addWidget(CheckBoxTrend, 0, 4);
    RBOther = makeNamed<QRadioButton>(rangePanel, "RBOther", QStringLiteral("Other"));
    RB4000 = makeNamed<QRadioButton>(rangePanel, "RB4000", QStringLiteral("-4000/+4000"));
    RB500 = makeNamed<QRadioButton>(rangePanel, "RB500", QStringLiteral("-500/+500"));
    auto *brixRange = new QButtonGroup(rangePanel);
    for (QRadioButton *b : {RBOther, RB4000, RB500})
        brixRange->addButton(b);
    rg->addWidget(RBOther, 3, 0);
    rg->addWidget(RB4000, 3, 1);
    rg->addWidget(RB500, 3, 2);
    auto *rb = new QHBoxLayout(PanelRb);
    rb->setContentsMargins(0, 0, 0, 0);
    RB32000 = makeNamed<QRadioButton>(PanelRb, "RB32000", QStringLiteral("-32768/+32767"));
    RB64000 = makeNamed<QRadioButton>(PanelRb, "RB64000", QStringLiteral("0/+65535"));
    rb->addWidget(RB32000);
    rb->addWidget(RB64000);
    PanelCicl = makeNamed<QWidget>(TabSheet2, "PanelCicl");
    auto *cicl = new QHBoxLayout(PanelCicl);
    cicl->setContentsMargins(0, 0, 0, 0);
    m_sending = CyclicSending::Make(PanelCicl, TabSheet2);
    RadioDelta = m_sending.delta;
    RadioCiclic = m_sending.cyclic;
    LabelNumCicli = m_sending.cyclesLabel;
    ComboBoxNumCicli = m_sending.cycles;
    cicl->addWidget(RadioDelta);
    cicl->addWidget(RadioCiclic);
    tele->addWidget(rangePanel, 2, 0, 1, 2);
    tele->addWidget(PanelCicl, 3, 0, 1, 2);
    tele->addWidget(LabelNumCicli, 4, 0);
    tele->addWidget(ComboBoxNumCicli, 4, 1);
    auto *th = new QGridLayout(PanelSoglie);
    const Spin hh = makeSpin(PanelSoglie, th, 0, "HH", QStringLiteral("HH (%)"));
    const Spin h = makeSpin(PanelSoglie, th, 1, "H", QStringLiteral("H (%)"));
    const Spin l = makeSpin(PanelSoglie, th, 2, "L", QStringLiteral("L (%)"));
    const Spin ll = makeSpin(PanelSoglie, th, 3, "LL", QStringLiteral("LL (%)"));
    const Spin hist = makeSpin(PanelSoglie, th, 4, "Hist", QStringLiteral("Histeresys (%)"));
    const Spin filt = makeSpin(PanelSoglie, th, 5, "AlFilt", QStringLiteral("Alarm filter (s)"));
    auto *groups = makeNamed<QWidget>(PanelSoglie, "PanelGroups");
    auto *gg = new QGridLayout(groups);
    gg->setContentsMargins(0, 0, 0, 0);
    const Spin gh = makeSpin(groups, gg, 0, "GroupH", QStringLiteral("Group"));
    const Spin gl = makeSpin(groups, gg, 1, "GroupL", QStringLiteral("Group"));
    th->addWidget(groups, 1, 4, 2, 1);
    EditHH = hh.edit;
    EditH = h.edit;
    EditL = l.edit;
    EditLL = ll.edit;
    EditHist = hist.edit;
    EditAlFilt = filt.edit;
    EditGroupH = gh.edit;
    EditGroupL = gl.edit;
    // Typed: digits and "-"; a pasted value (tenths included) is read as the spin reads it.
    for (QLineEdit *e : {EditHH, EditH, EditL, EditLL, EditHist, EditAlFilt})
        TypedKeys::Install(e, DigitKeys(true));

    DataRedRange = new TGestRange(EditDataRed, dataRed.up, dataRed.down, 0, 127, 1, 10);
    LowFsRange = new TGestRange(EditLowFs, low.up, low.down, -32768, 32767, 1, 1);
    HiFsRange = new TGestRange(EditHiFs, hi.up, hi.down, -32768, 32767, 1, 1);
    const auto threshold = [](const Spin &s) {
        return new TGestRange(s.edit, s.up, s.down, kThresholdNotSet, 1000, 1, 10, kThresholdNotSet,
                              QString::number(kThresholdNotSet), QString());
    };
    HHRange = threshold(hh);
    HRange = threshold(h);
    LRange = threshold(l);
    LLRange = threshold(ll);
    new TGestRange(EditHist, hist.up, hist.down, 0, 127, 1, 10, 0, QStringLiteral("-1"), QString());
    new TGestRange(EditAlFilt, filt.up, filt.down, 0, 2550, 1, 10, 0, QString(), QString());
    for (const Spin &g : {gh, gl})
        new TGestRange(g.edit, g.up, g.down, 0, 16, 1, 1, 0, QString(), QString());

    FormCreate();
    BindMeasureColumns();
    const QString points = PointTable();
    const QString mapping = MappingTable();
    static constexpr Binding kPointColumns[] = {
        {"RadioGroupMeasurType", u"", withDefault(itemIndex("IEC_Measure_Type"), "0")},
        {"RadioGroupUniBipolar", u"", withDefault(itemIndex("IEC_Normalized_Type"), "0")},
        {"EditTechUnit", u"", text("DescrUnitTecno")},
        {"EditSupRange", u"", text("FondoScalaSupUnitTecno")},
        {"EditInfRange", u"", text("FondoScalaInfUnitTecno")},
        {"EditSupVal", u"", text("ValCampoIngSup")},
        {"EditInfVal", u"", text("ValCampoIngInf")},
        {"EditNumDigit", u"", text("CifreDaStamparePrima")},
        {"EditNumDecDigit", u"", text("CifreDaStampareDopo")},
    };
    BindControls(points, kPointColumns);
    using Form = Tfrm_serial_me;
    // The cyclic flag is shown before the number of cycles, which decides what is visible.
    static constexpr Binding kCyclic[] = {
        {nullptr, u"",
         keepingLast(
             withDefault(member<&Form::GetCyclic, &Form::SetCyclic>("INVIOCICLICO"), "False"))},
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::GetCycles, &Form::SetCycles>("NUMCICLI"), "1"))},
    };
    BindControls(points, kCyclic);
    // The upper bound is shown before the lower, whose writer picks the range button.
    static constexpr Binding kMapping[] = {
        {"EditDataRed", u"", withDefault(rangeValue("DATA_RED"), "1")},
        {"CheckBoxTrend", u"", withDefault(check("TREND"), "0")},
        {nullptr, u"", withDefault(member<&Form::GetHiFs, &Form::SetHiFs>("HI_FS"), "4000")},
        {nullptr, u"", withDefault(member<&Form::GetLowFs, &Form::SetLowFs>("LOW_FS"), "-4000")},
        {"EditHH", u"", rangeValue("TMA_AllarmeAltoValore")},
        {"EditH", u"", rangeValue("TMA_PreAllarmeAltoValore")},
        {"EditL", u"", rangeValue("TMA_PreAllarmeBassoValore")},
        {"EditLL", u"", rangeValue("TMA_AllarmeBassoValore")},
        {"EditGroupH", u"", range("TMA_PreAllarmeAltoGrp")},
        {"EditGroupL", u"", range("TMA_PreAllarmeBassoGrp")},
        {"EditHist", u"", withDefault(rangeValue("TMA_Isteresi"), "1")},
        {"EditAlFilt", u"", range("TMA_FiltroAll")},
    };
    BindControls(mapping, kMapping);

    connect(RadioGroupMeasurType, &RadioGroup::Selected, this, [this] { measureTypeClicked(); });
    // "Local Print" is a treatment box: its click offers or withdraws the conversion line.
    connect(CentrePanel->LocalPrint(), &QCheckBox::toggled, this,
            [this] { CentreFlagsRefreshed(); });
    connect(RadioGroupUniBipolar, &RadioGroup::Selected, this, [this] { ChangedByUser(); });
    for (QRadioButton *b : {RBOther, RB4000, RB500, RB32000, RB64000, RadioDelta, RadioCiclic})
        connect(b, &QRadioButton::clicked, this, [this] { rangeButtonsClicked(); });
    // Clicking into the conversion line already marks the record; typing there does too.
    for (QLineEdit *e : {EditTechUnit, EditSupRange, EditInfRange, EditSupVal, EditInfVal,
                         EditNumDigit, EditNumDecDigit}) {
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
        new ClickWatch(e, [this] { ChangedByUser(); });
    }
    for (QLineEdit *e : {EditLowFs, EditHiFs})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(ComboBoxNumCicli, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    EnableKindControls(false);
}

QString Tfrm_serial_me::GetSelectSql() const
{
    return MeasureSelect(
        {QStringLiteral("IEC_Measure_Type"), QStringLiteral("IEC_Normalized_Type"),
         QStringLiteral("DescrUnitTecno"), QStringLiteral("FondoScalaSupUnitTecno"),
         QStringLiteral("FondoScalaInfUnitTecno"), QStringLiteral("ValCampoIngSup"),
         QStringLiteral("ValCampoIngInf"), QStringLiteral("CifreDaStamparePrima"),
         QStringLiteral("CifreDaStampareDopo"), QStringLiteral("INVIOCICLICO"),
         QStringLiteral("NUMCICLI")},
        {QStringLiteral("LOW_FS"), QStringLiteral("HI_FS"), QStringLiteral("TREND"),
         QStringLiteral("DATA_RED")},
        false);
}

bool Tfrm_serial_me::AcceptsLineType(int type) const
{
    static constexpr std::uint32_t kTypes =
        LineTypes({3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 19, 20, 21});
    return type >= 0 && type < 32 && (kTypes >> type & 1u) != 0;
}

bool Tfrm_serial_me::brixLine() const
{
    const int type = CurrentLineType();
    return type == 4 || type == 5 || type == 8 || type == 9;
}

void Tfrm_serial_me::showLowHi(bool shown)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelLowFs, EditLowFs, BtnUpLowFs, BtnDwLowFs, LabelHiFs,
                                          EditHiFs, BtnUpHiFs, BtnDwHiFs})
        w->setVisible(shown);
}

void Tfrm_serial_me::LineTypeChanged()
{
    showLowHi(false);
    for (QWidget *w : std::initializer_list<QWidget *>{PanelRb, RBOther, RB500, RB4000,
                                                       ComboBoxReadFunc, LabelReadFunc})
        w->hide();
    switch (CurrentLineType()) {
    case 3:
    case 14:
    case 15:
        CheckBoxTrend->hide();
        PanelSoglie->hide();
        break;
    case 4:
    case 5:
    case 8:
    case 9:
        for (QWidget *w : std::initializer_list<QWidget *>{RBOther, RB500, RB4000})
            w->show();
        showLowHi(RBOther->isChecked());
        CheckBoxTrend->hide();
        PanelSoglie->hide();
        break;
    case 10:
    case 12:
        PanelRb->show();
        CheckBoxTrend->hide();
        PanelSoglie->show();
        break;
    case 11:
    case 21:
        PanelRb->show();
        ComboBoxReadFunc->show();
        LabelReadFunc->show();
        CheckBoxTrend->hide();
        PanelSoglie->show();
        break;
    case 19:
    case 20:
        PanelRb->show();
        CheckBoxTrend->hide();
        break;
    default:
        break;
    }
    RefreshCompanions();
}

void Tfrm_serial_me::rangeButtonsClicked()
{
    if (brixLine())
        showLowHi(RBOther->isChecked());
    const bool cyclic = RadioCiclic->isChecked() && RadioCiclic->isVisibleTo(this);
    ComboBoxNumCicli->setVisible(cyclic);
    LabelNumCicli->setVisible(cyclic);
    ChangedByUser();
}

void Tfrm_serial_me::measureTypeClicked()
{
    if (RadioGroupMeasurType->ItemIndex() == 1) {
        GroupBoxConv->show();
        RadioGroupUniBipolar->show();
    } else if (!CentrePanel->LocalPrint()->isChecked()) {
        GroupBoxConv->hide();
        RadioGroupUniBipolar->show();
    }
    ChangedByUser();
}

void Tfrm_serial_me::CentreFlagsRefreshed()
{
    // The conversion line is offered when the value is scaled or printed locally.
    if (CentrePanel->LocalPrint()->isChecked())
        GroupBoxConv->show();
    else if (RadioGroupMeasurType->ItemIndex() != 1)
        GroupBoxConv->hide();
    RefreshCompanions();
}

void Tfrm_serial_me::EnableKindControls(bool enable)
{
    PageControl1->setEnabled(enable);
    for (QCheckBox *b : {CheckBoxAlL, CheckBoxNrmL, CheckBoxAlP, CheckBoxNrmP})
        b->setEnabled(enable);
}

QString Tfrm_serial_me::GetHiFs()
{
    switch (CurrentLineType()) {
    case 0:
        return {};
    case 4:
    case 5:
    case 8:
    case 9:
        return RB500->isChecked()    ? QStringLiteral("500")
               : RB4000->isChecked() ? QStringLiteral("4000")
                                     : QString::number(HiFsRange->GetValue(false));
    default:
        return QStringLiteral("32767");
    }
}

void Tfrm_serial_me::SetHiFs(const QString &text)
{
    HiFsRange->SetValue(int(WholeNumber::parse(text).value_or(0)));
}

QString Tfrm_serial_me::GetLowFs()
{
    switch (CurrentLineType()) {
    case 0:
        return {};
    case 3:
    case 14:
    case 15:
        return QStringLiteral("-32768");
    case 4:
    case 5:
    case 8:
    case 9:
        return RB500->isChecked()    ? QStringLiteral("-500")
               : RB4000->isChecked() ? QStringLiteral("-4000")
                                     : QString::number(LowFsRange->GetValue(false));
    default:
        return RB32000->isChecked() ? QStringLiteral("-32768") : QStringLiteral("0");
    }
}

void Tfrm_serial_me::SetLowFs(const QString &text)
{
    const long long v = WholeNumber::parse(text).value_or(0);
    LowFsRange->SetValue(int(v));
    if (v < 0)
        RB32000->setChecked(true);
    else if (v == 0)
        RB64000->setChecked(true);
    RBOther->setChecked(true);
    const int lowShown = LowFsRange->GetValue(false), hiShown = HiFsRange->GetValue(false);
    if (lowShown == -500 && hiShown == 500)
        RB500->setChecked(true);
    else if (lowShown == -4000 && hiShown == 4000)
        RB4000->setChecked(true);
    if (brixLine())
        showLowHi(RBOther->isChecked());
}

QString Tfrm_serial_me::GetCyclic()
{
    return m_sending.CyclicText();
}

void Tfrm_serial_me::SetCyclic(const QString &text)
{
    m_sending.ShowCyclic(text);
}

QString Tfrm_serial_me::GetCycles()
{
    return m_sending.CyclesText();
}

void Tfrm_serial_me::SetCycles(const QString &text)
{
    PanelCicl->setVisible(m_sending.ShowCycles(Database(), text));
}

bool Tfrm_serial_me::ValidateKind()
{
    const auto focusOn = [this](QLineEdit *focus) {
        PageControl1->setCurrentWidget(TabSheet1);
        // A value kept while the line is hidden (normalized, no local print), or stored so by an
        // older plant, is shown where it can be mended: the save cannot pass without that.
        GroupBoxConv->show();
        focus->setFocus();
    };
    const auto refuseAt = [this, focusOn](int message, QLineEdit *focus) {
        focusOn(focus);
        ShowErrorMessage(message, this);
        return false;
    };
    // Every number of the conversion line, whichever measurement type is chosen: a text typed
    // while "Scaled" stays in its edit when "Normalized" hides it, and is stored all the same.
    const std::pair<QLineEdit *, ConvColumn> numbers[] = {
        {EditSupRange, ConvColumn::Long},   {EditInfRange, ConvColumn::Long},
        {EditSupVal, ConvColumn::Single},   {EditInfVal, ConvColumn::Single},
        {EditNumDigit, ConvColumn::Digits}, {EditNumDecDigit, ConvColumn::Digits},
    };
    for (const auto &[edit, column] : numbers) {
        switch (convText(edit->text(), column)) {
        case ConvText::Sound:
            break;
        case ConvText::NotANumber:
            return refuseAt(600, edit);
        case ConvText::NoDigitCount:
            focusOn(edit);
            platform::ui::errorBox(this, ProgramFileName(), QString::fromLatin1(PrintedDigits::kOutOfRange));
            return false;
        }
    }
    if (RadioGroupMeasurType->ItemIndex() != 1)
        return true;
    // Whole numbers only; a pasted text that is none is refused, not converted.
    const std::optional<long long> sup = WholeNumber::parse(EditSupRange->text());
    const std::optional<long long> inf = WholeNumber::parse(EditInfRange->text());
    if (!sup)
        return refuseAt(600, EditSupRange);
    if (!inf)
        return refuseAt(600, EditInfRange);
    if (*sup < *inf)
        return refuseAt(64, EditSupRange);
    if (*sup > 32767)
        return refuseAt(62, EditSupRange);
    if (*inf < -32768)
        return refuseAt(63, EditInfRange);
    return true;
}

bool Tfrm_serial_me::ValidateAlarmTreatment()
{
    if (CentrePanel->LocalLog()->isChecked() && !CheckBoxAlL->isChecked() &&
        !CheckBoxNrmL->isChecked()) {
        ShowErrorMessage(18, this);
        return false;
    }
    if (CentrePanel->LocalPrint()->isChecked() && !CheckBoxAlP->isChecked() &&
        !CheckBoxNrmP->isChecked()) {
        ShowErrorMessage(19, this);
        return false;
    }
    // Each threshold as its spin will write it, in tenths clamped to its range; the spins are
    // not read here, so the save still warns of a clamped value.
    std::vector<std::optional<double>> values;
    for (QLineEdit *e : {EditHH, EditH, EditL, EditLL}) {
        bool ok = false;
        const double v = QLocale::c().toDouble(e->text().trimmed(), &ok);
        if (!ok || !std::isfinite(v)) {
            values.push_back(std::nullopt);
            continue;
        }
        const double tenths = std::trunc(v * 10 + (v > 0 ? 0.1 : -0.1));
        values.push_back(
            std::clamp(tenths, double(HHRange->minimum()), double(HHRange->maximum())));
    }
    if (!ThresholdsInOrder(values))
        return false;
    // A threshold that ends as "not set" (typed at or below it) is written as none.
    const bool none =
        std::none_of(values.begin(), values.end(),
                     [](const std::optional<double> &v) { return v && *v != kThresholdNotSet; });
    if (none && AnyCentreWithAlarm()) {
        ShowErrorMessage(14, this);
        return false;
    }
    return true;
}

bool Tfrm_serial_me::Validate()
{
    if (!TFormBaseSerMe::Validate())
        return false;
    const int type = CurrentLineType();
    if (type != 11 && type != 12 && type != 21)
        return true;
    const long long p = WholeNumber::parse(GetPointAddrText()).value_or(0);
    const bool clash =
        RegisterTaken("SELECT COUNT(*) FROM BRIX_M_SP WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
                      "READ_FUNC = ? AND POINT_ADDR = ?",
                      p) ||
        RegisterTaken("SELECT COUNT(*) FROM BRIX_M_DP WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
                      "READ_FUNC = ? AND POINT_ADDR = ?",
                      p) ||
        // A short float takes its register and the next.
        (type == 11 &&
         RegisterTaken("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
                       "READ_FUNC = ? AND POINT_ADDR = ? AND TMSF <> 0",
                       p - 1));
    if (clash) {
        ShowErrorMessage(1006, this);
        return false;
    }
    return true;
}

} // namespace plantforge
