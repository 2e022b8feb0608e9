// The IEC 101 slave line form. Every check runs before the first write; the line's row, its
// centre binding and its blocked-spontaneous point are then written in one transaction.
#include "plantforge/lines/TFrmCnfProt101.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/SecurityPasswordSetting.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr const char *kParms101 = "PARMS_101";
constexpr int kPagePort = 0, kPagePstn = 3;

constexpr int kDataBits[] = {8};
constexpr int kLinkAddrLens[] = {0, 1, 2};
constexpr int kOneOrTwo[] = {1, 2};
constexpr int kObjAddrLens[] = {1, 2, 3};
constexpr RadioCode kHangupRadios101[] = {{"RadioButtonDTR", 0}, {"RadioButtonEscape", 1}};

// Combos of item numbers store the number; the others their item index.
const LineRowForm::Field kFields101[] = {
    {{"ComboBoxPort", u"Port", code("PORT")}, "0"},
    {{"ComboBoxBaud", u"Baud", code("BAUD", kBauds)}, "1200"},
    {{"ComboBoxParity", u"Parity", code("PARITY")}, "1"},
    {{"ComboBoxStop", u"Stop Bits", code("STOP", kStops)}, "1"},
    {{"ComboBoxDataBits", u"Data Bits", code("DATA", kDataBits)}, "8"},
    {{"ComboBoxLineType", u"Line Type", code("LINE_TYPE")}, "0"},
    {{"ComboBoxLlc", u"Data Link Procedure", code("LINK_PROT")}, "1"},
    {{"ComboBoxLinkAddrLen", u"Link Addr. Length", code("LINK_ADDR_LEN", kLinkAddrLens)}, "2"},
    {{"EditLinkAddr", u"Link Address.", range("LINK_ADDR")}, ""},
    {{"ComboBoxCommAddrLen", u"Common Addr. Length", code("COM_ADDR_LEN", kOneOrTwo)}, "2"},
    {{"ComboBoxCauseLen", u"Cause Length", code("CAUSE_LEN", kOneOrTwo)}, "1"},
    {{"ComboBoxObjAddrLen", u"Info Object Addr. Length", code("OBJ_ADDR_LEN", kObjAddrLens)},
     "2"},
    {{"EditCommAddr", u"Common Addr. of ASDU", range("COM_ADDR_ASDU")}, "0"},
    {{"CB_Ack_Nack", u"Single ACK/NACK Char Use", code("ACK_E5_USE")}, "0"},
    {{"ComboBoxFxCarr", u"Fixed Carrier", code("FIX_CARR")}, "1"},
    {{"ComboBoxPream", u"Preamble", code("PREAM")}, "0"},
    {{"EditNRetry", u"Number of Retry", range("N_RETRY")}, "3"},
    {{"EditRTxTout", u"Re-trasmission Tout (s)", range("TX_TOUT")}, "10"},
    {{"EditRTSTx", u"RTS-->Tx Delay (ms)", range("RTS_TX")}, "50"},
    {{"EditTxRTS", u"Tx-->RTS Delay (ms)", range("TX_RTS")}, "50"},
    {{"EditNumtel1", u"Telephon Numb. 1", text("NUMTEL1", 20)}, ""},
    {{"EditNumtel2", u"Telephon Numb. 2", text("NUMTEL2", 20)}, ""},
    {{"EditNumtel3", u"Telephon Numb. 3", text("NUMTEL3", 20)}, ""},
    {{"EditRetryCallTmo", u"Retry Delay (s)", range("TMO_RETRY_SPONT")}, "30"},
    {{"EditCallRetry", u"Max Retry", range("NUM_RETRY_SPONT")}, "3"},
    {{"EditHangTmo", u"Hangh-up Tmo (s)", range("TMO_HANGH_UP")}, "20"},
    {{"EditInitStr", u"Init String", text("MODEM_INIT_STR", 48)}, "AT"},
    {{"EditDialCmd", u"Dial String", text("MODEM_DIAL_STR", 16)}, "ATDT"},
    {{"RadioGroupHangupMode", u"Hang-up Mode", radioCodes("HANG_MODEM", kHangupRadios101)}, "1"},
    {{"EditSpontCallTmo", u"Spont. Call Delay (s)", range("TMO_SPONT_CALL")}, "30"},
    {{"CheckSec", u"Security Procedure", yesNo("ABIL_PROC_SIC")}, "-1"},
    {{"EditSecPasswd", u"Password", onlyWhile(text("PASSWD_PROC_SIC"), "CheckSec")}, ""},
};

