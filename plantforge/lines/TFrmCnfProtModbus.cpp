// The serial Modbus line form: layout, line parameters, the rules that follow the line type
// and card, and the order of a save. The slave table and the diagnostic points are in
// TFrmCnfProtModbusSlaves.cpp.
#include "plantforge/lines/TFrmCnfProtModbus.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFrameBindElkan.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

namespace {

const QString kParmsModbus = QStringLiteral("PARMS_MODBUS");
constexpr int kMsgMeterWarning = 68;

// Cards the binding frame offers, by line type.
std::set<int> cardsOf(int type)
{
    switch (type) {
    case 10: return {20, 21};
    case 11:
    case 12: return {23, 24, 44, 45};
    case 13: return {25};
    case 18: return {34};
    case 19: return {37};
    case 20: return {40};
    default: return {};
    }
}

void selectText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

void TFrmCnfProtModbus::Spin::show(bool shown)
{
    box->setVisible(shown);
    label->setVisible(shown);
}

void TFrmCnfProtModbus::Spin::enable(bool on)
{
    range->SetEnabled(on);
    label->setEnabled(on);
}

TFrmCnfProtModbus::TFrmCnfProtModbus(platform::db::Connection &db, LineFormHost &host,
                                     QWidget *parent)
    : LineRowForm(db, "FrmCnfProtModbus", QStringLiteral("Protocol Modbus Parameters"), kParmsModbus,
                  parent),
      m_host(host), m_slaves(kSlaves)
{
    buildDesign();
    platform::db::Statement st = Database().prepare("SELECT * FROM PARAMETRI_GENERALI");
    if (st.step())
        for (int c = 0; c < st.columnCount(); ++c)
            if (QString::fromStdString(st.columnName(c)).compare(u"PROTVERS",
                                                                  Qt::CaseInsensitive) == 0)
                m_protVers = intOf(st.column(c));
}

TFrmCnfProtModbus::~TFrmCnfProtModbus() = default;

QSize TFrmCnfProtModbus::PreferredSize() const
{
    QSize area = ClientArea()->sizeHint();
    area.setWidth(std::max(area.width(), PageControl->tabBar()->sizeHint().width() + 16));
    return area + QSize(24, 60);
}

int TFrmCnfProtModbus::slaveLimit() const
{
    return LineType() == 18 ? kMeters : kSlaves;
}

// --- layout ---------------------------------------------------------------------------------

TFrmCnfProtModbus::Spin TFrmCnfProtModbus::addSpin(QWidget *page, QGridLayout *grid, int row,
                                                   const char *name, const QString &caption,
                                                   int minimum, int maximum, int step,
                                                   int divisor, bool withNull, int nullValue)
{
    Spin s;
    s.box = new QWidget(page);
    s.box->setObjectName(QLatin1String(name) + QStringLiteral("Box"));
    auto *line = new QHBoxLayout(s.box);
    line->setContentsMargins(0, 0, 0, 0);
    s.edit = makeNamed<QLineEdit>(s.box, QLatin1String(name));
    s.edit->setMaxLength(4);
    s.edit->setMaximumWidth(s.edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    QPushButton *up = makeSpinButton(s.box, QLatin1String(name) + QStringLiteral("Up"),
                                     QStringLiteral("+"));
    QPushButton *down = makeSpinButton(s.box, QLatin1String(name) + QStringLiteral("Down"),
                                       QStringLiteral("-"));
    line->addWidget(s.edit);
    line->addWidget(up);
    line->addWidget(down);
    line->addStretch();
    s.label = makeNamed<QLabel>(page, QStringLiteral("Label") + QLatin1String(name), caption);
    s.label->setBuddy(s.edit);
    grid->addWidget(s.label, row, 0);
    grid->addWidget(s.box, row, 1);
    s.range = withNull ? new TGestRange(s.edit, up, down, minimum, maximum, step, divisor,
                                        nullValue, QString::number(nullValue), QString())
                       : new TGestRange(s.edit, up, down, minimum, maximum, step, divisor);
    return s;
}

QWidget *TFrmCnfProtModbus::slaveNumberRow(QWidget *page, const char *numberName,
                                           const char *nextName, const char *prevName)
{
    auto *row = new QWidget(page);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Slave N\u00b0"), row));
    auto *number = makeNamed<QLabel>(row, QLatin1String(numberName), QStringLiteral("1"));
    number->setMinimumWidth(24);
    m_slaveNumbers.push_back(number);
    l->addWidget(number);
    QPushButton *next = makeSpinButton(row, QLatin1String(nextName), QStringLiteral("+"));
    QPushButton *prev = makeSpinButton(row, QLatin1String(prevName), QStringLiteral("-"));
    connect(next, &QPushButton::clicked, this, [this] { ButtonNextSlaveClick(); });
    connect(prev, &QPushButton::clicked, this, [this] { ButtonPrevSlaveClick(); });
    m_pageButtons.push_back(next);
    m_pageButtons.push_back(prev);
    l->addWidget(next);
    l->addWidget(prev);
    l->addStretch();
    return row;
}

void TFrmCnfProtModbus::buildDesign()
{
    auto *outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    FrameBindElkan = new TFrameBindElkan(Database(), ClientArea());
    outer->addWidget(FrameBindElkan);
    connect(FrameBindElkan, &CardPortFrame::cardChanged, this,
            [this] { FrameBindElkanComboBoxLineeChange(); });
    connect(FrameBindElkan->CheckBoxBackup(), &QCheckBox::toggled, this,
            [this] { FrameBindElkanCheckBoxBackupClick(); });
    connect(FrameBindElkan->ComboBoxTipoInt(), &QComboBox::currentIndexChanged, this,
            [this] { FrameBindElkanComboBoxTipoIntChange(); });

    PageControl = makeNamed<QTabWidget>(ClientArea(), QStringLiteral("PageControl"));
    PageControl->setUsesScrollButtons(true);
    outer->addWidget(PageControl, 1);
    const std::pair<const char *, const char *> tabs[] = {
        {"TabSheet1", "Modbus Params"},    {"TabSheet2", "Modem Params"},
        {"TabSheet3", "Modbus Channels"},  {"TabSheetLinkAl", "Link Status"},
        {"TabSheet4", "TabSheet4"},        {"TabSheet5", "Excp. Reg."},
        {"TabSheetPexolt", "PEXOLT"},      {"TabSheetAlarmReg", "Alarm Register"}};
    QWidget *built[] = {buildParamsPage(), buildModemPage(),  buildChannelsPage(),
                        buildLinkPage(),   new QWidget,       buildExcPage(),
                        buildPexoltPage(), buildAlarmPage()};
    for (int i = 0; i < 8; ++i) {
        built[i]->setObjectName(QLatin1String(tabs[i].first));
        PageControl->addTab(built[i], QLatin1String(tabs[i].second));
        m_pages[i] = built[i];
    }
    PageControl->setTabVisible(UnusedPage, false);
    PageControl->setTabVisible(LinkPage, false);
}

QWidget *TFrmCnfProtModbus::buildParamsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int r = 0;
    m_statusWord = addSpin(page, grid, r++, "EditStW", QStringLiteral("Status Word Address"), -1,
                           65535, 1, 1, true, -1);
    m_spEvBuffer = addSpin(page, grid, r++, "EditEvBuff",
                           QStringLiteral("Sp Event Buffer Address"), -1, 65535, 1, 1, true, -1);
    m_dpEvBuffer = addSpin(page, grid, r++, "EditDpEvBuff",
                           QStringLiteral("Dp Event Buffer Address"), -1, 65535, 1, 1, true, -1);
    m_rceBuffer = addSpin(page, grid, r++, "EditRceBuff",
                          QStringLiteral("RCE Event Buffer Address"), -1, 65535, 1, 1, true, -1);
    m_sendSeq = addSpin(page, grid, r++, "EditSendSeq", QStringLiteral("Send Seq. Tout (s)"), 0,
                        255, 1, 1, true, 0);
    m_tmoRx = addSpin(page, grid, r++, "EditTmoRx", QStringLiteral("Rx Timeout (s)"), 1, 255, 1,
                      1, false, 0);
    m_tmoByte = addSpin(page, grid, r++, "EditTmoByte", QStringLiteral("Char. Idle * 10"), 50,
                        255, 1, 1, false, 0);
    m_endCh = addSpin(page, grid, r++, "EditEndCh", QStringLiteral("End Char."), 0, 255, 1, 1,
                      true, 0);
    m_poll = addSpin(page, grid, r++, "EditPoll", QStringLiteral("Poll. Cycle (ms)"), 500, 60000,
                     100, 1, false, 0);
    m_pollMis = addSpin(page, grid, r++, "EditPollMis",
                        QStringLiteral("Telemeas. Polling Cycle (s)"), 3, 255, 1, 1, false, 0);
    m_dataRed = addSpin(page, grid, r++, "EditDataRed", QStringLiteral("Data Reduction (%)"), 0,
                        127, 1, 10, false, 0);
    m_switchTmo = addSpin(page, grid, r++, "EditSWTmo", QStringLiteral("Switch Tmo [s]"), 60,
                          300, 1, 1, false, 0);
    m_switchTmo.label->setObjectName(QStringLiteral("LabelSwTmo"));
    LabelProtType = makeNamed<QLabel>(page, QStringLiteral("LabelProtType"),
                                      QStringLiteral("Protocol Type"));
    CBProtType = makeNamed<QComboBox>(page, QStringLiteral("CBProtType"));
    CBProtType->addItems({QStringLiteral("STD"), QStringLiteral("DCS")});
    grid->addWidget(LabelProtType, r, 0);
    grid->addWidget(CBProtType, r++, 1);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(2, 1);

    // Design-time state.
    LabelProtType->hide();
    CBProtType->hide();
    m_endCh.show(false);
    m_endCh.enable(false);
    m_dataRed.show(false);
    m_switchTmo.show(false);
    for (Spin *s : {&m_statusWord, &m_spEvBuffer, &m_dpEvBuffer, &m_rceBuffer, &m_sendSeq})
        s->enable(false);
    connect(m_tmoByte.edit, &QLineEdit::textChanged, this, [this] {
        if (!m_showing) {
            m_tmoByte.label->setEnabled(true);
            m_tmoByte.edit->setEnabled(true);
        }
    });
    connect(m_endCh.edit, &QLineEdit::textChanged, this, [this] {
        if (!m_showing)
            setEndCharMode(true);
    });
    return page;
}

QWidget *TFrmCnfProtModbus::buildModemPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int r = 0;
    auto combo = [&](const char *name, const char *labelName, const char *caption,
                     QStringList items, QLabel *&label) {
        label = makeNamed<QLabel>(page, QLatin1String(labelName), QLatin1String(caption));
        auto *box = makeNamed<QComboBox>(page, QLatin1String(name));
        box->addItems(items);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r++, 1);
        return box;
    };
    ComboBoxLineType =
        combo("ComboBoxLineType", "LabelLineType", "Line Type", {"LEASED"}, LabelLineType);
    ComboBoxLineType->setEnabled(false);
    ComboBoxFxCarr = combo("ComboBoxFxCarr", "LabelFxCarr", "Fixed Carrier", {"No", "Yes"},
                           LabelFxCarr);
    ComboBoxPream = combo("ComboBoxPream", "LabelPream", "Preamble", {"No", "Yes"}, LabelPream);
    LabelPream->hide();
    ComboBoxPream->hide();
    connect(ComboBoxFxCarr, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxFxCarrChange(); });
    m_retry = addSpin(page, grid, r++, "EditNRetry", QStringLiteral("Number of Retry"), 1, 3, 1,
                      1, false, 0);
    m_retryTmo = addSpin(page, grid, r++, "EditRTxTout", QStringLiteral("Re-trasmission Tout (s)"),
                         10, 100, 10, 1, false, 0);
    m_rtsTx = addSpin(page, grid, r++, "EditRTSTx", QStringLiteral("RTS-->Tx Delay (ms)"), 10,
                      100, 1, 1, false, 0);
    m_txRts = addSpin(page, grid, r++, "EditTxRTS", QStringLiteral("Tx-->RTS Delay (ms)"), 10,
                      100, 1, 1, false, 0);
    m_poll107 = addSpin(page, grid, r++, "EditPoll107", QStringLiteral("Polling Cycle (Min)"), 1,
                        60, 1, 1, false, 0);
    m_interFrame = addSpin(page, grid, r++, "EditInterFrame",
                           QStringLiteral("InterFrame Timer (ms)"), 100, 300, 1, 1, false, 0);
    m_rest = addSpin(page, grid, r++, "EditRest", QStringLiteral("Rest Timer (ms)"), 500, 1500, 1,
                     1, false, 0);
    for (Spin *s : {&m_rtsTx, &m_txRts, &m_poll107, &m_interFrame, &m_rest})
        s->show(false);
    GroupBoxRems = makeNamed<QGroupBox>(page, QStringLiteral("GroupBoxRems"));
    GroupBoxRems->setTitle(QStringLiteral("Remote Parameters"));
    new QVBoxLayout(GroupBoxRems);
    GroupBoxRems->hide();
    grid->addWidget(GroupBoxRems, r++, 0, 1, 3);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFrmCnfProtModbus::buildChannelsPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    m_slaveHead = new QWidget(page);
    m_slaveHead->setObjectName(QStringLiteral("PanelSlaveHead"));
    auto *head = new QGridLayout(m_slaveHead);
    head->setContentsMargins(0, 0, 0, 0);
    QWidget *numbers = slaveNumberRow(m_slaveHead, "StaticTextNumSlv", "ButtonNextSlave",
                                      "ButtonPrevSlave");
    ButtonNextSlave = m_pageButtons[0];
    ButtonPrevSlave = m_pageButtons[1];
    head->addWidget(numbers, 0, 0, 1, 2);
    auto *addrLabel = makeNamed<QLabel>(m_slaveHead, QStringLiteral("LabelSlaveAddr"),
                                        QStringLiteral("Link Address"));
    EditSlaveAddr = makeNamed<QLineEdit>(m_slaveHead, QStringLiteral("EditSlaveAddr"));
    EditSlaveAddr->setMaxLength(3);
    addrLabel->setBuddy(EditSlaveAddr);
    head->addWidget(addrLabel, 1, 0);
    head->addWidget(EditSlaveAddr, 1, 1);
    head->setColumnStretch(2, 1);
    EditSlaveAddr->setMaximumWidth(
        EditSlaveAddr->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 8);
    v->addWidget(m_slaveHead);

    auto *rowGrid = new QGridLayout;
    LabelSlaveAddrBck = makeNamed<QLabel>(page, QStringLiteral("LabelSlaveAddrBck"),
                                          QStringLiteral("Bck. Addr"));
    EditSlaveAddrBck = makeNamed<QLineEdit>(page, QStringLiteral("EditSlaveAddrBck"));
    EditSlaveAddrBck->setMaxLength(3);
    rowGrid->addWidget(LabelSlaveAddrBck, 0, 0);
    rowGrid->addWidget(EditSlaveAddrBck, 0, 1);
    LabelSlaveType = makeNamed<QLabel>(page, QStringLiteral("LabelSlaveType"),
                                       QStringLiteral("Slave Type"));
    ComboBoxSlaveType = makeNamed<QComboBox>(page, QStringLiteral("ComboBoxSlaveType"));
    rowGrid->addWidget(LabelSlaveType, 1, 0);
    rowGrid->addWidget(ComboBoxSlaveType, 1, 1);
    rowGrid->setColumnStretch(2, 1);
    v->addLayout(rowGrid);

    PanelRange = makeNamed<QWidget>(page, QStringLiteral("PanelRange"));
    auto *ranges = new QGridLayout(PanelRange);
    ranges->setContentsMargins(0, 0, 0, 0);
    static const char *const kRangeEdits[18] = {
        "EditMSpLw", "EditMSpHi", "EditMDpLw", "EditMDpHi", "EditMBoLw", "EditMBoHi",
        "EditMMeLw", "EditMMeHi", "EditMItLw", "EditMItHi", "EditCScLw", "EditCScHi",
        "EditCDcLw", "EditCDcHi", "EditCSeLw", "EditCSeHi", "EditCBoLw", "EditCBoHi"};
    // Monitor kinds on the left, commands on the right, so a small screen holds the page.
    for (int half = 0; half < 2; ++half) {
        ranges->addWidget(new QLabel(QStringLiteral("From"), PanelRange), 0, 3 * half + 1);
        ranges->addWidget(new QLabel(QStringLiteral("To"), PanelRange), 0, 3 * half + 2);
    }
    for (int k = 0; k < kRangeKinds; ++k) {
        const int row = k < 5 ? k + 1 : k - 4, column = k < 5 ? 0 : 3;
        ranges->addWidget(new QLabel(RangeLabel(RangeKind(k)), PanelRange), row, column);
        for (int side = 0; side < 2; ++side) {
            QLineEdit *e = makeNamed<QLineEdit>(PanelRange, QLatin1String(kRangeEdits[2 * k + side]));
            e->setMaxLength(5);
            e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
            m_rangeEdits[2 * k + side] = e;
            ranges->addWidget(e, row, column + side + 1);
        }
    }
    v->addWidget(PanelRange);

    PanelReadFunc = makeNamed<QWidget>(page, QStringLiteral("PanelReadFunc"));
    auto *funcs = new QGridLayout(PanelReadFunc);
    funcs->setContentsMargins(0, 0, 0, 0);
    auto combo = [&](int row, const char *name, const char *caption, QStringList items,
                     QLabel *&label) {
        label = makeNamed<QLabel>(PanelReadFunc, QStringLiteral("Label") + QLatin1String(name),
                                  QLatin1String(caption));
        auto *box = makeNamed<QComboBox>(PanelReadFunc, QLatin1String(name));
        box->addItems(items);
        funcs->addWidget(label, row, 0);
        funcs->addWidget(box, row, 1);
        return box;
    };
    ComboBoxFunReadSt =
        combo(0, "ComboBoxFunReadSt", "Read Status Function", {"1", "2"}, LabelFunReadSt);
    ComboBoxFunReadReg =
        combo(1, "ComboBoxFunReadReg", "Read Register Function", {"3", "4"}, LabelFunReadReg);
    ComboBoxExcReg = combo(2, "ComboBoxExcReg", "Read Exception Register", {"N", "Y"}, LabelExcReg);
    CheckBoxDisExc = makeNamed<QCheckBox>(PanelReadFunc, QStringLiteral("CheckBoxDisExc"),
                                          QStringLiteral("Disable Exception "));
    funcs->addWidget(CheckBoxDisExc, 3, 0, 1, 2);
    funcs->setColumnStretch(2, 1);
    v->addWidget(PanelReadFunc);
    v->addStretch();

    // Addresses and ranges take digits only.
    for (QLineEdit *e : m_rangeEdits)
        digitsOnly(e);
    digitsOnly(EditSlaveAddr);
    digitsOnly(EditSlaveAddrBck);
    LabelSlaveAddrBck->hide();
    EditSlaveAddrBck->hide();
    connect(EditSlaveAddr, &QLineEdit::textChanged, this, [this] { EditSlaveAddrChange(); });
    connect(ComboBoxExcReg, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxExcRegChange(); });
    return page;
}

