// The serial measurement base.
#include "plantforge/points_field/TFormBaseSerMe.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {
namespace {

// The Pexolt devices' measurement registers, inclusive runs.
constexpr std::pair<long long, long long> kPexoltAddressRanges[] = {
    {12, 12},     {150, 150},   {503, 503},   {1006, 1006}, {1090, 1090},
    {1110, 1114}, {2014, 2014}, {2460, 2460}, {2510, 2511}};

} // namespace

TFormBaseSerMe::TFormBaseSerMe(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged,
                               const char *objectName, const QString &caption,
                               TCentrePanel::Treatment treatment)
    : TFormBaseTsSer(db, mdiParent, plant::code::MeasuredValue, timeTagged, treatment)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    QWidget *area = KindArea();
    auto *outer = new QVBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = makeNamed<QTabWidget>(area, "PageControl1");
    TabSheet1 = makeNamed<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = makeNamed<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("General"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Telemeasurement"));
    outer->addWidget(PageControl1);
    auto *general = new QGridLayout(TabSheet1);
    auto *companions = makeNamed<QGroupBox>(TabSheet1, "PanelLocalEvents");
    auto *c = new QGridLayout(companions);
    CheckBoxAlL = makeNamed<QCheckBox>(companions, "CheckBoxAlL", QStringLiteral("Alarm"));
    CheckBoxNrmL = makeNamed<QCheckBox>(companions, "CheckBoxNrmL", QStringLiteral("Back Nrm"));
    CheckBoxAlP = makeNamed<QCheckBox>(companions, "CheckBoxAlP", QStringLiteral("Alarm"));
    CheckBoxNrmP = makeNamed<QCheckBox>(companions, "CheckBoxNrmP", QStringLiteral("Back Nrm"));
    c->addWidget(makeNamed<QLabel>(companions, "LabelLocLogEvents", QStringLiteral("Local Log.")),
                 0, 0);
    c->addWidget(CheckBoxAlL, 0, 1);
    c->addWidget(CheckBoxNrmL, 0, 2);
    c->addWidget(
        makeNamed<QLabel>(companions, "LabelLocPrintEvents", QStringLiteral("Local Print")), 1, 0);
    c->addWidget(CheckBoxAlP, 1, 1);
    c->addWidget(CheckBoxNrmP, 1, 2);
    general->addWidget(companions, 9, 0, 1, 2);
    general->setRowStretch(10, 1);

    auto *tele = new QGridLayout(TabSheet2);
    PanelRb = makeNamed<QWidget>(TabSheet2, "PanelRb");
    PanelSoglie = makeNamed<QGroupBox>(TabSheet2, "PanelSoglie");
    LabelReadFunc = makeNamed<QLabel>(TabSheet2, "LabelReadFunc", QStringLiteral("Read Function"));
    ComboBoxReadFunc = makeNamed<QComboBox>(TabSheet2, "ComboBoxReadFunc");
    ComboBoxReadFunc->addItems({QStringLiteral("3"), QStringLiteral("4")});
    tele->addWidget(LabelReadFunc, 0, 0);
    tele->addWidget(ComboBoxReadFunc, 0, 1);
    tele->addWidget(PanelRb, 1, 0, 1, 2);
    tele->addWidget(PanelSoglie, 8, 0, 1, 2);
    tele->setRowStretch(9, 1);
    LabelReadFunc->hide();
    ComboBoxReadFunc->hide();

    CentrePanel->IecAddrEdit()->SetPointKind(timeTagged ? 6 : 5);
    for (QCheckBox *b : {CheckBoxAlL, CheckBoxNrmL, CheckBoxAlP, CheckBoxNrmP}) {
        b->hide();
        connect(b, &QCheckBox::toggled, this, [this] { ChangedByUser(); });
    }
    for (QCheckBox *b : {CentrePanel->LocalLog(), CentrePanel->LocalPrint()})
        connect(b, &QCheckBox::toggled, this, [this] { RefreshCompanions(); });
    connect(ComboBoxReadFunc, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
}

void TFormBaseSerMe::BindMeasureColumns()
{
    using Form = TFormBaseSerMe;
    static constexpr Binding kLocalEvents[] = {
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::GetLocalEvents<0>, &Form::SetLocalEvents<0>>("StatoLogLocale"), "0"))},
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::GetLocalEvents<1>, &Form::SetLocalEvents<1>>("StatoStampaLocale"),
             "0"))},
    };
    BindControls(PointTable(), kLocalEvents);
    static constexpr Binding kReadFunc[] = {
        {nullptr, u"",
         keepingLast(
             withDefault(member<&Form::GetReadFunc, &Form::SetReadFunc>("READ_FUNC"), "3"))},
    };
    BindControls(MappingTable(), kReadFunc);
}

// The local event code: 0 none, 1 alarm, 2 back to normal, 3 both.
template <int K> QString TFormBaseSerMe::GetLocalEvents()
{
    QCheckBox *on = K == 0 ? CentrePanel->LocalLog() : CentrePanel->LocalPrint();
    const bool alarm = (K == 0 ? CheckBoxAlL : CheckBoxAlP)->isChecked();
    const bool normal = (K == 0 ? CheckBoxNrmL : CheckBoxNrmP)->isChecked();
    if (!on->isChecked())
        return QStringLiteral("0");
    return QString::number(alarm && normal ? 3 : alarm ? 1 : normal ? 2 : 0);
}