const QStringList kNoYesItems{QStringLiteral("No"), QStringLiteral("Yes")};


QWidget *page(QTabWidget *tabs, const char *name, const QString &caption, QFormLayout *&rows)
{
    auto *w = new QWidget(tabs);
    w->setObjectName(QLatin1String(name));
    rows = new QFormLayout(w);
    tabs->addTab(w, caption);
    return w;
}

} // namespace

TFrmCnfProt101::TFrmCnfProt101(platform::db::Connection &db, QWidget *parent)
    : LineRowForm(db, "FrmCnfProt101", QStringLiteral("Protocol IEC870-101 Parameters"),
                  QLatin1String(kParms101), parent)
{
    buildDesign();
    BindFields(kFields101);
    // The point frame comes after the bindings: its own centre panel has an "EditCommAddr" too.
    buildLockedSpontPage();
}

void TFrmCnfProt101::buildDesign()
{
    QWidget *area = ClientArea();
    auto *outer = new QVBoxLayout(area);
    auto *top = new QFormLayout;
    ComboBoxCent = addCombo(area, top, "ComboBoxCent", QStringLiteral("Center"),
                            {QStringLiteral("Center A"), QStringLiteral("Center B")});
    outer->addLayout(top);
    m_pages = makeNamed<QTabWidget>(area, QStringLiteral("PageControl"));
    outer->addWidget(m_pages, 1);

    QFormLayout *rows = nullptr;
    QWidget *p = page(m_pages, "TabSheetPort", QStringLiteral("Port Par.s"), rows);
    ComboBoxPort = addCombo(p, rows, "ComboBoxPort", QStringLiteral("Port"),
                            {QStringLiteral("SER PORT A"), QStringLiteral("SER PORT B")});
    ComboBoxPort->setEnabled(false);
    addCombo(p, rows, "ComboBoxBaud", QStringLiteral("Baud"), numberTexts(kBauds));
    addCombo(p, rows, "ComboBoxParity", QStringLiteral("Parity"),
             {QStringLiteral("NONE"), QStringLiteral("EVEN"), QStringLiteral("ODD")});
    addCombo(p, rows, "ComboBoxStop", QStringLiteral("Stop Bits"), numberTexts(kStops));
    addCombo(p, rows, "ComboBoxDataBits", QStringLiteral("Data Bits"), numberTexts(kDataBits));
    ComboBoxLineType = addCombo(p, rows, "ComboBoxLineType", QStringLiteral("Line Type"),
                                {QStringLiteral("LEASED"), QStringLiteral("PSTN")});
    ComboBoxLineType->setEnabled(false);

    p = page(m_pages, "TabSheet101", QStringLiteral("101 Par.s"), rows);
    ComboBoxLlc = addCombo(p, rows, "ComboBoxLlc", QStringLiteral("Data Link Procedure"),
                           {QStringLiteral("Balanced"), QStringLiteral("Unbalanced")});
    ComboBoxLinkAddrLen = addCombo(p, rows, "ComboBoxLinkAddrLen",
                                   QStringLiteral("Link Addr. Length"), numberTexts(kLinkAddrLens));
    m_linkAddr = addSpin(p, rows, "EditLinkAddr", QStringLiteral("Link Address."), 0, 65534, 1, 6,
                         true, QString());
    ComboBoxCommAddrLen = addCombo(p, rows, "ComboBoxCommAddrLen",
                                   QStringLiteral("Common Addr. Length"), numberTexts(kOneOrTwo));
    ComboBoxCauseLen = addCombo(p, rows, "ComboBoxCauseLen", QStringLiteral("Cause Length"),
                                numberTexts(kOneOrTwo));
    addCombo(p, rows, "ComboBoxObjAddrLen",
                                  QStringLiteral("Info Object Addr. Length"),
                                  numberTexts(kObjAddrLens));
    m_commAddr = addSpin(p, rows, "EditCommAddr", QStringLiteral("Common Addr. of ASDU"), 0, 65534,
                         1, 6, true, QStringLiteral("0"));
    ComboBoxOrigAddr =
        addCombo(p, rows, "ComboBoxOrigAddr", QStringLiteral("Orig. Address Used"), kNoYesItems);
    LabelComboBoxOrigAddr = findChild<QLabel *>(QStringLiteral("LabelComboBoxOrigAddr"));
    addCombo(p, rows, "CB_Ack_Nack", QStringLiteral("Single ACK/NACK Char Use"),
             {QStringLiteral("Not used"), QStringLiteral("As ACK"),
              QStringLiteral("AS ACK and 'No data")});

    p = page(m_pages, "TabSheetModem", QStringLiteral("Modem Par.s"), rows);
    addCombo(p, rows, "ComboBoxFxCarr", QStringLiteral("Fixed Carrier"), kNoYesItems);
    addCombo(p, rows, "ComboBoxPream", QStringLiteral("Preamble"), kNoYesItems);
    m_nRetry = addSpin(p, rows, "EditNRetry", QStringLiteral("Number of Retry"), 1, 10, 1);
    m_txTout = addSpin(p, rows, "EditRTxTout", QStringLiteral("Re-trasmission Tout (s)"), 10, 100,
                       10);
    m_rtsTx = addSpin(p, rows, "EditRTSTx", QStringLiteral("RTS-->Tx Delay (ms)"), 50, 500, 50);
    m_txRts = addSpin(p, rows, "EditTxRTS", QStringLiteral("Tx-->RTS Delay (ms)"), 50, 500, 50);

    m_pstnPage = page(m_pages, "TabSheetPstn", QStringLiteral("PSTN Par.s"), rows);
    p = m_pstnPage;
    EditNumtel1 = addEdit(p, rows, "EditNumtel1", QStringLiteral("Telephon Numb. 1"), 20);
    addEdit(p, rows, "EditNumtel2", QStringLiteral("Telephon Numb. 2"), 20);
    addEdit(p, rows, "EditNumtel3", QStringLiteral("Telephon Numb. 3"), 20);
    m_retryCallTmo =
        addSpin(p, rows, "EditRetryCallTmo", QStringLiteral("Retry Delay (s)"), 10, 255, 1);
    m_callRetry = addSpin(p, rows, "EditCallRetry", QStringLiteral("Max Retry"), 0, 255, 1);
    m_hangTmo = addSpin(p, rows, "EditHangTmo", QStringLiteral("Hangh-up Tmo (s)"), 10, 120, 1);
    EditInitStr = addEdit(p, rows, "EditInitStr", QStringLiteral("Init String"), 48);
    EditDialCmd = addEdit(p, rows, "EditDialCmd", QStringLiteral("Dial String"), 16);
    auto *hangup = makeNamed<QGroupBox>(p, QStringLiteral("RadioGroupHangupMode"));
    hangup->setTitle(QStringLiteral("Hang-up Mode"));
    auto *hangupRow = new QHBoxLayout(hangup);
    hangupRow->addWidget(makeNamed<QRadioButton>(hangup, QStringLiteral("RadioButtonDTR"),
                                                 QStringLiteral("DTR")));
    hangupRow->addWidget(makeNamed<QRadioButton>(hangup, QStringLiteral("RadioButtonEscape"),
                                                 QStringLiteral("Escape")));
    rows->addRow(hangup);
    m_spontCallTmo =
        addSpin(p, rows, "EditSpontCallTmo", QStringLiteral("Spont. Call Delay (s)"), 0, 120, 1);
    CheckSec = makeNamed<QCheckBox>(p, QStringLiteral("CheckSec"),
                                    QStringLiteral("Security Procedure"));
    rows->addRow(CheckSec);
    EditSecPasswd = makeNamed<QLineEdit>(p, QStringLiteral("EditSecPasswd"));
    EditSecPasswd->setMaxLength(8);
    // A secret: never shown in the clear.
    EditSecPasswd->setEchoMode(QLineEdit::Password);
    LabelSec = makeNamed<QLabel>(p, QStringLiteral("LabelSec"), QStringLiteral("Password"));
    LabelSec->setBuddy(EditSecPasswd);
    rows->addRow(LabelSec, EditSecPasswd);

    connect(ComboBoxCent, &QComboBox::currentIndexChanged, this,
            &TFrmCnfProt101::ComboBoxCentChange);
    connect(ComboBoxLineType, &QComboBox::currentIndexChanged, this,
            &TFrmCnfProt101::ComboBoxLineTypeChange);
    // Only the engineer's change shows the originator address: it is hidden on every opening.
    connect(ComboBoxCauseLen, &QComboBox::activated, this,
            &TFrmCnfProt101::ComboBoxCauseLenChange);
    connect(CheckSec, &QCheckBox::toggled, this, &TFrmCnfProt101::CheckSecClick);
    WatchForChanges(ComboBoxCent);
}

