#include "plantforge/iec61850/TFormTsAlarm61850.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>
#include <tuple>

namespace plantforge::iec61850 {

namespace {

constexpr int kDuplicatedAnomaly = 1131;
constexpr int kInvalidAnomaly = 1132;
constexpr int kDuplicated = 1397;
constexpr int kInvalid = 1398;
constexpr int kBothNeeded = 1399;
constexpr int kOneIedNeeded = 1400;
constexpr int kCommandNeeded = 1401;

constexpr char kAutomationPoints[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESPI = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND S.TipoPunto = 10 AND S.WTT <> 0";
constexpr char kLoadCommands[] =
    "SELECT A.AUTOM_INDX, B.DESCRIZIONE FROM IEC_ADDR_LIST AS A, SINGLECOMMAND AS B, ARMAMENTI AS C "
    "WHERE A.ID_PT = B.INDICESC AND A.AUTOM_INDX = C.OBJ_NUM_CARICO AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";
constexpr char kIedPoints[] =
    "SELECT A.AUTOM_INDX, B.DESCRIZIONE FROM IEC_ADDR_LIST AS A, SINGLEPOINTINFORMATION AS B, EXP_FCDA AS C "
    "WHERE A.ID_PT = B.INDICESPI AND A.ID_PT = C.ID_TS AND C.IED_ID = ? AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";

// The index in an edit's text: 0 when empty; none when the text is no 32-bit number, which
// must not be taken for "not configured".
std::optional<long long> indexOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return WholeNumber::parse(text);
}

QLineEdit *indexEdit(QWidget *parent, const QString &name)
{
    auto *e = makeNamed<QLineEdit>(parent, name);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QLineEdit *descrEdit(QWidget *parent, const QString &name)
{
    auto *e = makeNamed<QLineEdit>(parent, name);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFormTsAlarm61850::TFormTsAlarm61850(platform::db::Connection &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("FormTsAlarm61850"));
    setWindowTitle(QStringLiteral("Ts Alarm - Comando Prova+43SD"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    int column = 1;
    for (const char *heading : {"IP Address", "Autom. ID SP", "Description", "Autom. ID 43SD", "Description",
                                "Autom. ID PRE", "Description"})
        grid->addWidget(new QLabel(QLatin1String(heading), this), 0, column++);
    for (int r = 0; r < kRows; ++r) {
        const QString n = QString::number(r + 1);
        Row &row = m_rows[std::size_t(r)];
        row.label = makeNamed<QLabel>(this, QStringLiteral("LabelRow") + n.rightJustified(2, u'0'), n);
        row.ip = new TFrameEditIp(QStringLiteral("FrameEditIp") + n, this);
        row.ip->SetEditsEnabled(false);
        row.alarm = indexEdit(this, QStringLiteral("EditAutSpAlarm") + n);
        row.alarmDescr = descrEdit(this, QStringLiteral("EditDescrSpAlarm") + n);
        row.sd43 = indexEdit(this, QStringLiteral("EditAut43SD") + n);
        row.sd43Descr = descrEdit(this, QStringLiteral("EditDescr43SD") + n);
        row.pre = indexEdit(this, QStringLiteral("EditAutPRE") + n);
        row.preDescr = descrEdit(this, QStringLiteral("EditDescrPRE") + n);
        int c = 0;
        for (QWidget *w : std::initializer_list<QWidget *>{row.label, row.ip, row.alarm, row.alarmDescr, row.sd43,
                                                           row.sd43Descr, row.pre, row.preDescr})
            grid->addWidget(w, r + 1, c++);
        connect(row.alarm, &QLineEdit::textChanged, this,
                [this, r] { describe(m_rows[std::size_t(r)].alarm, m_rows[std::size_t(r)].alarmDescr, &m_autSp); });
        connect(row.sd43, &QLineEdit::textChanged, this, [this, r] {
            describe(m_rows[std::size_t(r)].sd43, m_rows[std::size_t(r)].sd43Descr, slotPoints(r));
        });
        connect(row.pre, &QLineEdit::textChanged, this, [this, r] {
            describe(m_rows[std::size_t(r)].pre, m_rows[std::size_t(r)].preDescr, slotPoints(r));
        });
    }
    auto *pages = new QHBoxLayout;
    BtnDown = makeNamed<QPushButton>(this, QStringLiteral("BtnDown"), QStringLiteral("<<"));
    LabelPage = makeNamed<QLabel>(this, QStringLiteral("LabelPage"), QStringLiteral("1 of 7"));
    BtnUp = makeNamed<QPushButton>(this, QStringLiteral("BtnUp"), QStringLiteral(">>"));
    pages->addWidget(BtnDown);
    pages->addWidget(LabelPage);
    pages->addWidget(BtnUp);
    pages->addStretch();
    layout->addLayout(pages);

    auto *plant = new QGridLayout;
    EditAutCmd = indexEdit(this, QStringLiteral("EditAutCmd"));
    EditDescrCmd = descrEdit(this, QStringLiteral("EditDescrCmd"));
    EditAutTsPrEs = indexEdit(this, QStringLiteral("EditAutTsPrEs"));
    EditDescrTsPrEs = descrEdit(this, QStringLiteral("EditDescrTsPrEs"));
    EditTmo = indexEdit(this, QStringLiteral("EditTmo"));
    BtnUpTmo = makeSpinButton(this, QStringLiteral("BtnUpTmo"), QStringLiteral("+"));
    BtnDwTmo = makeSpinButton(this, QStringLiteral("BtnDwTmo"), QStringLiteral("-"));
    plant->addWidget(new QLabel(QStringLiteral("Carico di prova"), this), 0, 0);
    plant->addWidget(EditAutCmd, 0, 1);
    plant->addWidget(EditDescrCmd, 0, 2, 1, 3);
    plant->addWidget(new QLabel(QStringLiteral("TS Prova eseguita"), this), 1, 0);
    plant->addWidget(EditAutTsPrEs, 1, 1);
    plant->addWidget(EditDescrTsPrEs, 1, 2, 1, 3);
    plant->addWidget(new QLabel(QStringLiteral("Timeout Tpp (msec)"), this), 2, 0);
    plant->addWidget(EditTmo, 2, 1);
    plant->addWidget(BtnUpTmo, 2, 2);
    plant->addWidget(BtnDwTmo, 2, 3);
    layout->addLayout(plant);
    auto *buttons = new QHBoxLayout;
    ButtonOk = makeNamed<QPushButton>(this, QStringLiteral("ButtonOk"), QStringLiteral("Ok"));
    ButtonCanc = makeNamed<QPushButton>(this, QStringLiteral("ButtonCanc"), QStringLiteral("Cancel"));
    for (QPushButton *b : {BtnDown, BtnUp, ButtonOk, ButtonCanc, BtnUpTmo, BtnDwTmo})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCanc);
    layout->addLayout(buttons);

    connect(EditAutCmd, &QLineEdit::textChanged, this, [this] { describe(EditAutCmd, EditDescrCmd, &m_loadCmds); });
    connect(EditAutTsPrEs, &QLineEdit::textChanged, this,
            [this] { describe(EditAutTsPrEs, EditDescrTsPrEs, &m_autSp); });
    connect(BtnDown, &QPushButton::clicked, this, &TFormTsAlarm61850::BtnDownClick);
    connect(BtnUp, &QPushButton::clicked, this, &TFormTsAlarm61850::BtnUpClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormTsAlarm61850::ButtonOkClick);
    connect(ButtonCanc, &QPushButton::clicked, this, &TFormTsAlarm61850::ButtonCancClick);

    m_tmo = new TGestRange(EditTmo, BtnUpTmo, BtnDwTmo, 500, 60000, 500, 1);
    m_tmo->SetValue(1000);
    readCandidates(kAutomationPoints, m_autSp);
    readCandidates(kLoadCommands, m_loadCmds);
    auto ieds = m_db.prepare("SELECT ID, REM_IP_ADDR, AUT_TS_ALARM, AUT_TS_43SD, AUT_TS_PROVA_RTU_EFF FROM FRONTEND_61850");
    while (ieds.step()) {
        Slot s;
        s.id = ieds.column(0).toInt();
        s.ip = QString::fromStdString(ieds.column(1).toText());
        s.alarm = QString::number(ieds.column(2).toInt());
        s.sd43 = QString::number(ieds.column(3).toInt());
        s.pre = QString::number(ieds.column(4).toInt());
        readCandidates(kIedPoints, s.points, {s.id});
        m_slots.push_back(std::move(s));
    }
    m_slots.resize(std::max<std::size_t>(m_slots.size(), kSlots));
    auto general = m_db.prepare("SELECT AUT_CMD_TEST_61850, TMO_TPP_61850, AUT_TS_PROVA_ESE_61850 FROM PARAMETRI_GENERALI");
    if (general.step()) {
        m_loadedCmd = general.column(0).toInt();
        EditAutCmd->setText(QString::number(m_loadedCmd));
        m_tmo->SetValue(int(general.column(1).toInt()));
        EditAutTsPrEs->setText(QString::number(general.column(2).toInt()));
    }
    showPage();
}

TFormTsAlarm61850::~TFormTsAlarm61850() = default;

void TFormTsAlarm61850::readCandidates(const char *sql, Candidates &into, const std::vector<platform::db::Value> &params)
{
    auto rows = m_db.prepare(sql);
    rows.bindAll(params);
    while (rows.step()) {
        const long long index = rows.column(0).toInt();
        into.insert(index);
        m_descr.insert(QString::number(index), QString::fromStdString(rows.column(1).toText()));
    }
}

const TFormTsAlarm61850::Candidates *TFormTsAlarm61850::slotPoints(int row) const
{
    const std::size_t slot = std::size_t(m_page * kRows + row);
    return slot < m_slots.size() ? &m_slots[slot].points : nullptr;
}

void TFormTsAlarm61850::describe(QLineEdit *edit, QLineEdit *descr, const Candidates *candidates)
{
    const std::optional<long long> index = WholeNumber::parse(edit->text());
    const bool known = index && candidates && candidates->count(*index);
    descr->setText(known ? m_descr.value(QString::number(*index)) : QString());
}

void TFormTsAlarm61850::storePage(int page)
{
    for (int r = 0; r < kRows && page * kRows + r < kSlots; ++r) {
        Slot &s = m_slots[std::size_t(page * kRows + r)];
        const Row &row = m_rows[std::size_t(r)];
        s.sd43 = row.sd43->text();
        s.pre = row.pre->text();
        s.alarm = row.alarm->text();
    }
}

void TFormTsAlarm61850::showPage()
{
    LabelPage->setText(QString::number(m_page + 1) + QStringLiteral(" of ") + QString::number(kPages));
    if (m_page != m_shown) {
        storePage(m_shown);
        m_shown = m_page;
    }
    for (int r = 0; r < kRows; ++r) {
        const int slot = m_page * kRows + r;
        Row &row = m_rows[std::size_t(r)];
        row.label->setText(QString::number(slot + 1));
        const bool shown = slot < kSlots;
        for (QWidget *w : std::initializer_list<QWidget *>{row.label, row.ip, row.alarm, row.alarmDescr, row.sd43,
                                                           row.sd43Descr, row.pre, row.preDescr})
            w->setVisible(shown);
        if (!shown)
            continue;
        const Slot &s = m_slots[std::size_t(slot)];
        row.ip->SetIpText(s.ip);
        row.alarm->setText(s.alarm);
        row.sd43->setText(s.sd43);
        row.pre->setText(s.pre);
        for (QLineEdit *e : {row.alarm, row.sd43, row.pre})
            e->setEnabled(s.used());
        // A page shows what each stored value is, whichever list it was picked from; typing
        // then describes only the column's own candidates.
        const auto stored = [this](const QString &text) {
            const std::optional<long long> index = WholeNumber::parse(text);
            return index ? m_descr.value(QString::number(*index)) : QString();
        };
        row.alarmDescr->setText(stored(s.alarm));
        row.sd43Descr->setText(stored(s.sd43));
        row.preDescr->setText(stored(s.pre));
    }
}

void TFormTsAlarm61850::BtnDownClick()
{
    if (m_page > 0)
        --m_page;
    showPage();
}

void TFormTsAlarm61850::BtnUpClick()
{
    if (m_page < kPages - 1)
        ++m_page;
    showPage();
}

void TFormTsAlarm61850::focusOn(int slot, QLineEdit *Row::*edit, QLineEdit *focus)
{
    if (edit) {
        m_page = (slot - 1) / kRows;
        showPage();
        focus = m_rows[std::size_t((slot - 1) % kRows)].*edit;
    }
    if (focus)
        focus->setFocus();
}

bool TFormTsAlarm61850::refuse(int message, int slot, QLineEdit *Row::*edit, QLineEdit *focus)
{
    ShowErrorMessage(message, this);
    focusOn(slot, edit, focus);
    return false;
}

bool TFormTsAlarm61850::refuseText(const QString &text, int slot, QLineEdit *Row::*edit,
                                   QLineEdit *focus)
{
    platform::ui::errorBox(this, ProgramFileName(), WholeNumber::notANumber(text));
    focusOn(slot, edit, focus);
    return false;
}

bool TFormTsAlarm61850::validate()
{
    std::set<long long> used;
    bool commandSet = false, iedSet = false;
    for (auto [edit, candidates, isCommand] :
         {std::tuple{EditAutCmd, &m_loadCmds, true}, std::tuple{EditAutTsPrEs, &m_autSp, false}}) {
        if (edit->text().isEmpty() || edit->text() == QLatin1String("0"))
            continue;
        const std::optional<long long> index = indexOf(edit->text());
        if (!index)
            return refuseText(edit->text(), 0, nullptr, edit);
        if (!candidates->count(*index))
            return refuse(kInvalid, 0, nullptr, edit);
        used.insert(*index);
        commandSet = commandSet || isCommand;
    }
    for (int n = 1; n <= kSlots; ++n) {
        const Slot &s = m_slots[std::size_t(n - 1)];
        if (!s.used())
            continue;
        const std::optional<long long> alarm = indexOf(s.alarm);
        if (!alarm)
            return refuseText(s.alarm, n, &Row::alarm);
        if (*alarm != 0) {
            if (!m_autSp.count(*alarm))
                return refuse(kInvalidAnomaly, n, &Row::alarm);
            if (!used.insert(*alarm).second)
                return refuse(kDuplicatedAnomaly, n, &Row::alarm);
        }
        long long sd43 = 0, pre = 0;
        for (auto [text, value, edit] :
             {std::tuple{&s.sd43, &sd43, &Row::sd43}, std::tuple{&s.pre, &pre, &Row::pre}}) {
            const std::optional<long long> index = indexOf(*text);
            if (!index)
                return refuseText(*text, n, edit);
            *value = *index;
            if (*value == 0)
                continue;
            if (!s.points.count(*value))
                return refuse(kInvalid, n, edit);
            if (!used.insert(*value).second)
                return refuse(kDuplicated, n, edit);
        }
        if ((sd43 == 0) != (pre == 0))
            return refuse(kBothNeeded, n, sd43 != 0 ? &Row::pre : &Row::sd43);
        iedSet = iedSet || (sd43 != 0 && pre != 0);
    }
    if (commandSet && !iedSet)
        return refuse(kOneIedNeeded);
    if (!commandSet && iedSet)
        return refuse(kCommandNeeded, 0, nullptr, EditAutCmd);
    return true;
}

void TFormTsAlarm61850::save()
{
    // All of it or nothing.
    platform::db::Transaction transaction(m_db);
    for (int n = 0; n < kSlots; ++n) {
        const Slot &s = m_slots[std::size_t(n)];
        if (s.used())
            m_db.execute("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = ?, AUT_TS_43SD = ?, AUT_TS_PROVA_RTU_EFF = ? "
                         "WHERE ID = ?",
                         {*indexOf(s.alarm), *indexOf(s.sd43), *indexOf(s.pre), s.id});
    }
    for (QLineEdit *e : {EditAutCmd, EditAutTsPrEs})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // Every text was read as a number by the checks before.
    const long long command = *indexOf(EditAutCmd->text());
    m_db.execute("UPDATE PARAMETRI_GENERALI SET AUT_CMD_TEST_61850 = ?, TMO_TPP_61850 = ?, AUT_TS_PROVA_ESE_61850 = ?",
                 {command, m_tmo->GetValue(false), *indexOf(EditAutTsPrEs->text())});
    const auto clearGoose = [this](long long load) {
        m_db.execute("UPDATE ARMAMENTI SET ABIL_GOOSE = 0 WHERE OBJ_NUM_CARICO = ?", {load});
    };
    if (command == 0) {
        if (m_loadedCmd > 0)
            clearGoose(m_loadedCmd);
    } else if (command != m_loadedCmd) {
        clearGoose(command);
        if (m_loadedCmd != 0)
            clearGoose(m_loadedCmd);
    }
    transaction.commit();
}

void TFormTsAlarm61850::ButtonOkClick()
{
    storePage(m_page);
    if (!validate())
        return;
    save();
    accept();
}

void TFormTsAlarm61850::ButtonCancClick()
{
    reject();
}

} // namespace plantforge::iec61850
