// The analog telemeasure editor and, with the time tag, its twin.
#include "plantforge/points_local/Tfrm_telemis_ana.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/SpinControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace plantforge {
namespace {

constexpr char kPoints[] = "MEASUREDNORMALIZEDVALUE";
constexpr char kDetail[] = "TELEMISURAANALOGICA";

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// Item texts of the input ranges with their stored codes.
struct RangeItem
{
    const char *text;
    int voltCode; // -1: not a voltage range
    int currCode;
};
constexpr RangeItem kRanges[] = {
    {"+/-1", 0, 0},   {"+/-2.5", 1, 1}, {"+/-3.75", 2, 2}, {"+/-5", 3, 3},  {"+/-6", -1, 8},
    {"+/-7.5", 4, 4}, {"+/-10", 5, 5},  {"+/-20", -1, 6},  {"4..20", -1, 7},
};

// A conversion-line text: a real number in the C locale (stored texts come from the
// database, typed ones pass a digits-and-minus filter).
std::optional<double> real(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<long long> integer(const QString &text)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

} // namespace

Tfrm_telemis_ana::Tfrm_telemis_ana(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_telemis_ana(db, mdiParent, false)
{}

Tfrm_telemis_ana::Tfrm_telemis_ana(platform::db::Connection &db, QWidget *mdiParent,
                                   bool timeTagged)
    : Tform_ts_loca_base(db, mdiParent, TCentrePanel::Treatment::Measure),
      m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("form_telemis_ana_wtt")
                             : QStringLiteral("frm_telemis_ana"));
    setWindowTitle(timeTagged ? QStringLiteral("Analog Telemeasurement - Measured Value with Time-Tag")
                              : QStringLiteral("Analog Telemeasurement - Measured Value"));
    build(timeTagged, false);
    bindColumns();
    EnableDetailControls(false);
    CompactLayouts(DetailArea());
    showVisibility();
}

Tfrm_telemis_ana::Tfrm_telemis_ana(platform::db::Connection &db, QWidget *mdiParent,
                                   bool timeTagged, DigitalKind)
    : Tform_ts_loca_base(db, mdiParent, TCentrePanel::Treatment::Measure),
      m_timeTagged(timeTagged)
{
    build(timeTagged, true);
    showVisibility();
}

void Tfrm_telemis_ana::build(bool timeTagged, bool digital)
{
    auto *outer = new QVBoxLayout(DetailArea());
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(DetailArea());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    outer->addWidget(PageControl);
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("TabSheetGeneral"));
    auto *measure = new QWidget;
    measure->setObjectName(digital ? QStringLiteral("TabSheetDigital")
                                   : QStringLiteral("TabSheetAnalog"));
    PageControl->addTab(general, QStringLiteral("General"));
    PageControl->addTab(measure, digital ? QStringLiteral("Digital Telemeasurement")
                                         : QStringLiteral("Analog Telemeasurement"));
    buildGeneralPage(general);
    if (!digital)
        buildMeasurePage(measure);

    IecAddrEdit->SetPointKind(PointKindTable::IecTypeOfKind(plant::code::MeasuredValue, timeTagged));
    CommAddrEdit->SetPointKind(27);
    BindHeaderTable(false);
    bindGeneralColumns(digital);
}

QWidget *Tfrm_telemis_ana::MeasurePage() const
{
    return PageControl->widget(1);
}

