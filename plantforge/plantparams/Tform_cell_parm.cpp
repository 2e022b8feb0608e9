// General parameters form. Everything is written in one transaction after the checks, and the
// diagnostic points of hardware that was switched off are removed in the same transaction.
#include "plantforge/plantparams/Tform_cell_parm.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/ShowPages.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/plantparams/FormControls.h"
#include "plantforge/plantparams/IpAddressFrame.h"
#include "plantforge/plantparams/RangeControl.h"
#include "plantforge/plantparams/TimeZoneEditor.h"
#include "plantforge/framework/CentreRows.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>
#include <utility>
#include <vector>

namespace plantforge {

namespace {

constexpr int kSntpAddressMissing = 94;
constexpr int kIpAddressMissing = 52;
constexpr int kBadPort = 1205;
constexpr int kIedNameMissing = 1352;
constexpr int kApNameMissing = 1353;
constexpr int kCidTemplateMissing = 1393;
constexpr int kGooseWillBeDeleted = 506;
constexpr int kDeselectOnCheck = 20;

// Diagnostic fault types whose points go with their hardware.
constexpr int kFaultCpuA = 6;
constexpr int kFaultCpuB = 12;
constexpr int kFaultUs = 7;
constexpr int kFaultGps = 13;
constexpr int kFaultSecondPower = 15;

// Sincr_orario codes in the order of the radio buttons.
enum TimeSource { GpsBased = 1, Remote = 0, DistributedGps = 2, Sntp = 3, IrigB = 4, Ptpv2 = 5 };

constexpr RadioCode kColumns[] = {{"RadioButton80Col", 80}, {"RadioButton132Col", 132}};
constexpr RadioCode kPrinterKinds[] = {{"RadioButtonLocalPrint", 0}, {"RadioButtonLanPrint", 1}};
constexpr RadioCode kFrequencies[] = {{"RadioButton50Hz", 50}, {"RadioButton60Hz", 60}};
constexpr RadioCode kIdentificationTypes[] = {{"RBType0", 0}, {"RBType1", 1}, {"RBType2", 2}};
constexpr RadioCode kTimeSources[] = {
    {"RadioButtonRemote", Remote}, {"RadioButtonGPSBased", GpsBased},
    {"RadioButtonDistributedGPS", DistributedGps}, {"RadioButtonSNTP", Sntp},
    {"RadioButtonIRIGB", IrigB}, {"RadioButtonPTPv2", Ptpv2}};

// The columns that hold what one control shows; the columns with rules of their own are
// bound in the constructor.
const Binding kBindings[] = {
    {"ComboBoxLocalScada", u"", code("Scada_locale")},
    {"ComboBoxTrendDest", u"", code("TREND_SCADA")},
    {"CheckBoxPrinter", u"", yesNo("stampante_presente")},
    {"RadioButton80Col", u"", radioCodes("Colonne_Stampa", kColumns)},
    {"RadioButtonLocalPrint", u"", radioCodes("Tipo_stampante", kPrinterKinds)},
    {"RadioButton50Hz", u"", radioCodes("Freq_rete", kFrequencies)},
    {"RadioButtonCyclic", u"", radioPair("InvioCiclicoMisure", "RadioButtonDelta")},
    {"EditCicle", u"", range("TmCiclicoMisure")},
    {"CheckBoxSpont", u"", yesNo("InitSpont")},
    {"RBType0", u"", radioCodes("Tipo_Identificazione", kIdentificationTypes)},
    {"RadioButtonGPSBased", u"", radioCodes("Sincr_orario", kTimeSources)},
    {"EditSyncLoseInt", u"", range("Sync_lose_int")},
    {"EditSnptPer", u"", range("SNPT_PER", false)},
    {"CheckBoxNoLocalSntp", u"", yesNo("NO_LOCAL_SNTP")},
    {"EditNumMulti", u"", range("N_MULTICAST", false)},
    {"EditMultiInter", u"", range("MULTICAST_INTERVALL", false)},
    {"EditTestFrameInterv", u"", text("TEST_FRAME_INTERV")},
    {"EditTmoTestFrm", u"", range("TMO_TEST_FRAME", false)},
    {"EditTmoArm", u"", range("TMO_ARMAMENTO", false)},
    {"EditTmSendCCs", u"", range("TMO_CCS_FRAME", false)},
    {"EditTTLCSS", u"", range("TTL_CCS_FRAME", false)},
    {"CBRxUnicast", u"", yesNo("ENAB_RX_UNICAST")},
    {"EditMulticPN", u"", text("MULTICAST_PORTNUM")},
    {"EditUnicPN", u"", text("UNICAST_PORTNUM")},
    {"EditMulticPN_ETH2", u"", text("MULTICAST_PORTNUM_ETH2")},
    {"EditUnicPN_ETH2", u"", text("UNICAST_PORTNUM_ETH2")},
    {"CBGooseOut", u"", yesNo("ENAB_GOOSE_OUT")},
};

struct Range
{
    TGestRange *editor = nullptr;
    QLineEdit *edit = nullptr;
    QPushButton *up = nullptr, *down = nullptr;
};

QComboBox *centreList(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char *item :
         {"Center A", "Center B", "Center C", "Center D", "Center E", "Center F", "None"})
        box->addItem(QString::fromLatin1(item));
    return box;
}

QString text(const platform::db::Statement &row, const char *column)
{
    return QString::fromStdString(row.column(column).toText());
}

bool validPort(const QString &t)
{
    return WholeNumber::parse(t, 1, 65535).has_value();
}

} // namespace