QWidget *TFrmCnfProtModbus::buildPexoltPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(slaveNumberRow(page, "StaticTextNumSlvPexolt", "Button5", "Button6"));
    PanelPexolt = makeNamed<QWidget>(page, QStringLiteral("PanelPexolt"));
    auto *pv = new QVBoxLayout(PanelPexolt);
    pv->setContentsMargins(0, 0, 0, 0);
    CheckBoxOsc = makeNamed<QCheckBox>(PanelPexolt, QStringLiteral("CheckBoxOsc"),
                                       QStringLiteral("PEXOLT Oscillographic Recording"));
    pv->addWidget(CheckBoxOsc);
    PanelPexoltOsc = makeNamed<QWidget>(PanelPexolt, QStringLiteral("PanelPexoltOsc"));
    auto *grid = new QGridLayout(PanelPexoltOsc);
    grid->addWidget(new QLabel(QStringLiteral("Descr."), PanelPexoltOsc), 0, 0);
    EditDescrOsc = makeNamed<QLineEdit>(PanelPexoltOsc, QStringLiteral("EditDescrOsc"));
    grid->addWidget(EditDescrOsc, 0, 1, 1, 4);
    static const char *const kFactors[8] = {"EditOscCurrA", "EditOscCurrB", "EditOscCurrPR",
                                            "EditOscCurrSR", "EditOscVoltA", "EditOscVoltB",
                                            "EditOscVoltPR", "EditOscVoltSR"};
    static const char *const kColumns[4] = {"A", "B", "PR", "SR"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QLatin1String(kColumns[c]), PanelPexoltOsc), 1, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("Curr."), PanelPexoltOsc), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Volt."), PanelPexoltOsc), 3, 0);
    for (int i = 0; i < 8; ++i) {
        m_factorEdits[i] = makeNamed<QLineEdit>(PanelPexoltOsc, QLatin1String(kFactors[i]));
        grid->addWidget(m_factorEdits[i], 2 + i / 4, 1 + i % 4);
    }
    for (int d = 0; d < 7; ++d) {
        auto *panel = new QGroupBox(QString::number(d + 1), PanelPexoltOsc);
        panel->setObjectName(QStringLiteral("PanelDig%1").arg(d + 1));
        auto *h = new QHBoxLayout(panel);
        m_restOn[d] = makeNamed<QRadioButton>(panel, QStringLiteral("RBDigOn%1").arg(d + 1),
                                              QStringLiteral("On"));
        m_restOff[d] = makeNamed<QRadioButton>(panel, QStringLiteral("RBDigOff%1").arg(d + 1),
                                               QStringLiteral("Off"));
        m_digitalEdits[d] =
            makeNamed<QLineEdit>(panel, QStringLiteral("EditOscDescrDig%1").arg(d + 1));
        h->addWidget(m_restOn[d]);
        h->addWidget(m_restOff[d]);
        h->addWidget(m_digitalEdits[d]);
        grid->addWidget(panel, 4 + d, 0, 1, 5);
    }
    pv->addWidget(PanelPexoltOsc);
    v->addWidget(PanelPexolt);
    v->addStretch();
    connect(CheckBoxOsc, &QCheckBox::toggled, this, [this] { CheckBoxOscClick(); });
    return page;
}