void Tfrm_telemis_ana::buildGeneralPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    // The panel's "Local Logging" and "Local Printing" get their event boxes here.
    auto *events = new QWidget(page);
    auto *eventRow = new QGridLayout(events);
    CBLocLogAlarm = makeNamed<QCheckBox>(events, "CBLocLogAlarm", QStringLiteral("Alarm"));
    CBLocLogNrm = makeNamed<QCheckBox>(events, "CBLocLogNrm", QStringLiteral("Back to nrm"));
    CBLocPrintAlarm = makeNamed<QCheckBox>(events, "CBLocPrintAlarm", QStringLiteral("Alarm"));
    CBLocPrintNrm = makeNamed<QCheckBox>(events, "CBLocPrintNrm", QStringLiteral("Back to nrm"));
    eventRow->addWidget(new QLabel(QStringLiteral("Local Logging:"), events), 0, 0);
    eventRow->addWidget(CBLocLogAlarm, 0, 1);
    eventRow->addWidget(CBLocLogNrm, 0, 2);
    eventRow->addWidget(new QLabel(QStringLiteral("Local Printing:"), events), 1, 0);
    eventRow->addWidget(CBLocPrintAlarm, 1, 1);
    eventRow->addWidget(CBLocPrintNrm, 1, 2);
    grid->addWidget(events, 0, 0, 1, 2);

    GroupBoxConv = makeNamed<QGroupBox>(page, "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *conv = new QGridLayout(GroupBoxConv);
    auto *label4 = makeNamed<QLabel>(GroupBoxConv, "Label4", QStringLiteral("Tech. Unit"));
    EditTechUnit = edit(GroupBoxConv, "EditTechUnit", 24);
    auto *label5 = makeNamed<QLabel>(GroupBoxConv, "Label5", QStringLiteral("Sup. Range"));
    EditSupRange = edit(GroupBoxConv, "EditSupRange", 8);
    auto *label6 = makeNamed<QLabel>(GroupBoxConv, "Label6", QStringLiteral("Inf."));
    EditInfRange = edit(GroupBoxConv, "EditInfRange", 8);
    auto *label7 =
        makeNamed<QLabel>(GroupBoxConv, "Label7", QStringLiteral("Sup. Inp. Field Value"));
    EditSupVal = edit(GroupBoxConv, "EditSupVal", 8);
    EditInfVal = edit(GroupBoxConv, "EditInfVal", 8);
    auto *label8 =
        makeNamed<QLabel>(GroupBoxConv, "Label8", QStringLiteral("Num. of digit printed"));
    EditNumDigit = edit(GroupBoxConv, "EditNumDigit", 1);
    auto *label9 = makeNamed<QLabel>(GroupBoxConv, "Label9", QStringLiteral("."));
    EditNumDecDigit = edit(GroupBoxConv, "EditNumDecDigit", 1);
    conv->addWidget(label4, 0, 0);
    conv->addWidget(EditTechUnit, 0, 1, 1, 3);
    conv->addWidget(label5, 1, 0);
    conv->addWidget(EditSupRange, 1, 1);
    conv->addWidget(label6, 1, 2);
    conv->addWidget(EditInfRange, 1, 3);
    conv->addWidget(label7, 2, 0);
    conv->addWidget(EditSupVal, 2, 1);
    conv->addWidget(EditInfVal, 2, 3);
    conv->addWidget(label8, 3, 0);
    conv->addWidget(EditNumDigit, 3, 1);
    conv->addWidget(label9, 3, 2);
    conv->addWidget(EditNumDecDigit, 3, 3);
    // The input field values are kept but not offered.
    label7->hide();
    EditSupVal->hide();
    EditInfVal->hide();
    grid->addWidget(GroupBoxConv, 1, 0, 1, 2);

    RadioGroupMeasurType =
        makeNamed<QGroupBox>(page, "RadioGroupMeasurType");
    RadioGroupMeasurType->setTitle(QStringLiteral("IEC Measurement Type"));
    auto *typeRow = new QHBoxLayout(RadioGroupMeasurType);
    RadioNormalized = makeNamed<QRadioButton>(RadioGroupMeasurType, "RadioNormalized",
                                              QStringLiteral("Normalized"));
    RadioScaled =
        makeNamed<QRadioButton>(RadioGroupMeasurType, "RadioScaled", QStringLiteral("Scaled"));
    typeRow->addWidget(RadioNormalized);
    typeRow->addWidget(RadioScaled);
    RadioGroupUniBipolar = makeNamed<QGroupBox>(page, "RadioGroupUniBipolar");
    auto *polRow = new QHBoxLayout(RadioGroupUniBipolar);
    RadioBipolar =
        makeNamed<QRadioButton>(RadioGroupUniBipolar, "RadioBipolar", QStringLiteral("Bipolar"));
    RadioUnipolar =
        makeNamed<QRadioButton>(RadioGroupUniBipolar, "RadioUnipolar", QStringLiteral("Unipolar"));
    polRow->addWidget(RadioBipolar);
    polRow->addWidget(RadioUnipolar);
    grid->addWidget(RadioGroupMeasurType, 2, 0);
    grid->addWidget(RadioGroupUniBipolar, 2, 1);

    auto *cyclic = new QWidget(page);
    auto *cyclicRow = new QHBoxLayout(cyclic);
    RadioDelta = makeNamed<QRadioButton>(cyclic, "RadioDelta", QStringLiteral("Delta"));
    RadioCiclic = makeNamed<QRadioButton>(cyclic, "RadioCiclic", QStringLiteral("Cyclic"));
    LabelNumCicli = makeNamed<QLabel>(cyclic, "LabelNumCicli", QStringLiteral("Num. Cicle"));
    ComboBoxNumCicli = new QComboBox(cyclic);
    ComboBoxNumCicli->setObjectName(QStringLiteral("ComboBoxNumCicli"));
    for (int n = 1; n <= 30; ++n)
        ComboBoxNumCicli->addItem(QString::number(n));
    cyclicRow->addWidget(RadioDelta);
    cyclicRow->addWidget(RadioCiclic);
    cyclicRow->addWidget(LabelNumCicli);
    cyclicRow->addWidget(ComboBoxNumCicli);
    cyclicRow->addStretch();
    grid->addWidget(cyclic, 3, 0, 1, 2);

    m_generalControls = {CBLocLogAlarm, CBLocLogNrm, CBLocPrintAlarm, CBLocPrintNrm,
                         label4,        label5,      label6,          label7,
                         label8,        label9,      EditTechUnit,    EditSupRange,
                         EditInfRange,  EditSupVal,  EditInfVal,      EditNumDigit,
                         EditNumDecDigit, RadioGroupMeasurType, RadioGroupUniBipolar,
                         RadioDelta,    RadioCiclic, ComboBoxNumCicli};

    const auto digitsAndMinus = QRegularExpression(QStringLiteral("[-0-9]*"));
    for (QLineEdit *e : {EditSupRange, EditInfRange, EditNumDigit, EditNumDecDigit})
        e->setValidator(new QRegularExpressionValidator(digitsAndMinus, e));
    for (QLineEdit *e : {EditSupVal, EditInfVal})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    for (QLineEdit *e : {EditTechUnit, EditSupRange, EditInfRange, EditSupVal, EditInfVal,
                         EditNumDigit, EditNumDecDigit})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_telemis_ana::ChangedByUser);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             CBLocLogAlarm, CBLocLogNrm, CBLocPrintAlarm, CBLocPrintNrm, RadioNormalized,
             RadioScaled, RadioBipolar, RadioUnipolar, RadioDelta, RadioCiclic,
             CentrePanel->LocalLog(), CentrePanel->LocalPrint()})
        connect(b, &QAbstractButton::toggled, this, [this] {
            showVisibility();
            ChangedByUser();
        });
    connect(ComboBoxNumCicli, &QComboBox::currentIndexChanged, this,
            &Tfrm_telemis_ana::ChangedByUser);
}