struct Tform_cell_parm::Controls
{
    // Plant block.
    QLabel *amendment;
    QComboBox *localScada, *trendDest;
    QCheckBox *printer;
    QGroupBox *printerGroup;
    QRadioButton *col80, *col132, *localPrint, *lanPrint, *hz50, *hz60, *delta, *cyclic;
    QGroupBox *telemeasureGroup;
    QLabel *cycleLabel, *cycleUnit;
    Range cycle;
    QCheckBox *spont;
    QRadioButton *type0, *type1, *type2;
    QCheckBox *deselect;
    QLabel *deselectLabel, *deselectUnit;
    Range deselectTimeout;
    QCheckBox *cpu, *power, *gps, *us;
    QGroupBox *redundancy;
    std::array<QRadioButton *, 3> red;
    // Time synchronisation.
    QRadioButton *gpsBased, *remote, *distributedGps, *sntp, *irigb, *ptpv2;
    TimeZoneEditor *timeZone;
    QLineEdit *timeZoneEdit;
    Range syncLose;
    QWidget *panelGps, *panelSntp, *panelPtp, *panelPtp2;
    QRadioButton *trimble, *quenlo;
    Range sntpPeriod;
    IpAddressFrame *sntpAddress;
    QCheckBox *noLocalSntp;
    Range ptpTmoRx, ptpMaxPps, ptpPollTmo, vlan1, vlan2;
    QLabel *vlan1Label, *vlan2Label;
    QCheckBox *eth1, *eth2;
    // Multicast services.
    QCheckBox *listener, *zeka;
    IpAddressFrame *listenerGroup[2];
    IpAddressFrame *zekaGroup[2][5];
    IpAddressFrame *unicastListener[2];
    QLineEdit *multicastPort[2], *unicastPort[2];
    Range numMulti, multiInterval, tmoTestFrame, tmoArm, tmSendCcs, ttlCcs;
    QLineEdit *testFrameInterval;
    QCheckBox *rxUnicast, *gooseOut;
    QWidget *panelGoose;
    QLineEdit *iedName, *apName;
    std::vector<QWidget *> listenerDependents, zekaDependents, portDependents;
};

namespace {

Range makeRange(QWidget *parent, QBoxLayout *into, const char *name, int min, int max, int step,
                int divisor = 1)
{
    RangeControl rc = makeRangeControl(parent, QString::fromLatin1(name));
    into->addLayout(rc.row);
    Range r;
    r.edit = rc.edit;
    r.up = rc.up;
    r.down = rc.down;
    r.editor = new TGestRange(rc.edit, rc.up, rc.down, min, max, step, divisor);
    return r;
}

// Label, range editor and unit on one row of a form layout.
Range rangeRow(QWidget *parent, QFormLayout *form, const char *caption, const char *name, int min,
               int max, int step, const char *unit = nullptr, QLabel **labelOut = nullptr,
               QLabel **unitOut = nullptr)
{
    auto *row = new QHBoxLayout;
    Range r = makeRange(parent, row, name, min, max, step);
    QLabel *unitLabel = nullptr;
    if (unit) {
        unitLabel = controls::label(parent, QString::fromLatin1(name) + QStringLiteral("Unit"),
                                    QString::fromLatin1(unit));
        row->addWidget(unitLabel);
    }
    auto *label = controls::label(parent, QString::fromLatin1(name) + QStringLiteral("Label"),
                                  QString::fromLatin1(caption));
    form->addRow(label, row);
    if (labelOut)
        *labelOut = label;
    if (unitOut)
        *unitOut = unitLabel;
    return r;
}

void addRangeWidgets(std::vector<QWidget *> &into, const Range &r)
{
    into.insert(into.end(), {r.edit, r.up, r.down});
}

} // namespace

Tform_cell_parm::Tform_cell_parm(platform::db::Connection &db, QString cidTemplatePath,
                                 QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("PARAMETRI_GENERALI"), false}, parent),
      c(new Controls{}), m_cidTemplatePath(std::move(cidTemplatePath))
{
    setObjectName(QStringLiteral("form_cell_parm"));
    setWindowTitle(QStringLiteral("General Parameters"));
    auto *layout = new QVBoxLayout(ClientArea());
    auto *pages = new QTabWidget(ClientArea());
    pages->setObjectName(QStringLiteral("PageControlGeneral"));
    auto *plantPage = new QWidget(pages);
    auto *syncPage = new QWidget(pages);
    auto *multicastPage = new QWidget(pages);
    pages->addTab(plantPage, QStringLiteral("Plant"));
    pages->addTab(syncPage, QStringLiteral("Time Syncronization"));
    pages->addTab(multicastPage, QStringLiteral("Multicast"));
    layout->addWidget(pages);
    buildPlantBlock(plantPage);
    buildTimeSync(syncPage);
    buildMulticast(multicastPage);
    // The states the controls start from; the loaded values change them.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             c->gpsBased, c->trimble, c->col80, c->localPrint, c->hz50, c->delta, c->type0, c->us})
        b->setChecked(true);

    const QString table = QStringLiteral("PARAMETRI_GENERALI");
    BindControls(table, kBindings);
    bindRuledColumns(table);
    LoadSingleRow();
}

