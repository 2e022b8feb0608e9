// The serial short-float measurement editor.
#include "plantforge/points_field/Tfrm_serial_mef.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/points_field/TypedKeys.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace plantforge {
namespace {

constexpr const char *kDecimalNames[] = {"EditHH",   "EditH",       "EditL",         "EditLL",
                                         "EditHist", "EditDataRed", "EditSupZeroVal"};
constexpr const char16_t *kDecimalCaptions[] = {
    u"HH", u"H", u"L", u"LL", u"Histeresys", u"Data Reduction", u"Sup. Zero Value"};

// A decimal number typed with "." or ","; none for an empty text or one that is no number.
std::optional<double> decimal(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

Tfrm_serial_mef::Tfrm_serial_mef(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : TFormBaseSerMe(db, mdiParent, timeTagged,
                     timeTagged ? "frm_serial_mef_wtt" : "frm_serial_mef",
                     timeTagged ? QStringLiteral("Telemeasurement Short Float with Time Tag")
                                : QStringLiteral("Telemeasurements Short Float"),
                     TCentrePanel::Treatment::Measure)
{
    auto *th = new QGridLayout(PanelSoglie);
    for (std::size_t i = 0; i < m_decimals.size(); ++i) {
        QLineEdit *e = makeNamed<QLineEdit>(PanelSoglie, QLatin1String(kDecimalNames[i]));
        TypedKeys::Install(e, DigitKeys(true), 0, true);
        th->addWidget(
            makeNamed<QLabel>(PanelSoglie,
                              QStringLiteral("Label") + QLatin1String(kDecimalNames[i]).mid(4),
                              QString::fromUtf16(kDecimalCaptions[i])),
            int(i), 0);
        th->addWidget(e, int(i), 1);
        m_decimals[i] = e;
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    }
    const auto spin = [&](const char *name, const QString &caption, int row, int column) {
        const QString n = QLatin1String(name);
        auto *label = makeNamed<QLabel>(PanelSoglie, QStringLiteral("Label") + n, caption);
        auto *edit = makeNamed<QLineEdit>(PanelSoglie, QStringLiteral("Edit") + n);
        auto *up = makeSpinButton(PanelSoglie, QStringLiteral("BtnUp") + n, QStringLiteral("+"));
        auto *down = makeSpinButton(PanelSoglie, QStringLiteral("BtnDw") + n, QStringLiteral("-"));
        th->addWidget(label, row, column);
        th->addWidget(edit, row, column + 1);
        th->addWidget(up, row, column + 2);
        th->addWidget(down, row, column + 3);
        return std::tuple{edit, up, down};
    };
    auto [filt, filtUp, filtDown] = spin("AlFilt", QStringLiteral("Alarm filter (s)"), 7, 0);
    auto [gh, ghUp, ghDown] = spin("GroupH", QStringLiteral("Group"), 1, 2);
    auto [gl, glUp, glDown] = spin("GroupL", QStringLiteral("Group"), 2, 2);
    EditAlFilt = filt;
    EditGroupH = gh;
    EditGroupL = gl;
    new TGestRange(filt, filtUp, filtDown, 0, 2550, 1, 10, 0, QString(), QString());
    new TGestRange(gh, ghUp, ghDown, 0, 16, 1, 1, 0, QString(), QString());
    new TGestRange(gl, glUp, glDown, 0, 16, 1, 1, 0, QString(), QString());

    FormCreate();
    BindMeasureColumns();
    using Form = Tfrm_serial_mef;
    static constexpr Binding kMapping[] = {
        {nullptr, u"",
         withDefault(member<&Form::GetDecimal<5>, &Form::SetDecimal<5>>("TMSF_DATA_RED"), "1")},
        {nullptr, u"", member<&Form::GetDecimal<0>, &Form::SetDecimal<0>>("TMA_AllarmeAltoValore")},
        {nullptr, u"",
         member<&Form::GetDecimal<1>, &Form::SetDecimal<1>>("TMA_PreAllarmeAltoValore")},
        {nullptr, u"",
         member<&Form::GetDecimal<2>, &Form::SetDecimal<2>>("TMA_PreAllarmeBassoValore")},
        {nullptr, u"",
         member<&Form::GetDecimal<3>, &Form::SetDecimal<3>>("TMA_AllarmeBassoValore")},
        {"EditGroupH", u"", range("TMA_PreAllarmeAltoGrp")},
        {"EditGroupL", u"", range("TMA_PreAllarmeBassoGrp")},
        {nullptr, u"", member<&Form::GetDecimal<4>, &Form::SetDecimal<4>>("TMA_Isteresi")},
        {"EditAlFilt", u"", range("TMA_FiltroAll")},
        // Every save keeps the point a short float.
        {nullptr, u"", withDefault(fixed("TMSF", "True"), "True")},
        {nullptr, u"", member<&Form::GetDecimal<6>, &Form::SetDecimal<6>>("TMSF_SupZeroVal")},
    };
    BindControls(MappingTable(), kMapping);
    EnableKindControls(false);
}

template <int I> QString Tfrm_serial_mef::GetDecimal()
{
    const QString t = m_decimals[I]->text().trimmed();
    const std::optional<double> v = decimal(t);
    // Checked before the save; a text that is no number never reaches it.
    return v ? QString(t).replace(u',', u'.') : QString();
}

template <int I> void Tfrm_serial_mef::SetDecimal(const QString &text)
{
    m_decimals[I]->setText(text);
}

QString Tfrm_serial_mef::GetSelectSql() const
{
    return MeasureSelect({},
                         {QStringLiteral("TMSF"), QStringLiteral("TMSF_SupZeroVal"),
                          QStringLiteral("TMSF_DATA_RED")},
                         true);
}

void Tfrm_serial_mef::LineTypeChanged()
{
    for (QWidget *w : std::initializer_list<QWidget *>{PanelRb, ComboBoxReadFunc, LabelReadFunc})
        w->hide();
    if (CurrentLineType() == 11) {
        for (QWidget *w : std::initializer_list<QWidget *>{ComboBoxReadFunc, LabelReadFunc,
                                                           PanelSoglie, PanelRb})
            w->show();
    }
    RefreshCompanions();
}

void Tfrm_serial_mef::EnableKindControls(bool enable)
{
    PageControl1->setEnabled(enable);
    for (QCheckBox *b : {CheckBoxAlL, CheckBoxNrmL, CheckBoxAlP, CheckBoxNrmP})
        b->setEnabled(enable);
}

bool Tfrm_serial_mef::warnNegative(QLineEdit *edit)
{
    const std::optional<double> v = decimal(edit->text());
    if (!v || *v >= 0)
        return false;
    PageControl1->setCurrentWidget(TabSheet2);
    edit->setFocus();
    platform::ui::messageBox(
        this, QStringLiteral("WARNING"),
        LoadMessage(1078).replace(QStringLiteral("%f"), QString::asprintf("%f", 0.0)),
        platform::ui::Icon::Warning, platform::ui::Buttons::Ok);
    return true;
}

bool Tfrm_serial_mef::ValidateAlarmTreatment()
{
    for (QLineEdit *e : m_decimals) {
        if (!e->text().trimmed().isEmpty() && !decimal(e->text())) {
            ShowErrorMessage(600, this);
            return false;
        }
    }
    const std::vector<std::optional<double>> thresholds = {
        decimal(m_decimals[0]->text()), decimal(m_decimals[1]->text()),
        decimal(m_decimals[2]->text()), decimal(m_decimals[3]->text())};
    if (!ThresholdsInOrder(thresholds))
        return false;
    const bool none = std::none_of(thresholds.begin(), thresholds.end(),
                                   [](const std::optional<double> &v) { return v.has_value(); });
    if (none && AnyCentreWithAlarm()) {
        ShowErrorMessage(14, this);
        return false;
    }
    if (warnNegative(m_decimals[4]) || warnNegative(m_decimals[5]))
        return false;
    return true;
}

bool Tfrm_serial_mef::Validate()
{
    if (!TFormBaseSerMe::Validate())
        return false;
    if (CurrentLineType() != 11)
        return true;
    const long long p = WholeNumber::parse(GetPointAddrText()).value_or(0);
    constexpr const char *kSp = "SELECT COUNT(*) FROM BRIX_M_SP WHERE ID_LINEA = ? AND "
                                "SLAVE_ADDR = ? AND READ_FUNC = ? AND POINT_ADDR = ?";
    constexpr const char *kDp = "SELECT COUNT(*) FROM BRIX_M_DP WHERE ID_LINEA = ? AND "
                                "SLAVE_ADDR = ? AND READ_FUNC = ? AND POINT_ADDR = ?";
    constexpr const char *kMe = "SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND "
                                "SLAVE_ADDR = ? AND READ_FUNC = ? AND POINT_ADDR = ?";
    // Both registers free of single and double points, no short float below covering the
    // first, no measured value of any kind on the second.
    const bool clash = RegisterTaken(kSp, p) || RegisterTaken(kSp, p + 1) ||
                       RegisterTaken(kDp, p) || RegisterTaken(kDp, p + 1) ||
                       RegisterTaken("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND "
                                     "SLAVE_ADDR = ? AND READ_FUNC = ? AND POINT_ADDR = ? AND "
                                     "TMSF <> 0",
                                     p - 1) ||
                       RegisterTaken(kMe, p + 1);
    if (clash) {
        ShowErrorMessage(1006, this);
        return false;
    }
    return true;
}

} // namespace plantforge