QWidget *TFrmCnfProtModbus::buildLinkPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(slaveNumberRow(page, "StaticTextNumSlvAl", "Button1", "Button2"));
    auto *radios = new QHBoxLayout;
    RBNotAlarm = makeNamed<QRadioButton>(page, QStringLiteral("RBNotAlarm"), QStringLiteral("No"));
    RBAlarmUsed =
        makeNamed<QRadioButton>(page, QStringLiteral("RBAlarmUsed"), QStringLiteral("Used"));
    RBAlarmWTTag = makeNamed<QRadioButton>(page, QStringLiteral("RBAlarmWTTag"),
                                           QStringLiteral("With Time-Tag"));
    for (QRadioButton *b : {RBNotAlarm, RBAlarmUsed, RBAlarmWTTag}) {
        radios->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { RBNotAlarmClick(); });
    }
    radios->addStretch();
    v->addLayout(radios);
    PanelAlarm = makeNamed<QWidget>(page, QStringLiteral("PanelAlarm"));
    auto *grid = new QGridLayout(PanelAlarm);
    auto edit = [&](int row, const char *name, const char *labelName, const char *caption,
                    int length, QLabel *&label) {
        label = makeNamed<QLabel>(PanelAlarm, QLatin1String(labelName), QLatin1String(caption));
        auto *e = makeNamed<QLineEdit>(PanelAlarm, QLatin1String(name));
        e->setMaxLength(length);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1, 1, 3);
        return e;
    };
    EditIecAddrPortA = edit(0, "EditIecAddrPortA", "LabelPortA", "Port A. Alarm IEC Addr.", 8,
                            LabelPortA);
    DescriptionAlPortA =
        edit(1, "DescriptionAlPortA", "LabelDescrA", "Description", 37, LabelDescrA);
    EditIecAddrPortB = edit(2, "EditIecAddrPortB", "LabelPortB", "Port B. Alarm IEC Addr.", 8,
                            LabelPortB);
    DescriptionAlPortB =
        edit(3, "DescriptionAlPortB", "LabelDescrB", "Description", 37, LabelDescrB);
    static const char *const kCentres[3] = {"CkBoxCentA", "CkBoxCentB", "CkBoxCentC"};
    static const char *const kEvents[3] = {"CkBoxEvA", "CkBoxEvB", "CkBoxEvC"};
    for (int c = 0; c < 3; ++c) {
        m_centreBoxes[c] = makeNamed<QCheckBox>(PanelAlarm, QLatin1String(kCentres[c]),
                                                QStringLiteral("Centre %1").arg(QChar(u'A' + c)));
        m_eventBoxes[c] = makeNamed<QCheckBox>(PanelAlarm, QLatin1String(kEvents[c]),
                                               QStringLiteral("Event"));
        m_eventBoxes[c]->hide();
        grid->addWidget(m_centreBoxes[c], 4, c);
        grid->addWidget(m_eventBoxes[c], 5, c);
        connect(m_centreBoxes[c], &QCheckBox::clicked, this, [this] { CkBoxCentAClick(); });
    }
    CkBoxLocLog = makeNamed<QCheckBox>(PanelAlarm, QStringLiteral("CkBoxLocLog"),
                                       QStringLiteral("Local Logging"));
    CkBoxLocPrint = makeNamed<QCheckBox>(PanelAlarm, QStringLiteral("CkBoxLocPrint"),
                                         QStringLiteral("Local Printing"));
    grid->addWidget(CkBoxLocLog, 6, 0);
    grid->addWidget(CkBoxLocPrint, 6, 1);
    digitsOnly(EditIecAddrPortA);
    digitsOnly(EditIecAddrPortB);
    v->addWidget(PanelAlarm);
    v->addStretch();
    return page;
}