void Tform_cell_parm::bindRuledColumns(const QString &table)
{
    using Form = Tform_cell_parm;
    // The PTP values count only while PTP is the source; otherwise their defaults are kept.
    static constexpr auto ptp = [](const char *column, const char *otherwise) {
        return untracked(onlyWhile(range(column, false), "RadioButtonPTPv2", otherwise));
    };
    static constexpr auto ptpPort = [](const char *column) {
        return untracked(onlyWhile(yesNo(column), "RadioButtonPTPv2", "0"));
    };
    static constexpr RadioCode kGpsTypes[] = {{"RadioButtonGPS_Trimble", 0},
                                              {"RadioButtonGPS_Quenlo", 1}};
    static constexpr RadioCode kZekaRoles[] = {{"CBListener", 1}, {"CBZeka", 2}};
    // The address frames hold their whole dotted text.
    constexpr auto address = member<&IpAddressFrame::text, &IpAddressFrame::setText>;
    static constexpr Binding kRuled[] = {
        {nullptr, u"", member<&Form::TimeZoneText, &Form::ShowTimeZone>("Fuso_Orario")},
        {"EditPTPv2_tmoRx", u"", ptp("PTPV2_TMORX", "10")},
        {"EditPTPv2_MaxPPS", u"", ptp("PTPV2_MAXPPS", "20000")},
        {"EditPTPv2_PollTmo", u"", ptp("PTPV2_POLLTMO", "30")},
        {"EditPTPv2_VLAN1", u"", ptp("PTPV2_VLAN1", "0")},
        {"EditPTPv2_VLAN2", u"", ptp("PTPV2_VLAN2", "0")},
        {"CheckBoxPTPv2_Eth1", u"", ptpPort("PTPV2_ETH1")},
        {"CheckBoxPTPv2_Eth2", u"", ptpPort("PTPV2_ETH2")},
        {"RadioButtonGPS_Trimble", u"",
         untracked(onlyWhile(radioCodes("GPS_TYPE", kGpsTypes, "0"), "RadioButtonGPSBased", "0"))},
        {nullptr, u"", member<&Form::DeselectText, &Form::ShowDeselect>("TmoDeselect")},
        {"CBListener", u"", untracked(checkBits("ZEKA_TYPE", kZekaRoles, true))},
        {"FrameEditIpSnpt", u"", address("SNPT_ADDR")},
        {"FrameEditIpListener", u"", address("MULTICAST_LISTENER")},
        {"FrameEditIpUnicList", u"", address("UNICAST_IP_LISTENER")},
        {"FrameEditIpZEKA1", u"", address("MULTICAST_ZEKA_1")},
        {"FrameEditIpZEKA2", u"", address("MULTICAST_ZEKA_2")},
        {"FrameEditIpZEKA3", u"", address("MULTICAST_ZEKA_3")},
        {"FrameEditIpZEKA4", u"", address("MULTICAST_ZEKA_4")},
        {"FrameEditIpZEKA5", u"", address("MULTICAST_ZEKA_5")},
        {"FrameEditIpListener_ETH2", u"", address("MULTICAST_LISTENER_ETH2")},
        {"FrameEditIpUnicList_ETH2", u"", address("UNICAST_IP_LISTENER_ETH2")},
        {"FrameEditIpZEKA1_ETH2", u"", address("MULTICAST_ZEKA_1_ETH2")},
        {"FrameEditIpZEKA2_ETH2", u"", address("MULTICAST_ZEKA_2_ETH2")},
        {"FrameEditIpZEKA3_ETH2", u"", address("MULTICAST_ZEKA_3_ETH2")},
        {"FrameEditIpZEKA4_ETH2", u"", address("MULTICAST_ZEKA_4_ETH2")},
        {"FrameEditIpZEKA5_ETH2", u"", address("MULTICAST_ZEKA_5_ETH2")},
        // The GOOSE names are kept only while GOOSE output is on.
        {nullptr, u"", member<&Form::IedNameText, &Form::KeepIedName>("IED_NAME")},
        {nullptr, u"", member<&Form::ApNameText, &Form::KeepApName>("AP_NAME")},
    };
    BindControls(table, kRuled);
}

QString Tform_cell_parm::TimeZoneText()
{
    return QString::number(c->timeZone->stored());
}

void Tform_cell_parm::ShowTimeZone(const QString &t)
{
    c->timeZone->setStored(t.toDouble());
}

QString Tform_cell_parm::DeselectText()
{
    return QString::number(c->deselect->isChecked() ? m_deselect : 0);
}

void Tform_cell_parm::ShowDeselect(const QString &t)
{
    const int deselect = t.toInt();
    c->deselect->setChecked(deselect != 0);
    c->deselectTimeout.editor->SetValue(deselect);
    c->deselectLabel->setVisible(deselect != 0);
    c->deselectUnit->setVisible(deselect != 0);
    c->deselectTimeout.editor->SetVisible(deselect != 0);
}

QString Tform_cell_parm::IedNameText()
{
    return c->gooseOut->isChecked() ? c->iedName->text() : m_gooseNames[c->iedName];
}

void Tform_cell_parm::KeepIedName(const QString &t)
{
    m_gooseNames[c->iedName] = t;
}

QString Tform_cell_parm::ApNameText()
{
    return c->gooseOut->isChecked() ? c->apName->text() : m_gooseNames[c->apName];
}

void Tform_cell_parm::KeepApName(const QString &t)
{
    m_gooseNames[c->apName] = t;
}

Tform_cell_parm::~Tform_cell_parm()
{
    delete c;
}