void TFrmCnfProt101::buildLockedSpontPage()
{
    auto *p = new QWidget(m_pages);
    p->setObjectName(QStringLiteral("TabSheetLockSpont"));
    auto *lock = new QVBoxLayout(p);
    auto *radios = new QHBoxLayout;
    RadioButtonLockSpontNU = makeNamed<QRadioButton>(p, QStringLiteral("RadioButtonLockSpontNU"),
                                                     QStringLiteral("Not Used"));
    RadioButtonLockSpontU = makeNamed<QRadioButton>(p, QStringLiteral("RadioButtonLockSpontU"),
                                                    QStringLiteral("Used"));
    RadioButtonLockSpontWtt = makeNamed<QRadioButton>(p, QStringLiteral("RadioButtonLockSpontWtt"),
                                                      QStringLiteral("Wtt"));
    for (QRadioButton *r : {RadioButtonLockSpontNU, RadioButtonLockSpontU, RadioButtonLockSpontWtt})
        radios->addWidget(r);
    radios->addStretch();
    lock->addLayout(radios);
    FrameLockedSpont = new TFrameDataProc(Database(), p);
    FrameLockedSpont->setObjectName(QStringLiteral("FrameLockedSpont"));
    FrameLockedSpont->OnPointChanged = [this](TFrameDataProc *) {
        if (!IsFilling())
            SetModified();
    };
    lock->addWidget(FrameLockedSpont, 10);
    lock->addStretch(1);
    m_pages->addTab(p, QStringLiteral("Locked Spont."));
    RadioButtonLockSpontNU->setChecked(true);
    FrameLockedSpont->setVisible(false);

    for (QRadioButton *r : {RadioButtonLockSpontNU, RadioButtonLockSpontU, RadioButtonLockSpontWtt})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                CheckBoxSbloccoClick();
        });
}