QWidget *TFrmCnfProtModbus::buildExcPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(slaveNumberRow(page, "StaticTextNumSlvExc", "Button3", "Button4"));
    auto *radios = new QHBoxLayout;
    RBExcpNotUsed = makeNamed<QRadioButton>(page, QStringLiteral("RBExcpNotUsed"),
                                            QStringLiteral("Not Used"));
    RBExcpUsed = makeNamed<QRadioButton>(page, QStringLiteral("RBExcpUsed"), QStringLiteral("Used"));
    RBExcpWtt = makeNamed<QRadioButton>(page, QStringLiteral("RBExcpWtt"), QStringLiteral("Wtt"));
    for (QRadioButton *b : {RBExcpNotUsed, RBExcpUsed, RBExcpWtt}) {
        radios->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { excChoiceClick(false); });
    }
    radios->addStretch();
    v->addLayout(radios);
    FrameDataProcExcpReg = new TFrameDataProc(Database(), page);
    FrameDataProcExcpReg->setObjectName(QStringLiteral("FrameDataProcExcpReg"));
    FrameDataProcExcpReg->hide();
    v->addWidget(FrameDataProcExcpReg);
    v->addStretch();
    return page;
}

QWidget *TFrmCnfProtModbus::buildAlarmPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(slaveNumberRow(page, "StaticTextNumSlaveAlarmReg", "Button7", "Button8"));
    auto *head = new QGridLayout;
    auto *maskLabel = makeNamed<QLabel>(page, QStringLiteral("LabelErrorMask"),
                                        QStringLiteral("Error Mask"));
    head->addWidget(maskLabel, 0, 0);
    m_alarmControls.push_back(maskLabel);
    for (int i = 0; i < 4; ++i) {
        m_errorBoxes[i] = makeNamed<QCheckBox>(page, QStringLiteral("CheckBoxError%1").arg(i + 1),
                                               QStringLiteral("Error %1").arg(i + 1));
        head->addWidget(m_errorBoxes[i], 0, i + 1);
        m_alarmControls.push_back(m_errorBoxes[i]);
    }
    auto *addrLabel = makeNamed<QLabel>(page, QStringLiteral("LabelAlarmRegAddr"),
                                        QStringLiteral("Reg. Address"));
    EditAlarmRegAddr = makeNamed<QLineEdit>(page, QStringLiteral("EditAlarmRegAddr"));
    EditAlarmRegAddr->setMaxLength(16);
    EditAlarmRegAddr->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9_.]*")), EditAlarmRegAddr));
    head->addWidget(addrLabel, 1, 0);
    head->addWidget(EditAlarmRegAddr, 1, 1, 1, 4);
    m_alarmControls.push_back(addrLabel);
    m_alarmControls.push_back(EditAlarmRegAddr);
    v->addLayout(head);
    auto *radios = new QHBoxLayout;
    RBAlarmRegNU = makeNamed<QRadioButton>(page, QStringLiteral("RBAlarmRegNU"),
                                           QStringLiteral("Not Used"));
    RBAlarmRegUsed =
        makeNamed<QRadioButton>(page, QStringLiteral("RBAlarmRegUsed"), QStringLiteral("Used"));
    RBAlarmRegWtt =
        makeNamed<QRadioButton>(page, QStringLiteral("RBAlarmRegWtt"), QStringLiteral("Wtt"));
    for (QRadioButton *b : {RBAlarmRegNU, RBAlarmRegUsed, RBAlarmRegWtt}) {
        radios->addWidget(b);
        m_alarmControls.push_back(b);
        connect(b, &QRadioButton::clicked, this, [this] { excChoiceClick(true); });
    }
    radios->addStretch();
    v->addLayout(radios);
    FrameAlarmReg = new TFrameDataProc(Database(), page);
    FrameAlarmReg->setObjectName(QStringLiteral("FrameAlarmReg"));
    FrameAlarmReg->hide();
    v->addWidget(FrameAlarmReg);
    v->addStretch();
    return page;
}