void Tform_cell_parm::buildPlantBlock(QWidget *page)
{
    auto *form = new QFormLayout(page);
    // A list as wide as its longest item, not as the window.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Amendment Version"),
                 c->amendment = controls::label(page, QStringLiteral("LabelAmendmentVersion"), {}));
    form->addRow(QStringLiteral("Local Scada"),
                 c->localScada = centreList(page, "ComboBoxLocalScada"));
    form->addRow(QStringLiteral("Trend Destination"),
                 c->trendDest = centreList(page, "ComboBoxTrendDest"));

    c->printer =
        controls::checkBox(page, QStringLiteral("CheckBoxPrinter"), QStringLiteral("Printer Used"));
    form->addRow(c->printer);
    c->printerGroup = new QGroupBox(QStringLiteral("Printer"), page);
    c->printerGroup->setObjectName(QStringLiteral("GroupBoxPrinter"));
    auto *pg = new QGridLayout(c->printerGroup);
    auto *columns = new QGroupBox(QStringLiteral("Number of column"), c->printerGroup);
    auto *cl = new QHBoxLayout(columns);
    cl->addWidget(c->col80 = controls::radio(columns, QStringLiteral("RadioButton80Col"),
                                             QStringLiteral("80")));
    cl->addWidget(c->col132 = controls::radio(columns, QStringLiteral("RadioButton132Col"),
                                              QStringLiteral("132")));
    auto *kind = new QGroupBox(c->printerGroup);
    auto *kl = new QHBoxLayout(kind);
    kl->addWidget(c->localPrint = controls::radio(kind, QStringLiteral("RadioButtonLocalPrint"),
                                                  QStringLiteral("Local")));
    kl->addWidget(c->lanPrint = controls::radio(kind, QStringLiteral("RadioButtonLanPrint"),
                                                QStringLiteral("Lan")));
    c->lanPrint->setEnabled(false);
    pg->addWidget(columns, 0, 0);
    pg->addWidget(kind, 0, 1);
    form->addRow(c->printerGroup);

    auto *freq = new QGroupBox(QStringLiteral("Network Frequency"), page);
    auto *fl = new QHBoxLayout(freq);
    fl->addWidget(
        c->hz50 = controls::radio(freq, QStringLiteral("RadioButton50Hz"), QStringLiteral("50Hz")));
    fl->addWidget(
        c->hz60 = controls::radio(freq, QStringLiteral("RadioButton60Hz"), QStringLiteral("60Hz")));
    form->addRow(freq);

    c->telemeasureGroup = new QGroupBox(QStringLiteral("Telemeasurement Treatment"), page);
    c->telemeasureGroup->setObjectName(QStringLiteral("GroupBoxTelemeasurement"));
    auto *tf = new QFormLayout(c->telemeasureGroup);
    c->delta = controls::radio(c->telemeasureGroup, QStringLiteral("RadioButtonDelta"),
                               QStringLiteral("Delta"));
    c->cyclic = controls::radio(c->telemeasureGroup, QStringLiteral("RadioButtonCyclic"),
                                QStringLiteral("Delta && Cyclic"));
    tf->addRow(c->delta, c->cyclic);
    c->cycle = rangeRow(c->telemeasureGroup, tf, "Cycle Time", "EditCicle", 2, 300, 2, "sec.",
                        &c->cycleLabel, &c->cycleUnit);
    c->telemeasureGroup->setVisible(false);
    form->addRow(c->telemeasureGroup);

    c->spont = controls::checkBox(page, QStringLiteral("CheckBoxSpont"),
                                  QStringLiteral("Spontaneous on Initialization"));
    form->addRow(c->spont);

    auto *ident = new QGroupBox(QStringLiteral("Points Identification Type"), page);
    auto *il = new QHBoxLayout(ident);
    il->addWidget(c->type0 =
                      controls::radio(ident, QStringLiteral("RBType0"), QStringLiteral("IOA")));
    il->addWidget(
        c->type1 = controls::radio(ident, QStringLiteral("RBType1"), QStringLiteral("(CA, IOA)")));
    il->addWidget(c->type2 = controls::radio(ident, QStringLiteral("RBType2"),
                                             QStringLiteral("(line, CA, IOA)")));
    form->addRow(ident);

    c->deselect = controls::checkBox(page, QStringLiteral("CBDeselect"),
                                     QStringLiteral("Automatic Command Deselect"));
    form->addRow(c->deselect);
    c->deselectTimeout = rangeRow(page, form, "Timeout", "EditDeselect", 1, 255, 1, "sec.",
                                  &c->deselectLabel, &c->deselectUnit);

    c->cpu =
        controls::checkBox(page, QStringLiteral("CheckBoxCPU"), QStringLiteral("CPU Redundancy"));
    c->power = controls::checkBox(page, QStringLiteral("CheckBoxPW"),
                                  QStringLiteral("Power Supply Redundancy"));
    c->gps = controls::checkBox(page, QStringLiteral("CheckBoxGPS"),
                                QStringLiteral("Cell GPS Syncronism"));
    c->us = controls::checkBox(page, QStringLiteral("CheckBoxUS"), QStringLiteral("US Available"));
    c->gps->setVisible(false);
    for (QCheckBox *b : {c->cpu, c->power, c->gps, c->us})
        form->addRow(b);
    c->redundancy = new QGroupBox(QStringLiteral("Redoundancy Control"), page);
    c->redundancy->setObjectName(QStringLiteral("RGRed"));
    auto *rl = new QHBoxLayout(c->redundancy);
    const char *redCaptions[] = {"1/1", "1/2", "2/2"};
    for (int i = 0; i < 3; ++i) {
        c->red[i] = controls::radio(c->redundancy, QStringLiteral("RGRed_") + QString::number(i),
                                    QString::fromLatin1(redCaptions[i]));
        rl->addWidget(c->red[i]);
    }
    c->redundancy->setVisible(false);
    form->addRow(c->redundancy);

    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             c->cpu, c->power, c->gps, c->us, c->printer, c->col80, c->col132, c->localPrint,
             c->lanPrint, c->hz50, c->hz60, c->delta, c->cyclic, c->spont, c->red[0], c->red[1],
             c->red[2]})
        connect(b, &QAbstractButton::toggled, this, &Tform_cell_parm::rulesClick);
    const std::pair<QRadioButton *, int> types[] = {{c->type0, 0}, {c->type1, 1}, {c->type2, 2}};
    for (auto [button, type] : types)
        connect(button, &QRadioButton::clicked, this, [this, type = type] {
            m_identificationType = type;
            markModified();
        });
    connect(c->deselect, &QCheckBox::clicked, this, &Tform_cell_parm::deselectClick);
    for (QComboBox *box : {c->localScada, c->trendDest})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { markModified(); });
    for (QLineEdit *e : {c->cycle.edit, c->deselectTimeout.edit})
        connect(e, &QLineEdit::textChanged, this, [this] { markModified(); });
}