void Tfrm_telemis_ana::buildMeasurePage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    auto *range = new QWidget(page);
    auto *rangeRow = new QHBoxLayout(range);
    RBRangeV = makeNamed<QRadioButton>(range, "RBRangeV", QStringLiteral("Voltage (V)"));
    RBRangeC = makeNamed<QRadioButton>(range, "RBRangeC", QStringLiteral("Currente (mA)"));
    rangeRow->addWidget(RBRangeV);
    rangeRow->addWidget(RBRangeC);
    grid->addWidget(range, 0, 0, 1, 4);
    RGVolt = makeNamed<QGroupBox>(page, "RGVolt");
    RGCurr = makeNamed<QGroupBox>(page, "RGCurr");
    // A group box's caption is its title.
    RGVolt->setTitle(QStringLiteral("Voltage"));
    RGCurr->setTitle(QStringLiteral("Current"));
    m_volt = new QButtonGroup(this);
    m_curr = new QButtonGroup(this);
    auto *voltGrid = new QGridLayout(RGVolt);
    auto *currGrid = new QGridLayout(RGCurr);
    int volts = 0, currents = 0;
    for (const RangeItem &item : kRanges) {
        if (item.voltCode >= 0) {
            auto *b = new QRadioButton(QLatin1String(item.text), RGVolt);
            b->setObjectName(QStringLiteral("RGVolt%1").arg(item.voltCode));
            m_volt->addButton(b, item.voltCode);
            voltGrid->addWidget(b, volts / 3, volts % 3);
            ++volts;
        }
        auto *b = new QRadioButton(QLatin1String(item.text), RGCurr);
        b->setObjectName(QStringLiteral("RGCurr%1").arg(item.currCode));
        m_curr->addButton(b, item.currCode);
        currGrid->addWidget(b, currents / 3, currents % 3);
        ++currents;
    }
    grid->addWidget(RGVolt, 1, 0, 1, 4);
    grid->addWidget(RGCurr, 2, 0, 1, 4);

    // Thresholds on the left with their group beside; the rest below.
    const auto spin = [&](int row, int column, const char *caption, const char *e,
                          const char *up, const char *down) {
        return MakeLabelledSpinControl(page, grid, row, column, caption, e, up, down);
    };
    const SpinControl hh = spin(3, 0, "HH (%)", "EditHH", "BtnUpHH", "BtnDwHH");
    const SpinControl h = spin(4, 0, "H (%)", "EditH", "BtnUpH", "BtnDwH");
    const SpinControl gh = spin(4, 2, "Group", "EditGroupH", "BtnUpGroupH", "BtnDwGroupH");
    const SpinControl l = spin(5, 0, "L (%)", "EditL", "BtnUpL", "BtnDwL");
    const SpinControl gl = spin(5, 2, "Group", "EditGroupL", "BtnUpGroupL", "BtnDwGroupL");
    const SpinControl ll = spin(6, 0, "LL (%)", "EditLL", "BtnUpLL", "BtnDwLL");
    const SpinControl hist = spin(7, 0, "Histeresys (%)", "EditHist", "BtnUpHist", "BtnDwHist");
    const SpinControl filt =
        spin(7, 2, "Alarm filter (s)", "EditAlFilt", "BtnUpAlFilt", "BtnDwAlFilt");
    const SpinControl red =
        spin(8, 0, "Data Reduction (%)", "EditDataRed", "BtnUpDataRed", "BtnDwDataRed");
    const SpinControl gred =
        spin(8, 2, "Group", "EditGroupRed", "BtnUpGroupRed", "BtnDwGroupRed");
    const SpinControl sup =
        spin(9, 0, "Zero Value Suppress (%)", "EditSup", "BtnUpSup", "BtnDwSup");
    EditHH = hh.edit;
    EditH = h.edit;
    EditL = l.edit;
    EditLL = ll.edit;
    EditGroupH = gh.edit;
    EditGroupL = gl.edit;
    EditHist = hist.edit;
    EditAlFilt = filt.edit;
    EditDataRed = red.edit;
    EditGroupRed = gred.edit;
    EditSup = sup.edit;

    const auto gest = [](const SpinControl &s, int min, int max, int divisor) {
        return new TGestRange(s.edit, s.up, s.down, min, max, 1, divisor);
    };
    const auto gestNull = [](const SpinControl &s, int min, int max, int divisor, int null,
                             const QString &stored) {
        return new TGestRange(s.edit, s.up, s.down, min, max, 1, divisor, null, stored, QString());
    };
    HHRange = gestNull(hh, -1, 1000, 10, -1, QStringLiteral("-1"));
    HRange = gestNull(h, -1, 1000, 10, -1, QStringLiteral("-1"));
    LRange = gestNull(l, -1, 1000, 10, -1, QStringLiteral("-1"));
    LLRange = gestNull(ll, -1, 1000, 10, -1, QStringLiteral("-1"));
    HystRange = gestNull(hist, 0, 127, 10, 0, QStringLiteral("-1"));
    AlarmFilterRange = gestNull(filt, 0, 2550, 10, 0, QString());
    DataRedRange = gest(red, 0, 127, 10);
    ZeroSuppRange = gest(sup, 0, 127, 10);
    GroupHRange = gestNull(gh, 0, 16, 1, 0, QString());
    GroupLRange = gestNull(gl, 0, 16, 1, 0, QString());
    GroupRedRange = gestNull(gred, 0, 16, 1, 0, QString());

    const auto digitsAndMinus = QRegularExpression(QStringLiteral("[-0-9]*"));
    for (QLineEdit *e : {EditHH, EditLL, EditH, EditL, EditGroupH, EditGroupL, EditHist,
                         EditAlFilt, EditDataRed, EditGroupRed, EditSup, EditGroup})
        e->setValidator(new QRegularExpressionValidator(digitsAndMinus, e));
    for (QLineEdit *e :
         {EditHH, EditLL, EditH, EditL, EditHist, EditAlFilt, EditDataRed, EditSup})
        connect(e, &QLineEdit::textChanged, this, &Tfrm_telemis_ana::ChangedByUser);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{RBRangeV, RBRangeC})
        connect(b, &QAbstractButton::toggled, this, [this] {
            showVisibility();
            ChangedByUser();
        });
    connect(m_volt, &QButtonGroup::idToggled, this, [this] { ChangedByUser(); });
    connect(m_curr, &QButtonGroup::idToggled, this, [this] { ChangedByUser(); });
}