// --- loading --------------------------------------------------------------------------------

void TFrmCnfProtModbus::BeforeLoadLine(bool hasRow)
{
    const int type = LineType();
    FlagScope filling(m_showing);
    m_current = 0;
    PageControl->setTabVisible(PexoltPage, false);
    PageControl->setTabVisible(ExcPage, false);
    PageControl->setTabVisible(AlarmPage, false);
    m_indexToValue = type == 12 ? std::map<int, int>{{0, 2}} : std::map<int, int>{{0, 0}, {1, 1}};
    m_valueToIndex = type == 12 ? std::map<int, int>{{2, 0}} : std::map<int, int>{{0, 0}, {1, 1}};
    if (type == 18) {
        setWindowTitle(QStringLiteral("IEC 1107 Protocol Parameters"));
        ComboBoxFxCarr->setCurrentIndex(1);
        ComboBoxFxCarr->hide();
        LabelFxCarr->hide();
        m_rtsTx.show(false);
        m_txRts.show(false);
        PageControl->setTabVisible(AlarmPage, true);
    }
    selectText(FrameBindElkan->ComboBoxBaud(), QStringLiteral("9600"));
    selectText(FrameBindElkan->ComboBoxParity(), QStringLiteral("NONE"));
    FrameBindElkan->CheckBoxBackup()->hide();
    ComboBoxLineType->setCurrentIndex(0);
    ComboBoxFxCarr->setCurrentIndex(1);
    ComboBoxPream->setCurrentIndex(0);
    CBProtType->setCurrentIndex(0);
    FrameBindElkan->LoadBinding(LineId(), cardsOf(type), false);
    if (type == 19)
        PageControl->setTabVisible(PexoltPage, true);
    // Each item shows the name of its QRNS_TYPE value and carries the value.
    ComboBoxSlaveType->clear();
    if (type == 20)
        for (auto [value, name] : {std::pair{148, "QRNS-M"}, std::pair{147, "QRNS-G"},
                                   std::pair{132, "QRNS-E"}})
            ComboBoxSlaveType->addItem(QLatin1String(name), value);
    else
        ComboBoxSlaveType->addItem(QString(), 0);
    ComboBoxSlaveType->setCurrentIndex(-1);
    loadParameters(hasRow);
}