void Tform_cell_parm::buildTimeSync(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *sources = new QGroupBox(QStringLiteral("Time Syncronization"), page);
    auto *sl = new QHBoxLayout(sources);
    sl->addWidget(c->gpsBased = controls::radio(sources, QStringLiteral("RadioButtonGPSBased"),
                                                QStringLiteral("GPS Based")));
    sl->addWidget(c->remote = controls::radio(sources, QStringLiteral("RadioButtonRemote"),
                                              QStringLiteral("Remote")));
    sl->addWidget(c->distributedGps =
                      controls::radio(sources, QStringLiteral("RadioButtonDistributedGPS"),
                                      QStringLiteral("Distributed GPS")));
    sl->addWidget(c->sntp = controls::radio(sources, QStringLiteral("RadioButtonSNTP"),
                                            QStringLiteral("SNTP")));
    sl->addWidget(c->irigb = controls::radio(sources, QStringLiteral("RadioButtonIRIGB"),
                                             QStringLiteral("IRIGB")));
    sl->addWidget(c->ptpv2 = controls::radio(sources, QStringLiteral("RadioButtonPTPv2"),
                                             QStringLiteral("PTPv2")));
    c->distributedGps->setVisible(false);
    layout->addWidget(sources);
    // Two columns below the sources, so the page fits a 600-pixel screen without scrolling.
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns);

    auto *form = new QFormLayout;
    RangeControl tz = makeRangeControl(page, QStringLiteral("EditTimeZone"));
    c->timeZoneEdit = tz.edit;
    c->timeZone = new TimeZoneEditor(tz.edit, tz.up, tz.down);
    form->addRow(QStringLiteral("Time Zone"), tz.row);
    c->syncLose = rangeRow(page, form, "Sync Lose Interval", "EditSyncLoseInt", 1, 5760, 1, "min.");
    left->addLayout(form);

    c->panelGps = new QGroupBox(page);
    c->panelGps->setObjectName(QStringLiteral("PanelGPS"));
    auto *gl = new QHBoxLayout(c->panelGps);
    gl->addWidget(c->trimble =
                      controls::radio(c->panelGps, QStringLiteral("RadioButtonGPS_Trimble"),
                                      QStringLiteral("GPS Trimble")));
    gl->addWidget(c->quenlo = controls::radio(c->panelGps, QStringLiteral("RadioButtonGPS_Quenlo"),
                                              QStringLiteral("GPS Quenlo")));
    left->addWidget(c->panelGps);

    c->panelSntp = new QGroupBox(page);
    c->panelSntp->setObjectName(QStringLiteral("PanelSNPT"));
    auto *sf = new QFormLayout(c->panelSntp);
    c->sntpPeriod = rangeRow(c->panelSntp, sf, "Period", "EditSnptPer", 1, 60, 1);
    c->sntpPeriod.editor->SetEnabled(false);
    c->sntpAddress = new IpAddressFrame(QStringLiteral("FrameEditIpSnpt"), c->panelSntp);
    sf->addRow(QStringLiteral("Server IP"), c->sntpAddress);
    c->noLocalSntp = controls::checkBox(c->panelSntp, QStringLiteral("CheckBoxNoLocalSntp"),
                                        QStringLiteral("Don't use Local SNTP Sources"));
    sf->addRow(c->noLocalSntp);
    left->addWidget(c->panelSntp);
    left->addStretch();

    c->panelPtp = new QGroupBox(page);
    c->panelPtp->setObjectName(QStringLiteral("PanelPTPv2"));
    auto *pf = new QFormLayout(c->panelPtp);
    c->ptpTmoRx =
        rangeRow(c->panelPtp, pf, "Timeout RX Timestamp", "EditPTPv2_tmoRx", 1, 100, 1, "msec");
    c->ptpMaxPps =
        rangeRow(c->panelPtp, pf, "Max PPS error", "EditPTPv2_MaxPPS", 1000, 100000, 1000, "nsec");
    c->ptpPollTmo = rangeRow(c->panelPtp, pf, "PTP State polling time", "EditPTPv2_PollTmo", 10,
                             300, 10, "sec");
    right->addWidget(c->panelPtp);

    c->panelPtp2 = new QGroupBox(page);
    c->panelPtp2->setObjectName(QStringLiteral("PanelPTPv2_2"));
    auto *p2 = new QFormLayout(c->panelPtp2);
    c->eth1 = controls::checkBox(c->panelPtp2, QStringLiteral("CheckBoxPTPv2_Eth1"),
                                 QStringLiteral("ETH 1"));
    p2->addRow(c->eth1);
    c->vlan1 = rangeRow(c->panelPtp2, p2, "VLAN ID", "EditPTPv2_VLAN1", 0, 4095, 1, nullptr,
                        &c->vlan1Label);
    c->eth2 = controls::checkBox(c->panelPtp2, QStringLiteral("CheckBoxPTPv2_Eth2"),
                                 QStringLiteral("ETH 2"));
    p2->addRow(c->eth2);
    c->vlan2 = rangeRow(c->panelPtp2, p2, "VLAN ID", "EditPTPv2_VLAN2", 0, 4095, 1, nullptr,
                        &c->vlan2Label);
    right->addWidget(c->panelPtp2);
    right->addStretch();
    layout->addStretch();

    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             c->gpsBased, c->remote, c->distributedGps, c->sntp, c->irigb, c->ptpv2, c->noLocalSntp,
             c->eth1, c->eth2})
        connect(b, &QAbstractButton::toggled, this, &Tform_cell_parm::rulesClick);
    connect(c->timeZone, &TimeZoneEditor::changed, this, [this] { markModified(); });
    for (const Range *r : {&c->syncLose, &c->sntpPeriod, &c->ptpTmoRx, &c->ptpMaxPps,
                           &c->ptpPollTmo, &c->vlan1, &c->vlan2})
        connect(r->edit, &QLineEdit::textChanged, this, [this] { markModified(); });
}