template <int K> void TFormBaseSerMe::SetLocalEvents(const QString &text)
{
    const long long code = WholeNumber::parse(text).value_or(0);
    (K == 0 ? CheckBoxAlL : CheckBoxAlP)->setChecked(code == 1 || code == 3);
    (K == 0 ? CheckBoxNrmL : CheckBoxNrmP)->setChecked(code == 2 || code == 3);
    RefreshCompanions();
}

void TFormBaseSerMe::RefreshCompanions()
{
    const bool alarms = HasAlarmTreatment();
    const bool log = alarms && CentrePanel->LocalLog()->isChecked();
    const bool print = alarms && CentrePanel->LocalPrint()->isChecked();
    CheckBoxAlL->setVisible(log);
    CheckBoxNrmL->setVisible(log);
    CheckBoxAlP->setVisible(print);
    CheckBoxNrmP->setVisible(print);
}

QString TFormBaseSerMe::GetReadFunc()
{
    switch (CurrentLineType()) {
    case 11:
    case 21:
        LoadedReadFunc =
            ComboBoxReadFunc->currentIndex() == 1 ? QStringLiteral("4") : QStringLiteral("3");
        break;
    case 12:
        LoadedReadFunc = QStringLiteral("6");
        break;
    default:
        LoadedReadFunc = QStringLiteral("0");
        break;
    }
    return LoadedReadFunc;
}

void TFormBaseSerMe::SetReadFunc(const QString &text)
{
    ComboBoxReadFunc->setCurrentIndex(text.trimmed() == QLatin1String("4") ? 1 : 0);
    LoadedReadFunc = text;
}

bool TFormBaseSerMe::HasAlarmTreatment() const
{
    const int type = CurrentLineType();
    return type == 11 || type == 12 || type == 21;
}

bool TFormBaseSerMe::CheckPointAddress(long long address)
{
    for (const auto &[from, to] : kPexoltAddressRanges)
        if (address >= from && address <= to)
            return true;
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1091),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

TFormBaseTsSer::Query TFormBaseSerMe::PointAddressUniqueSql(long long line, long long slave,
                                                            long long common, long long point)
{
    Query q = TFormBaseTsSer::PointAddressUniqueSql(line, slave, common, point);
    const int type = CurrentLineType();
    if (type == 11 || type == 21) {
        q.sql += " AND A.READ_FUNC = ?";
        q.params.emplace_back(ComboBoxReadFunc->currentIndex() == 1 ? 4 : 3);
    }
    return q;
}

bool TFormBaseSerMe::KindMappingChanged()
{
    const int type = CurrentLineType();
    if (type != 11 && type != 21)
        return false;
    const QString func =
        ComboBoxReadFunc->currentIndex() == 1 ? QStringLiteral("4") : QStringLiteral("3");
    return func != LoadedReadFunc;
}

QString TFormBaseSerMe::MeasureSelect(const QStringList &pointColumns,
                                      const QStringList &mappingColumns, bool shortFloat) const
{
    return JoinedSelect(
        QStringList{QStringLiteral("ID"), QStringLiteral("IndiceMNV"), QStringLiteral("WTT"),
                    QStringLiteral("Gruppo"), QStringLiteral("Descrizione"),
                    QStringLiteral("TipoPunto"), QStringLiteral("StatoLogLocale"),
                    QStringLiteral("StatoStampaLocale")} +
            pointColumns,
        QStringList{
            QStringLiteral("TrattStampaLocale"), QStringLiteral("TrattLogLocale"),
            QStringLiteral("ID_LINEA"), QStringLiteral("SLAVE_ADDR"), QStringLiteral("POINT_ADDR"),
            QStringLiteral("COMM_ADDR"), QStringLiteral("READ_FUNC"),
            QStringLiteral("TMA_AllarmeAltoValore"), QStringLiteral("TMA_PreAllarmeAltoValore"),
            QStringLiteral("TMA_PreAllarmeBassoValore"), QStringLiteral("TMA_AllarmeBassoValore"),
            QStringLiteral("TMA_PreAllarmeAltoGrp"), QStringLiteral("TMA_PreAllarmeBassoGrp"),
            QStringLiteral("TMA_Isteresi"), QStringLiteral("TMA_FiltroAll")} +
            mappingColumns,
        WttFilter() + QStringLiteral(" AND BRIX_M_ME.COUNTER_ID IS NULL AND ") +
            (shortFloat ? QStringLiteral("BRIX_M_ME.TMSF <> 0")
                        : QStringLiteral("(BRIX_M_ME.TMSF = 0 OR BRIX_M_ME.TMSF IS NULL)")));
}

bool TFormBaseSerMe::RegisterTaken(const char *sql, long long address)
{
    const long long line = WholeNumber::parse(GetLineIdText()).value_or(0);
    const long long slave = WholeNumber::parse(GetSlaveAddrText()).value_or(0);
    const long long func = WholeNumber::parse(GetReadFunc()).value_or(0);
    return Database().scalar(sql, {line, slave, func, address}).toInt() > 0;
}

bool TFormBaseSerMe::AnyCentreWithAlarm()
{
    for (const TCentrePanel::Centre &c : CentrePanel->StoreShownCentre())
        if (c.treat > 1)
            return true;
    return false;
}

bool TFormBaseSerMe::ThresholdsInOrder(const std::vector<std::optional<double>> &values)
{
    for (std::size_t high = 0; high < values.size(); ++high)
        for (std::size_t low = high + 1; low < values.size(); ++low)
            if (values[high] && values[low] && *values[high] < *values[low]) {
                ShowErrorMessage(12, this);
                return false;
            }
    return true;
}

} // namespace plantforge