void TFrmCnfProtModbus::loadParameters(bool hasRow)
{
    const int type = LineType();
    m_sendSeq.range->SetValue(30);
    m_tmoRx.range->SetValue(5);
    m_tmoByte.range->SetValue(50);
    m_poll.range->SetValue(5000);
    m_pollMis.range->SetValue(4);
    m_dataRed.range->SetValue(1);
    m_poll107.range->SetValue(1);
    m_switchTmo.range->SetValue(60);
    m_interFrame.range->SetValue(100);
    m_rest.range->SetValue(1000);
    m_retry.range->SetValue(3);
    m_retryTmo.range->SetValue(10);
    m_rtsTx.range->SetValue(50);
    m_txRts.range->SetValue(50);
    m_statusWord.range->SetValue(-1);
    m_spEvBuffer.range->SetValue(-1);
    m_dpEvBuffer.range->SetValue(-1);
    m_rceBuffer.range->SetValue(-1);
    m_endCh.range->SetValue(0);
    m_poll107.range->SetEnabled(false);
    if (!hasRow) {
        Database().execute("INSERT INTO PARMS_MODBUS (ID_PROT) VALUES (?)", {LineId()});
        if (type == 18) {
            selectText(FrameBindElkan->ComboBoxTipoInt(), QStringLiteral("RS485"));
            selectText(FrameBindElkan->ComboBoxParity(), QStringLiteral("EVEN"));
            selectText(FrameBindElkan->ComboBoxData(), QStringLiteral("7"));
            selectText(FrameBindElkan->ComboBoxStop(), QStringLiteral("1"));
            m_switchTmo.range->SetValue(120);
        }
    } else {
        platform::db::Statement st = Database().prepare(
            "SELECT SWITCH_TMO, TIPO_SLAVE, STATUS_WORD, SP_EV_BUFFER, DP_EV_BUFFER, RCE_BUFFER, "
            "TMO_SEND, PORTANTE, PREAMBLE, RETRY, TMO_RETRY, RTS_TX, TX_RTS, TMO_RX, TMO_CH, "
            "END_CH, POLL, INTERFRAME_TIMER, REST_TIMER, POLL_MIS, DATA_RED FROM PARMS_MODBUS "
            "WHERE ID_PROT = ? LIMIT 1");
        st.bind(1, LineId());
        if (st.step()) {
            auto v = [&](int c) { return intOf(st.column(c)); };
            // A column the row does not hold yet keeps the spin's default.
            auto load = [&](Spin &s, int c) {
                if (!st.column(c).isNull())
                    s.range->SetValue(v(c));
            };
            load(m_switchTmo, 0);
            const auto index = m_valueToIndex.find(v(1));
            CBProtType->setCurrentIndex(index == m_valueToIndex.end() ? 0 : index->second);
            load(m_statusWord, 2);
            load(m_spEvBuffer, 3);
            load(m_dpEvBuffer, 4);
            load(m_rceBuffer, 5);
            load(m_sendSeq, 6);
            if (!st.column(7).isNull())
                ComboBoxFxCarr->setCurrentIndex(std::clamp(v(7), 0, 1));
            ComboBoxPream->setCurrentIndex(std::clamp(v(8), 0, 1));
            load(m_retry, 9);
            load(m_retryTmo, 10);
            load(m_rtsTx, 11);
            load(m_txRts, 12);
            load(m_tmoRx, 13);
            load(m_tmoByte, 14);
            load(m_endCh, 15);
            if (type == 18) {
                load(m_poll107, 16);
                load(m_interFrame, 17);
                load(m_rest, 18);
            } else {
                load(m_poll, 16);
            }
            load(m_pollMis, 19);
            load(m_dataRed, 20);
        }
    }
    setEndCharMode(m_endCh.range->GetValue(false) != 0);
}

void TFrmCnfProtModbus::setEndCharMode(bool endChar)
{
    m_tmoByte.label->setEnabled(!endChar);
    m_tmoByte.edit->setEnabled(!endChar);
    m_endCh.label->setEnabled(endChar);
    m_endCh.edit->setEnabled(endChar);
}

void TFrmCnfProtModbus::AfterLoadLine(bool)
{
    FlagScope filling(m_showing);
    applyTypeBeforeSlaves();
    InitSlaveArrays();
    LoadSlaves();
    applyTypeAfterSlaves();
    CollectUsedIecIndexes();
    ShowSlave(m_current);
    m_showing = false;
    EditSlaveAddrChange();
    CBProtTypeChange();
    FrameBindElkanComboBoxTipoIntChange();
    m_rtsTx.show(false);
    m_txRts.show(false);
    if (LineType() != 18)
        PageControl->setCurrentIndex(ParamsPage);
    m_switchTmo.show(FrameBindElkan->GetSelectedBoardType() == 24);
}