void Tform_cell_parm::buildMulticast(QWidget *page)
{
    // The roles and their groups per port on the left, the timers and GOOSE output on the right,
    // so the page fits a 600-pixel screen without scrolling.
    auto *columns = new QHBoxLayout(page);
    auto *layout = new QVBoxLayout, *right = new QVBoxLayout;
    columns->addLayout(layout, 1);
    columns->addLayout(right, 1);
    auto *roles = new QHBoxLayout;
    roles->addWidget(c->listener = controls::checkBox(page, QStringLiteral("CBListener"),
                                                      QStringLiteral("Listener")));
    roles->addWidget(
        c->zeka = controls::checkBox(page, QStringLiteral("CBZeka"), QStringLiteral("ZEKA")));
    layout->addLayout(roles);

    auto *ports = new QTabWidget(page);
    ports->setObjectName(QStringLiteral("PageControlMCast"));
    std::vector<QWidget *> zekaLabels, listenerLabels, portLabels;
    for (int p = 0; p < 2; ++p) {
        const QString suffix = p == 0 ? QString() : QStringLiteral("_ETH2");
        auto *tab = new QWidget(ports);
        ports->addTab(tab, p == 0 ? QStringLiteral("ETH1") : QStringLiteral("ETH2"));
        auto *f = new QFormLayout(tab);
        c->listenerGroup[p] =
            new IpAddressFrame(QStringLiteral("FrameEditIpListener") + suffix, tab);
        auto *ll = controls::label(tab, QStringLiteral("LabelListener") + suffix,
                                   QStringLiteral("Listener Multicast Group"));
        f->addRow(ll, c->listenerGroup[p]);
        listenerLabels.push_back(ll);
        for (int z = 0; z < 5; ++z) {
            const QString n = QString::number(z + 1);
            c->zekaGroup[p][z] =
                new IpAddressFrame(QStringLiteral("FrameEditIpZEKA") + n + suffix, tab);
            auto *zl = controls::label(tab, QStringLiteral("LabelZEKA") + n + suffix,
                                       QStringLiteral("ZEKA Multicast Group ") + n);
            f->addRow(zl, c->zekaGroup[p][z]);
            zekaLabels.push_back(zl);
        }
        c->unicastListener[p] =
            new IpAddressFrame(QStringLiteral("FrameEditIpUnicList") + suffix, tab);
        auto *ul = controls::label(tab, QStringLiteral("LabelUnicList") + suffix,
                                   QStringLiteral("Listener Unicast IP"));
        f->addRow(ul, c->unicastListener[p]);
        listenerLabels.push_back(ul);
        c->multicastPort[p] = controls::lineEdit(tab, QStringLiteral("EditMulticPN") + suffix, 5,
                                                 controls::Keys::Digits);
        c->unicastPort[p] = controls::lineEdit(tab, QStringLiteral("EditUnicPN") + suffix, 5,
                                               controls::Keys::Digits);
        auto *ml = controls::label(tab, QStringLiteral("LabelMulticPN") + suffix,
                                   QStringLiteral("Multicast Port Numberr"));
        auto *pl = controls::label(tab, QStringLiteral("LabelUnicPN") + suffix,
                                   QStringLiteral("Unicast Port Numberr "));
        f->addRow(ml, c->multicastPort[p]);
        f->addRow(pl, c->unicastPort[p]);
        portLabels.insert(portLabels.end(), {ml, pl});
    }
    layout->addWidget(ports);
    layout->addStretch();

    auto *form = new QFormLayout;
    QLabel *label = nullptr, *unit = nullptr;
    c->numMulti =
        rangeRow(page, form, "Num. of Multicast", "EditNumMulti", 3, 10, 1, nullptr, &label);
    listenerLabels.push_back(label);
    c->multiInterval = rangeRow(page, form, "Multicast intervall", "EditMultiInter", 30, 100, 10,
                                "ms", &label, &unit);
    listenerLabels.insert(listenerLabels.end(), {label, unit});
    c->testFrameInterval =
        controls::lineEdit(page, QStringLiteral("EditTestFrameInterv"), 5, controls::Keys::Digits);
    auto *tfRow = new QHBoxLayout;
    tfRow->addWidget(c->testFrameInterval);
    auto *tfUnit =
        controls::label(page, QStringLiteral("EditTestFrameIntervUnit"), QStringLiteral("sec."));
    tfRow->addWidget(tfUnit);
    auto *tfLabel = controls::label(page, QStringLiteral("EditTestFrameIntervLabel"),
                                    QStringLiteral("Test Frame Intervall"));
    form->addRow(tfLabel, tfRow);
    listenerLabels.insert(listenerLabels.end(), {tfLabel, tfUnit});
    c->tmoTestFrame = rangeRow(page, form, "Timeout Test Frame", "EditTmoTestFrm", 90, 180, 30,
                               "sec.", &label, &unit);
    zekaLabels.insert(zekaLabels.end(), {label, unit});
    c->tmoArm =
        rangeRow(page, form, "Timeout Armamento", "EditTmoArm", 20, 255, 1, "min.", &label, &unit);
    zekaLabels.insert(zekaLabels.end(), {label, unit});
    c->tmSendCcs = rangeRow(page, form, "Timer Invio C_CS_NA1", "EditTmSendCCs", 5, 120, 5, "sec.",
                            &label, &unit);
    listenerLabels.insert(listenerLabels.end(), {label, unit});
    c->ttlCcs =
        rangeRow(page, form, "TTL frame C_CS_NA1", "EditTTLCSS", 1, 127, 1, nullptr, &label);
    listenerLabels.push_back(label);
    c->rxUnicast = controls::checkBox(page, QStringLiteral("CBRxUnicast"),
                                      QStringLiteral("Enable Rx Unicast"));
    c->gooseOut =
        controls::checkBox(page, QStringLiteral("CBGooseOut"), QStringLiteral("Enable Goose Out"));
    form->addRow(c->rxUnicast);
    form->addRow(c->gooseOut);
    right->addLayout(form);
    c->panelGoose = new QGroupBox(page);
    c->panelGoose->setObjectName(QStringLiteral("PanelGooseOut"));
    auto *gf = new QFormLayout(c->panelGoose);
    c->iedName = controls::lineEdit(c->panelGoose, QStringLiteral("EditNameIED"), 50,
                                    controls::Keys::NoBlank);
    c->apName = controls::lineEdit(c->panelGoose, QStringLiteral("EditNameAP"), 50,
                                   controls::Keys::NoBlank);
    gf->addRow(QStringLiteral("Name IED"), c->iedName);
    gf->addRow(QStringLiteral("Name AccessPoint"), c->apName);
    right->addWidget(c->panelGoose);
    right->addStretch();

    auto &L = c->listenerDependents;
    L = listenerLabels;
    for (int p = 0; p < 2; ++p)
        L.insert(L.end(), {c->listenerGroup[p], c->unicastListener[p]});
    addRangeWidgets(L, c->numMulti);
    addRangeWidgets(L, c->multiInterval);
    L.push_back(c->testFrameInterval);
    addRangeWidgets(L, c->tmSendCcs);
    addRangeWidgets(L, c->ttlCcs);
    auto &Z = c->zekaDependents;
    Z = zekaLabels;
    for (int p = 0; p < 2; ++p)
        for (int z = 0; z < 5; ++z)
            Z.push_back(c->zekaGroup[p][z]);
    addRangeWidgets(Z, c->tmoTestFrame);
    addRangeWidgets(Z, c->tmoArm);
    Z.insert(Z.end(), {c->rxUnicast, c->gooseOut});
    c->portDependents = portLabels;
    for (int p = 0; p < 2; ++p)
        c->portDependents.insert(c->portDependents.end(), {c->multicastPort[p], c->unicastPort[p]});

    for (QCheckBox *b : {c->listener, c->zeka, c->rxUnicast, c->gooseOut})
        connect(b, &QCheckBox::clicked, this, [this] {
            applyMulticastRules();
            markModified();
        });
    for (QLineEdit *e : {c->testFrameInterval, c->multicastPort[0], c->unicastPort[0],
                         c->multicastPort[1], c->unicastPort[1]})
        connect(e, &QLineEdit::textChanged, this, [this] { markModified(); });
}