int Tfrm_telemis_ana::GetEventCode(bool on, bool alarm, bool normal)
{
    if (!on)
        return 0;
    return alarm && normal ? 3 : alarm ? 1 : normal ? 2 : 0;
}

void Tfrm_telemis_ana::bindGeneralColumns(bool plainRanges)
{
    using Form = Tfrm_telemis_ana;
    const QString points = QLatin1String(kPoints);
    static constexpr Binding kValues[] = {
        {"EditTechUnit", u"", text("DescrUnitTecno")},
        {"EditSupVal", u"", text("ValCampoIngSup")},
        {"EditInfVal", u"", text("ValCampoIngInf")},
    };
    static constexpr Binding kPlainRanges[] = {
        {"EditSupRange", u"", text("FondoScalaSupUnitTecno")},
        {"EditInfRange", u"", text("FondoScalaInfUnitTecno")},
        {"EditNumDigit", u"", text("CifreDaStamparePrima")},
        {"EditNumDecDigit", u"", text("CifreDaStampareDopo")},
    };
    // An empty range stores 0; the edits mark the record modified through ChangedByUser.
    static constexpr Binding kRanges[] = {
        {"EditSupRange", u"", withDefault(untracked(number("FondoScalaSupUnitTecno")), "0")},
        {"EditInfRange", u"", withDefault(untracked(number("FondoScalaInfUnitTecno")), "0")},
        {"EditNumDigit", u"", withDefault(untracked(number("CifreDaStamparePrima")), "0")},
        {"EditNumDecDigit", u"", withDefault(untracked(number("CifreDaStampareDopo")), "0")},
    };
    // The panel's local boxes with their event boxes; a new point proposes the last saved.
    // "1" while the second button is checked, else "0"; a stored "1" checks the second, any
    // other text the first.
    static constexpr int kSecondIsOne[] = {1, 0};
    static constexpr Binding kTreatment[] = {
        {nullptr, u"",
         keepingLast(
             withDefault(member<&Form::GetEvents<0>, &Form::SetEvents<0>>("StatoLogLocale"), "0"))},
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::GetEvents<1>, &Form::SetEvents<1>>("StatoStampaLocale"), "0"))},
        {nullptr, u"", withDefault(fixed("INVIODELTA", "False"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetCyclic, &Form::SetCyclic>("INVIOCICLICO"), "0")},
        {nullptr, u"", withDefault(member<&Form::GetCycles, &Form::SetCycles>("NUMCICLI"), "1")},
        {"RadioScaled", u"",
         withDefault(
             untracked(statePair("IEC_Measure_Type", "RadioNormalized", false, kSecondIsOne)),
             "0")},
        {"RadioUnipolar", u"",
         withDefault(
             untracked(statePair("IEC_Normalized_Type", "RadioBipolar", false, kSecondIsOne)),
             "0")},
    };
    BindControls(points, kValues);
    BindControls(points, plainRanges ? std::span<const Binding>(kPlainRanges)
                                     : std::span<const Binding>(kRanges));
    BindControls(points, kTreatment);
}