void TFrmCnfProtModbus::applyTypeBeforeSlaves()
{
    const int type = LineType();
    auto disableRanges = [this](std::initializer_list<RangeKind> kinds) {
        for (RangeKind k : kinds)
            for (int side = 0; side < 2; ++side)
                m_rangeEdits[2 * int(k) + side]->setEnabled(false);
    };
    auto hideBuffers = [this] {
        for (Spin *s : {&m_statusWord, &m_spEvBuffer, &m_dpEvBuffer, &m_rceBuffer, &m_sendSeq,
                        &m_pollMis})
            s->show(false);
    };
    QCheckBox *backup = FrameBindElkan->CheckBoxBackup();
    switch (type) {
    case 11:
    case 19:
    case 20:
        CBProtType->setEnabled(false);
        disableRanges({RangeKind::Bo, RangeKind::It});
        backup->setChecked(false);
        hideBuffers();
        if (type != 11)
            PageControl->setTabVisible(ExcPage, false);
        break;
    case 18:
        CBProtType->setEnabled(false);
        disableRanges({RangeKind::Bo});
        EditSlaveAddr->setMaxLength(10);
        EditSlaveAddr->setMinimumWidth(
            EditSlaveAddr->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
        backup->setChecked(false);
        hideBuffers();
        PageControl->setTabVisible(ParamsPage, false);
        PageControl->setTabVisible(ExcPage, false);
        PageControl->setTabVisible(ChannelsPage, false);
        GroupBoxRems->show();
        GroupBoxRems->layout()->addWidget(m_slaveHead);
        PanelRange->hide();
        m_poll107.show(true);
        PageControl->setCurrentIndex(ModemPage);
        m_retry.show(true);
        m_retryTmo.show(false);
        m_interFrame.show(true);
        m_rest.show(true);
        break;
    case 13:
        CBProtType->setEnabled(false);
        disableRanges({RangeKind::Bo, RangeKind::It, RangeKind::CBo});
        backup->setChecked(false);
        PageControl->setTabVisible(LinkPage, false);
        m_pollMis.label->setText(QStringLiteral("Scan Cycle (s)"));
        break;
    case 12:
        CBProtType->setEnabled(false);
        ButtonNextSlave->setEnabled(false);
        ButtonPrevSlave->setEnabled(false);
        disableRanges({RangeKind::Bo, RangeKind::It, RangeKind::CSc, RangeKind::CDc});
        m_pollMis.enable(false);
        backup->setChecked(false);
        m_tmoRx.label->setText(QStringLiteral("Tmo No Query (s)"));
        m_tmoRx.label->setObjectName(QStringLiteral("LabelTmoNoQry"));
        m_poll.enable(true);
        hideBuffers();
        PageControl->setTabVisible(ExcPage, false);
        break;
    default:
        break;
    }
}

void TFrmCnfProtModbus::applyTypeAfterSlaves()
{
    switch (LineType()) {
    case 10:
        for (RangeKind k : {RangeKind::CDc, RangeKind::It, RangeKind::Bo, RangeKind::CBo})
            for (int side = 0; side < 2; ++side)
                m_rangeEdits[2 * int(k) + side]->setEnabled(false);
        LoadLinkStatusPoints();
        break;
    case 11:
        LoadExceptionRegPoints();
        for (QWidget *w : std::initializer_list<QWidget *>{LabelPortB, EditIecAddrPortB,
                                                            LabelDescrB, DescriptionAlPortB})
            w->hide();
        LabelPortA->setText(QStringLiteral("IEC Addr. Bitstr"));
        for (int side = 0; side < 2; ++side)
            m_rangeEdits[2 * int(RangeKind::CDc) + side]->setEnabled(false);
        break;
    case 13:
        LoadExceptionRegPoints();
        for (QWidget *w : std::initializer_list<QWidget *>{LabelPortB, EditIecAddrPortB,
                                                            LabelDescrB, DescriptionAlPortB})
            w->hide();
        LabelPortA->setText(QStringLiteral("IEC Addr. Bitstr"));
        break;
    case 18:
        LoadAlarmRegPoints();
        break;
    default:
        break;
    }
}

// --- rules that follow the type and the card -----------------------------------------------

void TFrmCnfProtModbus::CBProtTypeChange()
{
    const int type = LineType();
    QCheckBox *backup = FrameBindElkan->CheckBoxBackup();
    if (type == 10) {
        m_statusWord.show(true);
        for (Spin *s : {&m_statusWord, &m_spEvBuffer, &m_dpEvBuffer, &m_rceBuffer, &m_sendSeq})
            s->enable(true);
        backup->setVisible(FrameBindElkan->GetSelectedBoardType() == 20);
        PageControl->setTabVisible(LinkPage, backup->isChecked());
    } else if (type != 13) {
        for (Spin *s : {&m_statusWord, &m_spEvBuffer, &m_dpEvBuffer, &m_rceBuffer})
            s->range->SetValue(-1);
        m_sendSeq.range->SetValue(30);
        m_statusWord.show(false);
        for (Spin *s : {&m_statusWord, &m_spEvBuffer, &m_dpEvBuffer, &m_rceBuffer, &m_sendSeq})
            s->enable(false);
        backup->hide();
        backup->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{LabelFunReadSt, ComboBoxFunReadSt,
                                                            LabelFunReadReg, ComboBoxFunReadReg})
            w->setVisible(type == 12);
        for (QWidget *w :
             std::initializer_list<QWidget *>{LabelExcReg, ComboBoxExcReg, CheckBoxDisExc})
            w->setVisible(type == 11);
    }
    EditSlaveAddrChange();
}

void TFrmCnfProtModbus::FrameBindElkanComboBoxLineeChange()
{
    const int type = LineType();
    const int t = FrameBindElkan->GetSelectedBoardType();
    QCheckBox *backup = FrameBindElkan->CheckBoxBackup();
    if (type == 10) {
        backup->setVisible(t == 20);
        if (t != 20)
            backup->setChecked(false);
    } else {
        backup->hide();
    }
    LabelSlaveAddrBck->hide();
    EditSlaveAddrBck->hide();
    if ((t == 24 || t == 45 || t == 21) && (type == 10 || type == 11 || type == 13)) {
        const bool a = !EditSlaveAddr->text().isEmpty();
        LabelSlaveAddrBck->setVisible(a);
        EditSlaveAddrBck->setVisible(a);
    }
    m_switchTmo.show(t == 24 || t == 45);
}