void TFrmCnfProt101::BeforeLoadLine(bool hasRow)
{
    m_pages->setTabVisible(kPagePstn, false);
    m_pages->setCurrentIndex(kPagePort);
    ComboBoxOrigAddr->setVisible(false);
    LabelComboBoxOrigAddr->setVisible(false);
    m_rtuLineType = static_cast<int>(
        Database().scalar("SELECT Rtu_line_type FROM Parametri_Generali").toInt());
    if (m_rtuLineType == 1) {
        ComboBoxLineType->setEnabled(true);
        ComboBoxLineType->removeItem(1);
    } else if (m_rtuLineType == 2) {
        ComboBoxLineType->setEnabled(true);
    }
    if (!hasRow) {
        // A new line's row is posted at once; its hang-up mode is the one the form offers
        // by default ("Escape").
        Database().execute("INSERT INTO PARMS_101 (ID_PROT, N_RETRY, HANG_MODEM, TMO_SPONT_CALL, "
                           "NUM_RETRY_SPONT, TMO_RETRY_SPONT) VALUES (?, 3, 1, 0, 0, 30)",
                           {LineId()});
    }
}

void TFrmCnfProt101::AfterLoadLine(bool hadRow)
{
    if (!hadRow) {
        ResetControls();
        EditSecPasswd->setText(DefaultSecurityPassword());
        if (m_rtuLineType == 2)
            ComboBoxLineType->setCurrentIndex(1);
    }
    ComboBoxLineTypeChange();
    CheckSecClick();
    if (!hadRow)
        return;
    const int centre = StoredCentre();
    if (centre < 0)
        return;
    ComboBoxCent->setCurrentIndex(centre);
    platform::db::Statement st = Database().prepare(
        "SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = ? ORDER BY rowid LIMIT 1");
    st.bind(1, pointKind());
    int index = st.step() ? static_cast<int>(st.column(0).toInt()) : 0;
    if (index != 0 && !FrameLockedSpont->LoadPoint(index))
        index = 0;
    m_blockedPoint = index;
    if (index != 0)
        (FrameLockedSpont->GetTimeTagged() ? RadioButtonLockSpontWtt : RadioButtonLockSpontU)
            ->setChecked(true);
}

int TFrmCnfProt101::pointKind() const
{
    return 11 + std::max(0, ComboBoxCent->currentIndex());
}

void TFrmCnfProt101::ComboBoxCentChange()
{
    ComboBoxPort->setCurrentIndex(ComboBoxCent->currentIndex() == 0 ? 0 : 1);
}

void TFrmCnfProt101::ComboBoxLineTypeChange()
{
    m_pages->setTabVisible(kPagePstn, ComboBoxLineType->currentText() == QLatin1String("PSTN"));
}

void TFrmCnfProt101::ComboBoxCauseLenChange()
{
    const bool shown = ComboBoxCauseLen->currentIndex() > 0;
    ComboBoxOrigAddr->setVisible(shown);
    LabelComboBoxOrigAddr->setVisible(shown);
}