void Tform_cell_parm::markModified()
{
    if (!IsFilling())
        SetModified();
}

void Tform_cell_parm::AfterLoadRecord()
{
    // The bound columns are shown; what is left are the rules that follow from them.
    auto row = Database().prepare("SELECT ProtVers, Rtu_type FROM PARAMETRI_GENERALI");
    const bool haveRow = row.step();
    m_identificationType = c->type2->isChecked() ? 2 : c->type1->isChecked() ? 1 : 0;
    m_gooseAtLoad = c->gooseOut->isChecked();
    if (m_gooseAtLoad) {
        c->iedName->setText(m_gooseNames[c->iedName]);
        c->apName->setText(m_gooseNames[c->apName]);
    }
    if (haveRow) {
        c->amendment->setText(text(row, "ProtVers"));
        applyIdentificationType();
        if (row.column("ProtVers").toInt() == 1) {
            c->type1->setEnabled(false);
            c->type2->setEnabled(false);
        }
        if (row.column("Rtu_type").toInt() == 2) {
            c->cpu->setEnabled(false);
            c->power->setEnabled(false);
        }
    }

    auto cell = Database().prepare("SELECT CPU_ridondata, Alimentazione_ridondata, SincronismoGPS, "
                                   "US_Presente, TipoRidndanzaAlim FROM CONFIGHW_CELLA");
    if (cell.step()) {
        c->cpu->setChecked(cell.column(0).toBool());
        c->power->setChecked(cell.column(1).toBool());
        c->gps->setChecked(cell.column(2).toBool());
        c->us->setChecked(cell.column(3).toBool());
        const long long red = cell.column(4).toInt();
        if (red >= 0 && red < 3)
            c->red[red]->setChecked(true);
    }
    applyRules();
    applyMulticastRules();
    m_cpuAtLoad = c->cpu->isChecked();
    m_powerAtLoad = c->power->isChecked();
    m_usAtLoad = c->us->isChecked();
    m_gpsAtLoad = gpsSynchronised();
}

void Tform_cell_parm::applyIdentificationType()
{
    switch (m_identificationType) {
    case 1:
        c->type1->setChecked(true);
        c->type0->setEnabled(false);
        break;
    case 2:
        c->type2->setChecked(true);
        c->type0->setEnabled(false);
        c->type1->setEnabled(false);
        break;
    default:
        c->type0->setChecked(true);
        break;
    }
}

void Tform_cell_parm::rulesClick()
{
    applyRules();
    markModified();
}

void Tform_cell_parm::applyRules()
{
    c->printerGroup->setVisible(c->printer->isChecked());
    const bool cyclic = c->cyclic->isChecked();
    c->cycleLabel->setVisible(cyclic);
    c->cycleUnit->setVisible(cyclic);
    c->cycle.editor->SetVisible(cyclic);

    const bool us = c->us->isChecked();
    c->gpsBased->setEnabled(us);
    c->distributedGps->setEnabled(us);
    if (!us && !(c->remote->isChecked() || c->sntp->isChecked() || c->irigb->isChecked() ||
                 c->ptpv2->isChecked()))
        c->remote->setChecked(true);
    const bool remote = c->remote->isChecked();
    c->gps->setEnabled(!remote);
    if (remote)
        c->gps->setChecked(false);
    c->panelSntp->setVisible(c->sntp->isChecked());
    c->panelGps->setVisible(c->gpsBased->isChecked());
    c->panelPtp->setVisible(c->ptpv2->isChecked());
    c->panelPtp2->setVisible(c->ptpv2->isChecked());
    c->vlan1Label->setEnabled(c->eth1->isChecked());
    c->vlan1.editor->SetEnabled(c->eth1->isChecked());
    c->vlan2Label->setEnabled(c->eth2->isChecked());
    c->vlan2.editor->SetEnabled(c->eth2->isChecked());
}

void Tform_cell_parm::applyMulticastRules()
{
    const bool listener = c->listener->isChecked();
    const bool zeka = c->zeka->isChecked();
    for (QWidget *w : c->listenerDependents)
        w->setEnabled(listener);
    for (QWidget *w : c->zekaDependents)
        w->setEnabled(zeka);
    for (QWidget *w : c->portDependents)
        w->setEnabled(listener || zeka);
    c->panelGoose->setVisible(zeka && c->gooseOut->isChecked());
}