void TFrmCnfProtModbus::FrameBindElkanCheckBoxBackupClick()
{
    PageControl->setTabVisible(LinkPage, linkPageShown());
}

bool TFrmCnfProtModbus::linkPageShown() const
{
    return LineType() == 10 && FrameBindElkan->CheckBoxBackup()->isChecked();
}

void TFrmCnfProtModbus::FrameBindElkanComboBoxTipoIntChange()
{
    const int type = LineType();
    const QString line = FrameBindElkan->ComboBoxTipoInt()->currentText();
    const bool multidrop = (type == 11 || type == 12 || type == 18 || type == 19 || type == 20) &&
                           (line == u"RS485" || line == u"RS422");
    if (multidrop)
        ComboBoxFxCarr->setCurrentIndex(1);
    ComboBoxFxCarr->setVisible(!multidrop);
    LabelFxCarr->setVisible(!multidrop);
    m_rtsTx.show(!multidrop);
    m_txRts.show(!multidrop);
}

void TFrmCnfProtModbus::ComboBoxFxCarrChange()
{
    const bool shown = ComboBoxFxCarr->currentIndex() == 0;
    m_rtsTx.show(shown);
    m_txRts.show(shown);
}

// --- saving ---------------------------------------------------------------------------------

bool TFrmCnfProtModbus::Validate()
{
    if (!m_missingSlaveColumns.isEmpty()) {
        reportMissingSlaveColumns();
        return false;
    }
    try {
        if (!linkPageShown())
            RBNotAlarm->setChecked(true);
        StoreSlave(m_current);
        PageControl->setCurrentIndex(ParamsPage);
        for (Spin *s : {&m_statusWord, &m_spEvBuffer, &m_dpEvBuffer, &m_rceBuffer, &m_sendSeq,
                        &m_tmoRx, &m_tmoByte, &m_endCh})
            if (!spinsValid({s->range}))
                return false;
        PageControl->setCurrentIndex(ModemPage);
        for (Spin *s : {&m_retry, &m_retryTmo, &m_rtsTx, &m_txRts})
            if (!spinsValid({s->range}))
                return false;
        if (LineType() == 10) {
            PageControl->setCurrentIndex(LinkPage);
            if (!CheckLinkStatusPoints())
                return false;
        }
        PageControl->setCurrentIndex(ChannelsPage);
        CheckSlaves();
        PageControl->setCurrentIndex(ParamsPage);
        CheckRegisterRanges();
    } catch (const platform::SilentAbort &) {
        return false;
    }
    return true;
}

void TFrmCnfProtModbus::AfterSave()
{
    if (LineType() == 10)
        SaveLinkStatusPoints();
    SaveSlaves();
    PageControl->setCurrentIndex(LineType() == 18 ? ModemPage : ParamsPage);
    FrameBindElkan->SaveBinding(LineId());
    writeParameters();
    if (LineType() == 11 || LineType() == 13)
        SaveExceptionRegPoint();
    else if (LineType() == 18)
        SaveAlarmRegPoint();
}

void TFrmCnfProtModbus::writeParameters()
{
    const int type = LineType();
    const auto value = m_indexToValue.find(CBProtType->currentIndex());
    const int tipoSlave = value == m_indexToValue.end() ? 0 : value->second;
    const bool idle = m_tmoByte.label->isEnabled();
    const int switchTmo = m_switchTmo.range->GetValue(true);
    std::vector<platform::db::Value> params = {
        tipoSlave,
        m_statusWord.range->GetValue(false),
        m_spEvBuffer.range->GetValue(false),
        m_dpEvBuffer.range->GetValue(false),
        m_rceBuffer.range->GetValue(false),
        m_sendSeq.range->GetValue(false),
        ComboBoxPream->currentIndex(),
        m_retry.range->GetValue(false),
        ComboBoxFxCarr->currentIndex(),
        m_retryTmo.range->GetValue(false),
        m_rtsTx.range->GetValue(false),
        m_txRts.range->GetValue(false),
        m_tmoRx.range->GetValue(false),
        switchTmo,
    };
    std::string sql = "UPDATE PARMS_MODBUS SET TIPO_SLAVE = ?, STATUS_WORD = ?, SP_EV_BUFFER = ?, "
                      "DP_EV_BUFFER = ?, RCE_BUFFER = ?, TMO_SEND = ?, PREAMBLE = ?, RETRY = ?, "
                      "PORTANTE = ?, TMO_RETRY = ?, RTS_TX = ?, TX_RTS = ?, TMO_RX = ?, "
                      "SWITCH_TMO = ?, POLL = ?, ";
    if (type == 18) {
        params.emplace_back(m_poll107.range->GetValue(true));
        params.emplace_back(m_interFrame.range->GetValue(true));
        params.emplace_back(m_rest.range->GetValue(true));
        sql += "INTERFRAME_TIMER = ?, REST_TIMER = ?, ";
    } else {
        params.emplace_back(m_poll.range->GetValue(true));
    }
    params.emplace_back(m_pollMis.range->GetValue(false));
    params.emplace_back(m_dataRed.range->GetValue(false));
    params.emplace_back(idle ? m_tmoByte.range->GetValue(false) : 0);
    params.emplace_back(idle ? 0 : m_endCh.range->GetValue(false));
    params.emplace_back(LineId());
    sql += "POLL_MIS = ?, DATA_RED = ?, TMO_CH = ?, END_CH = ? WHERE ID_PROT = ?";
    Database().execute(sql, params);
}

void TFrmCnfProtModbus::AfterCommit()
{
    LineRowForm::AfterCommit();
    FrameDataProcExcpReg->ForgetWrittenPoints();
    FrameAlarmReg->ForgetWrittenPoints();
    if (LineType() == 18)
        platform::ui::messageBox(this, ProgramFileName(), LoadMessage(kMsgMeterWarning),
                                 platform::ui::Icon::Warning, platform::ui::Buttons::Ok);
}

} // namespace plantforge