void TFrmCnfProt101::CheckSecClick()
{
    EditSecPasswd->setEnabled(CheckSec->isChecked());
    LabelSec->setEnabled(CheckSec->isChecked());
}

void TFrmCnfProt101::CheckBoxSbloccoClick()
{
    const bool used = !RadioButtonLockSpontNU->isChecked();
    const bool wtt = RadioButtonLockSpontWtt->isChecked();
    FrameLockedSpont->setVisible(used);
    if (!used && m_blockedPoint != 0) {
        FrameLockedSpont->MarkPointDeleted(m_blockedPoint);
        m_blockedPoint = 0;
    }
    if (used && m_blockedPoint == 0) {
        m_blockedPoint = FrameLockedSpont->NewPoint(QStringLiteral("SINGLEPOINTINFORMATION"), wtt,
                                                    11, QStringLiteral("Blocked Spont"));
        FrameLockedSpont->LoadPoint(m_blockedPoint);
    }
    if (used)
        FrameLockedSpont->SetTimeTagged(wtt);
    if (!IsFilling())
        SetModified();
}

bool TFrmCnfProt101::checkPstn()
{
    if (ComboBoxLineType->currentIndex() < 1)
        return true;
    m_pages->setCurrentIndex(kPagePstn);
    if (EditNumtel1->text().trimmed().isEmpty())
        return refuse(1045, EditNumtel1);
    if (EditInitStr->text().trimmed().isEmpty())
        return refuse(1046, EditInitStr);
    if (EditDialCmd->text().trimmed().isEmpty())
        return refuse(1047, EditDialCmd);
    if (!CheckSec->isChecked() && ComboBoxLlc->currentIndex() == 1)
        return refuse(1049, CheckSec);
    if (CheckSec->isChecked() && EditSecPasswd->text().trimmed().isEmpty())
        return refuse(1048, EditSecPasswd);
    return spinsValid({m_retryCallTmo, m_callRetry, m_hangTmo, m_spontCallTmo});
}

bool TFrmCnfProt101::checkAddresses()
{
    auto *lenCombo = ComboBoxLinkAddrLen;
    auto *linkEdit = qobject_cast<QLineEdit *>(m_linkAddr->parent());
    const int length = lenCombo->currentText().toInt();
    if (ComboBoxLlc->currentIndex() == 1 && length == 0)
        return refuse(1000, lenCombo);
    if (linkEdit->text().isEmpty()) {
        if (length != 0)
            return refuse(1001, linkEdit);
    } else {
        const int address = m_linkAddr->GetValue(false);
        if ((length == 1 && address > 255) || address > 65535)
            return refuse(1004, linkEdit);
    }
    const long long limit = (1LL << (8 * ComboBoxCommAddrLen->currentText().toInt())) - 1;
    if (m_commAddr->GetValue(false) > limit)
        return refuse(1028, qobject_cast<QLineEdit *>(m_commAddr->parent()),
                      QString::number(limit + 1));
    return true;
}

bool TFrmCnfProt101::Validate()
{
    if (!checkPstn())
        return false;
    if (!spinsValid({m_nRetry, m_txTout, m_rtsTx, m_txRts}))
        return false;
    if (!spinsValid({m_linkAddr, m_commAddr}))
        return false;
    FrameLockedSpont->StoreShownCentre();
    if (m_blockedPoint != 0) {
        if (!FrameLockedSpont->ValidateCurrentPoint()) {
            showPageOf(FrameLockedSpont);
            return false;
        }
        FrameLockedSpont->StoreCurrentPoint();
        FrameLockedSpont->SetPointKind(pointKind());
    }
    if (!checkAddresses())
        return false;
    // The port follows the centre, so another line on the port or the centre is refused
    // here rather than left to the database.
    const int centre = ComboBoxCent->currentIndex();
    if (Database()
            .scalar("SELECT COUNT(*) FROM PARMS_101 WHERE PORT = ? AND ID_PROT <> ?",
                    {ComboBoxPort->currentIndex(), LineId()})
            .toInt() > 0) {
        m_pages->setCurrentIndex(kPagePort);
        return refuse(1003, ComboBoxCent);
    }
    if (CentreTakenByOtherLine(centre))
        return refuse(1002, ComboBoxCent);
    return true;
}

void TFrmCnfProt101::AfterSave()
{
    FrameLockedSpont->WritePendingPoints();
    WriteCentreBinding(ComboBoxCent->currentIndex());
}

void TFrmCnfProt101::AfterCommit()
{
    FrameLockedSpont->ForgetWrittenPoints();
    LineRowForm::AfterCommit();
}

} // namespace plantforge