void Tform_cell_parm::deselectClick(bool on)
{
    c->deselectLabel->setVisible(on);
    c->deselectUnit->setVisible(on);
    c->deselectTimeout.editor->SetVisible(on);
    c->deselectTimeout.editor->SetValue(on ? kDeselectOnCheck : 0);
    markModified();
}

bool Tform_cell_parm::gpsSynchronised() const
{
    return c->gpsBased->isChecked() || c->distributedGps->isChecked();
}

bool Tform_cell_parm::runChecks()
{
    if (c->sntp->isChecked() && c->sntpAddress->text().isEmpty()) {
        ShowErrorMessage(kSntpAddressMissing, this);
        return false;
    }
    const bool listener = c->listener->isChecked();
    const bool zeka = c->zeka->isChecked();
    if (listener && c->listenerGroup[0]->text().isEmpty() &&
        c->listenerGroup[1]->text().isEmpty() && c->unicastListener[0]->text().isEmpty() &&
        c->unicastListener[1]->text().isEmpty()) {
        ShowErrorMessage(kIpAddressMissing, this);
        return false;
    }
    if (zeka) {
        bool any = false;
        for (auto &port : c->zekaGroup)
            for (IpAddressFrame *f : port)
                any = any || !f->text().isEmpty();
        if (!any) {
            ShowErrorMessage(kIpAddressMissing, this);
            return false;
        }
    }
    if (listener || zeka) {
        for (QLineEdit *e :
             {c->multicastPort[0], c->unicastPort[0], c->multicastPort[1], c->unicastPort[1]}) {
            if (!validPort(e->text())) {
                ShowErrorMessage(kBadPort, this);
                return false;
            }
        }
        if (c->gooseOut->isChecked()) {
            if (c->iedName->text().isEmpty()) {
                c->iedName->setFocus();
                ShowErrorMessage(kIedNameMissing, this);
                return false;
            }
            if (c->apName->text().isEmpty()) {
                c->apName->setFocus();
                ShowErrorMessage(kApNameMissing, this);
                return false;
            }
            QFile cid(m_cidTemplatePath);
            if (!cid.open(QIODevice::ReadOnly)) {
                showErrorTitled(
                    this, QString::asprintf(
                              MessageCatalogue::text(kCidTemplateMissing).toUtf8().constData(),
                              m_cidTemplatePath.toUtf8().constData()));
                return false;
            }
        } else if (m_gooseAtLoad && !AskQuestion(kGooseWillBeDeleted, this)) {
            return false;
        }
    }
    // The interval and the ports are number columns, written whatever the roles: a pasted
    // text is written only when all of it is one number (an empty edit stays empty).
    for (QLineEdit *e : {c->testFrameInterval, c->multicastPort[0], c->unicastPort[0],
                         c->multicastPort[1], c->unicastPort[1]}) {
        if (e->text().isEmpty() || WholeNumber::parse(e->text()))
            continue;
        showPagesOf(e);
        e->setFocus();
        platform::ui::errorBox(this, ProgramFileName(), WholeNumber::notANumber(e->text()));
        return false;
    }
    return true;
}

bool Tform_cell_parm::Validate()
{
    if (!runChecks())
        return false;
    // Range editors read with a warning show it now, before anything is written.
    c->cycle.editor->GetValue(true);
    c->syncLose.editor->GetValue(true);
    m_deselect = c->deselect->isChecked() ? c->deselectTimeout.editor->GetValue(true) : 0;
    if (!c->zeka->isChecked())
        c->gooseOut->setChecked(false);
    return true;
}

void Tform_cell_parm::AfterSave()
{
    using platform::db::Value;
    // Hardware that was there at load and is gone now takes its diagnostic points along.
    std::vector<int> faultTypes;
    if (m_cpuAtLoad && !c->cpu->isChecked())
        faultTypes.insert(faultTypes.end(), {kFaultCpuA, kFaultCpuB});
    if (m_powerAtLoad && !c->power->isChecked())
        faultTypes.push_back(kFaultSecondPower);
    if (m_gpsAtLoad && !gpsSynchronised())
        faultTypes.push_back(kFaultGps);
    if (m_usAtLoad && !c->us->isChecked())
        faultTypes.push_back(kFaultUs);

    int redundancy = 0;
    for (int i = 0; i < 3; ++i)
        if (c->red[i]->isChecked())
            redundancy = i;

    platform::db::Connection &db = Database();
    if (!c->gooseOut->isChecked()) {
        db.execute("UPDATE ARMAMENTI SET GOOSE_ID = 0, ABIL_GOOSE = False");
        db.execute("DELETE * FROM GOOSE_OUT_61850");
    }
    db.execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = ?, Alimentazione_ridondata = ?, "
               "SincronismoGPS = ?, US_Presente = ?, TipoRidndanzaAlim = ? "
               "WHERE rowid = (SELECT MIN(rowid) FROM CONFIGHW_CELLA)",
               {c->cpu->isChecked(), c->power->isChecked(), c->gps->isChecked(), c->us->isChecked(),
                redundancy});
    for (int type : faultTypes) {
        auto point = db.prepare(
            "SELECT SINGLEPOINTINFORMATION.ID, SINGLEPOINTINFORMATION.INDICESPI "
            "FROM SINGLEPOINTINFORMATION INNER JOIN DIGITALEDIAGNOSTICA "
            "ON SINGLEPOINTINFORMATION.ID = DIGITALEDIAGNOSTICA.INDICESPI "
            "WHERE DIGITALEDIAGNOSTICA.TIPOGUASTO = ? ORDER BY SINGLEPOINTINFORMATION.ID");
        point.bind(1, type);
        if (!point.step())
            continue;
        const Value id = point.column(0);
        const Value pointId = point.column(1);
        point.reset();
        db.execute("DELETE FROM SINGLEPOINTINFORMATION WHERE ID = ?", {id});
        if (!pointId.isNull())
            CentreRows::DeletePoint(db, pointId.toInt());
    }
}

} // namespace plantforge