template <int K> QString Tfrm_telemis_ana::GetEvents()
{
    QCheckBox *on = K == 0 ? CentrePanel->LocalLog() : CentrePanel->LocalPrint();
    QCheckBox *alarm = K == 0 ? CBLocLogAlarm : CBLocPrintAlarm;
    QCheckBox *normal = K == 0 ? CBLocLogNrm : CBLocPrintNrm;
    return QString::number(GetEventCode(on->isChecked(), alarm->isChecked(), normal->isChecked()));
}

template <int K> void Tfrm_telemis_ana::SetEvents(const QString &text)
{
    const int code = text.toInt();
    (K == 0 ? CentrePanel->LocalLog() : CentrePanel->LocalPrint())->setChecked(code > 0);
    (K == 0 ? CBLocLogAlarm : CBLocPrintAlarm)->setChecked(code == 1 || code == 3);
    (K == 0 ? CBLocLogNrm : CBLocPrintNrm)->setChecked(code == 2 || code == 3);
}

QString Tfrm_telemis_ana::GetCyclic()
{
    return RadioCiclic->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void Tfrm_telemis_ana::SetCyclic(const QString &text)
{
    const bool cyclic = text == QLatin1String("True") || text == QLatin1String("1");
    (cyclic ? RadioCiclic : RadioDelta)->setChecked(true);
}

QString Tfrm_telemis_ana::GetCycles()
{
    return QString::number(ComboBoxNumCicli->currentIndex() + 1);
}

void Tfrm_telemis_ana::SetCycles(const QString &text)
{
    const int n = text.toInt();
    if (n >= 1 && n <= 30)
        ComboBoxNumCicli->setCurrentIndex(n - 1);
    const platform::db::Value on =
        Database().scalar("SELECT InvioCiclicoMisure FROM PARAMETRI_GENERALI");
    CyclicEnabled = !on.isNull() && on.toBool();
    showVisibility();
}

// The range codes of the two groups; no checked range stores 0, and a code of no range
// changes nothing.
template <int K> QString Tfrm_telemis_ana::GetRangeCode()
{
    return QString::number(std::max(0, (K == 0 ? m_volt : m_curr)->checkedId()));
}

template <int K> void Tfrm_telemis_ana::SetRangeCode(const QString &text)
{
    if (QAbstractButton *b = (K == 0 ? m_volt : m_curr)->button(text.toInt()))
        b->setChecked(true);
}

void Tfrm_telemis_ana::bindColumns()
{
    using Form = Tfrm_telemis_ana;
    const QString points = QLatin1String(kPoints);
    const QString detail = QLatin1String(kDetail);
    AddDetailsTable(detail, points, QStringLiteral("INDICEMNV"), QStringLiteral("ID"));
    static constexpr int kSecondIsOne[] = {1, 0};
    // Thresholds and hysteresis are stored as the spin's whole value (tenths of a percent).
    static constexpr Binding kBound[] = {
        {"RBRangeC", u"",
         withDefault(untracked(statePair("TMA_TipoFondoscala", "RBRangeV", false, kSecondIsOne)),
                     "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetRangeCode<0>, &Form::SetRangeCode<0>>("TMAFds_Tensione"),
                     "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetRangeCode<1>, &Form::SetRangeCode<1>>("TMAFds_Corrente"),
                     "0")},
        {"EditHH", u"", untracked(rangeValue("TMA_AllarmeAltoValore"))},
        {"EditH", u"", untracked(rangeValue("TMA_PreAllarmeAltoValore"))},
        {"EditL", u"", untracked(rangeValue("TMA_PreAllarmeBassoValore"))},
        {"EditLL", u"", untracked(rangeValue("TMA_AllarmeBassoValore"))},
        {"EditHist", u"", withDefault(untracked(rangeValue("TMA_Isteresi")), "1")},
        {"EditDataRed", u"", withDefault(untracked(rangeValue("TMA_DataReduction")), "1")},
        {"EditSup", u"", withDefault(untracked(rangeValue("TMA_Supervis0")), "30")},
        {"EditAlFilt", u"", range("TMA_FiltroAll")},
        {"EditGroupH", u"", range("TMA_PreAllarmeAltoGrp")},
        {"EditGroupL", u"", range("TMA_PreAllarmeBassoGrp")},
        {"EditGroupRed", u"", range("TMA_DataReductionGrp")},
        {nullptr, u"", occupation("ID_OCCUPAZIONE")},
    };
    BindControls(detail, kBound);
}

void Tfrm_telemis_ana::showVisibility()
{
    QCheckBox *log = CentrePanel->LocalLog();
    QCheckBox *print = CentrePanel->LocalPrint();
    CBLocLogAlarm->setVisible(log->isChecked());
    CBLocLogNrm->setVisible(log->isChecked());
    CBLocPrintAlarm->setVisible(print->isChecked());
    CBLocPrintNrm->setVisible(print->isChecked());
    GroupBoxConv->setVisible(print->isChecked() || RadioScaled->isChecked());
    if (RGVolt) {
        RGVolt->setVisible(!RBRangeC->isChecked());
        RGCurr->setVisible(RBRangeC->isChecked());
    }
    RadioDelta->setVisible(CyclicEnabled);
    RadioCiclic->setVisible(CyclicEnabled);
    const bool cycles = CyclicEnabled && RadioCiclic->isChecked();
    ComboBoxNumCicli->setVisible(cycles);
    LabelNumCicli->setVisible(cycles);
}

QString Tfrm_telemis_ana::GetSelectSql() const
{
    QString sql = QStringLiteral(
        "SELECT A.ID, A.INDICEMNV AS INDICEMNV, A.WTT, A.Descrizione, A.GRUPPO, A.TIPOPUNTO, "
        "A.DescrUnitTecno, A.FondoScalaSupUnitTecno, A.FondoScalaInfUnitTecno, A.ValCampoIngSup, "
        "A.ValCampoIngInf, A.CifreDaStamparePrima, A.CifreDaStampareDopo, A.StatoLogLocale, "
        "A.StatoStampaLocale, A.INVIODELTA, A.INVIOCICLICO, A.NUMCICLI, A.IEC_Measure_Type, "
        "A.IEC_Normalized_Type, ");
    if (m_timeTagged)
        sql += QStringLiteral("A.STATOCENTROA, A.STATOCENTROB, A.STATOCENTROC, A.DATASET_ID_A, "
                              "A.DATASET_ID_B, A.DATASET_ID_C, ");
    sql += QStringLiteral(
        "B.TMA_TipoFondoscala, B.TMAFds_Tensione, B.TMAFds_Corrente, B.TMA_AllarmeAltoValore, "
        "B.TMA_PreAllarmeAltoValore, B.TMA_PreAllarmeBassoValore, B.TMA_AllarmeBassoValore, "
        "B.TMA_PreAllarmeAltoGrp, B.TMA_PreAllarmeBassoGrp, B.TMA_Isteresi, B.TMA_FiltroAll, "
        "B.TMA_DataReduction, B.TMA_DataReductionGrp, B.TMA_Supervis0, B.ID_OCCUPAZIONE "
        "FROM MEASUREDNORMALIZEDVALUE AS A, TELEMISURAANALOGICA AS B "
        "WHERE B.INDICEMNV = A.ID AND A.WTT = ");
    return sql + WttLiteral();
}

QString Tfrm_telemis_ana::GetMaxIecAddrSql() const
{
    return KindMaxIecAddrSql();
}

bool Tfrm_telemis_ana::AcceptsBoardType(int boardType) const
{
    return IsAnalogInputBoard(boardType);
}

int Tfrm_telemis_ana::GetMixedSection(int boardType) const
{
    return AnalogInputSection(boardType);
}

void Tfrm_telemis_ana::EnableDetailControls(bool enable)
{
    for (QWidget *w : m_generalControls)
        w->setEnabled(enable);
    PageControl->widget(1)->setEnabled(enable);
    // The groups beside H, L and the data reduction keep what was read.
    for (TGestRange *r : {GroupHRange, GroupLRange, GroupRedRange})
        r->SetEnabled(false);
}

void Tfrm_telemis_ana::EnableControls(bool enable)
{
    if (!enable)
        PageControl->setCurrentIndex(0);
    Tform_ts_loca_base::EnableControls(enable);
}

void Tfrm_telemis_ana::DeleteRows()
{
    DeleteRowsByOccupationIds(QStringLiteral("TELEMISURAANALOGICA"),
                              {QStringLiteral("ID_OCCUPAZIONE")});
}

bool Tfrm_telemis_ana::refuse(int message, QLineEdit *focus, bool generalPage)
{
    if (generalPage)
        PageControl->setCurrentIndex(0);
    // A hidden conversion-line edit keeps its focus elsewhere.
    if (focus && focus->isVisibleTo(this))
        focus->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool Tfrm_telemis_ana::ThresholdsInOrder(std::initializer_list<TGestRange *> ranges, int empty)
{
    std::vector<int> set;
    for (TGestRange *r : ranges) {
        const int v = r->GetValue(true);
        if (v == empty)
            continue;
        if (!set.empty() && set.back() < v)
            return refuse(12);
        set.push_back(v);
    }
    bool events = CBLocLogAlarm->isChecked() || CBLocLogNrm->isChecked() ||
                  CBLocPrintNrm->isChecked() || CBLocPrintAlarm->isChecked();
    for (const TCentrePanel::Centre &c : CentrePanel->CentresShown())
        events = events || c.treat > 1;
    if (set.empty() && events)
        return refuse(14);
    return true;
}

bool Tfrm_telemis_ana::RangesAccepted(bool equalScaledRangesPass)
{
    const bool rangeEmpty =
        EditSupRange->text().trimmed().isEmpty() || EditInfRange->text().trimmed().isEmpty();
    if (RadioScaled->isChecked()) {
        if (rangeEmpty)
            return refuse(8, EditSupRange, true);
        // A stored range with a fraction is no scaled range.
        const std::optional<long long> sup = integer(EditSupRange->text());
        const std::optional<long long> inf = integer(EditInfRange->text());
        if (!sup)
            return refuse(600, EditSupRange, true);
        if (!inf)
            return refuse(600, EditInfRange, true);
        if (*sup < *inf || (*sup == *inf && !equalScaledRangesPass))
            return refuse(64, EditSupRange, true);
        if (*sup > 32767)
            return refuse(62, EditSupRange, true);
        if (*inf < -32768)
            return refuse(63, EditInfRange, true);
    }
    if (CentrePanel->LocalPrint()->isChecked()) {
        if (rangeEmpty)
            return refuse(8, EditSupRange, true);
        if (*real(EditInfRange->text()) > *real(EditSupRange->text()))
            return refuse(9, EditInfRange, true);
    }
    return true;
}

bool Tfrm_telemis_ana::ConversionLineIsNumeric()
{
    for (QLineEdit *e : {EditSupRange, EditInfRange, EditSupVal, EditInfVal}) {
        if (!e->text().trimmed().isEmpty() && !real(e->text()))
            return refuse(600, e);
    }
    // The digit counts are whole numbers; the key filter lets a lone "-" through.
    for (QLineEdit *e : {EditNumDigit, EditNumDecDigit}) {
        if (!e->text().trimmed().isEmpty() && !WholeNumber::parse(e->text()))
            return refuse(600, e);
    }
    return true;
}

bool Tfrm_telemis_ana::ValidateDetails()
{
    if (!Tform_ts_loca_base::ValidateDetails() || !ConversionLineIsNumeric())
        return false;
    if (!RangesAccepted(false))
        return false;
    if (!ThresholdsInOrder({HHRange, HRange, LRange, LLRange}, -1))
        return false;
    if (CentrePanel->LocalLog()->isChecked() && !CBLocLogAlarm->isChecked() &&
        !CBLocLogNrm->isChecked())
        return refuse(18);
    if (CentrePanel->LocalPrint()->isChecked() && !CBLocPrintNrm->isChecked() &&
        !CBLocPrintAlarm->isChecked())
        return refuse(19);
    return true;
}

} // namespace plantforge
