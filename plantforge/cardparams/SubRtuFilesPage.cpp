// Sub-RTU file ranges: the remotes listed from the master lines' bindings, one record each.
#include "plantforge/cardparams/SubRtuFilesPage.h"

#include "plantforge/cardparams/TFrameFileTransfer.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/ShowPages.h"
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
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kSubEndMissing = 85;
constexpr int kSubStartMissing = 86;
constexpr int kCentreStartMissing = 87;
constexpr int kUsedByLocalFiles = 88;

// Column suffixes in the order of the record's arrays.
const char *const kSuffix[] = {"A", "B", "C", "D", "E", "F", "SUBRTU"};
// The six column families of a row, in the order of the record's members.
const char *const kFamilies[] = {"SOE_IOA_START_",    "SOE_IOA_END_",    "SOE_COMM_ADDR_",
                                 "TRANSP_IOA_START_", "TRANSP_IOA_END_", "TRANSP_COMM_ADDR_"};

std::array<TRecFileTsFromElkan::Texts *, 6> familiesOf(TRecFileTsFromElkan &r)
{
    return {&r.SoeIoaStart,    &r.SoeIoaEnd,    &r.SoeCommAddr,
            &r.TranspIoaStart, &r.TranspIoaEnd, &r.TranspCommAddr};
}

// Every column of a row but the key, family by family.
std::vector<std::string> columns()
{
    std::vector<std::string> out;
    for (const char *family : kFamilies)
        for (const char *suffix : kSuffix)
            out.push_back(std::string(family) + suffix);
    return out;
}

// The join that lists the remotes of one kind of master line and binding.
struct RemoteSource
{
    const char *sql;
    const char *addressPart;
};
const RemoteSource kSources[] = {
    {"SELECT E.IndiceSubtelaio, E.PostoCarta, B.LINE_Elkan, F.LINK_ADDR, F.COMM_ADDR FROM "
     "FRONTEND_101_MST AS F, PARMS_BIND_Elkan AS B, Equipaggiamento AS E WHERE F.LINE_ID = "
     "B.ID_PROT AND B.ID_SK = E.Id_scheda",
     "Link Address:"},
    {"SELECT E.IndiceSubtelaio, E.PostoCarta, B.LINE_Frenn, F.LINK_ADDR, F.COMM_ADDR FROM "
     "FRONTEND_101_MST AS F, PARMS_BIND_Frenn_ETH AS B, Equipaggiamento AS E WHERE F.LINE_ID = "
     "B.ID_PROT AND B.ID_SK = E.Id_scheda",
     "Link Address:"},
    {"SELECT E.IndiceSubtelaio, E.PostoCarta, B.LINE_Frenn, F.REM_IP_ADDR, F.COMM_ADDR FROM "
     "FRONTEND_104_MST AS F, PARMS_BIND_Frenn_ETH AS B, Equipaggiamento AS E WHERE F.LINE_ID = "
     "B.ID_PROT AND B.ID_SK = E.Id_scheda",
     "IP Address:"},
};

// The checks have refused every text that is not empty or one number.
platform::db::Value valueOf(const QString &t)
{
    const std::optional<long long> v = WholeNumber::parse(t, 0);
    return v ? platform::db::Value(*v) : platform::db::Value();
}

} // namespace

SubRtuFilesPage::SubRtuFilesPage(platform::db::Connection &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TabSheetSubRtus"));
    ComboBoxSlaves101 = makeNamed<QComboBox>(this, QStringLiteral("ComboBoxSlaves101"));
    ComboBoxSlaves101->setMinimumWidth(360);
    CheckBoxTransfRec =
        makeNamed<QCheckBox>(this, QStringLiteral("CheckBoxTransfRec"), QStringLiteral("Used"));
    CheckBoxTransfRec->setEnabled(false);
    m_soe = buildGroup("GroupBoxGateway", "Gateway File Transfer Parameters", "Soe");
    m_transp = buildGroup("GroupBoxTransparent", "Transparent File", "Transp");
    m_transp.box->setVisible(false);
    auto *top = new QHBoxLayout;
    top->addWidget(ComboBoxSlaves101);
    top->addWidget(CheckBoxTransfRec);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_soe.box);
    layout->addWidget(m_transp.box);
    layout->addStretch();
    for (Group *g : {&m_soe, &m_transp}) {
        for (const auto *edits : {&g->start, &g->end, &g->common}) {
            for (QLineEdit *e : *edits) {
                connect(e, &QLineEdit::textChanged, this,
                        [this, g, e] { EditSoeIoaStartSubChange(*g, e); });
                // A key the engineer types is a change of the form.
                connect(e, &QLineEdit::textEdited, this, &SubRtuFilesPage::modified);
            }
        }
    }
    connect(ComboBoxSlaves101, &QComboBox::currentIndexChanged, this,
            &SubRtuFilesPage::ComboBoxSlaves101Change);
    connect(CheckBoxTransfRec, &QCheckBox::clicked, this, &SubRtuFilesPage::CheckBoxTransfRecClick);
    ShowSubRtuRecord();
}

SubRtuFilesPage::Group SubRtuFilesPage::buildGroup(const char *name, const char *caption,
                                                   const char *prefix)
{
    Group g;
    g.box = makeNamed<QGroupBox>(this, QLatin1String(name));
    g.box->setTitle(QString::fromLatin1(caption));
    auto *grid = new QGridLayout(g.box);
    grid->setContentsMargins(6, 2, 6, 2);
    const char *headers[] = {"Iec Interval Start", "Iec Interval End", "Common Address"};
    for (int c = 0; c < 3; ++c) {
        auto *l = new QLabel(QString::fromLatin1(headers[c]), g.box);
        g.labels.push_back(l);
        grid->addWidget(l, 0, c + 1);
    }
    // The sub-RTU first, then the centres; "CenterC" is the row's caption as engineers know it.
    const char *rows[] = {"Center A", "Center B", "CenterC", "Center D",
                          "Center E", "Center F", "Sub RTU"};
    const char *names[] = {"A", "B", "C", "D", "E", "F", "Sub"};
    for (int i = 0; i < 7; ++i) {
        const int row = i == TRecFileTsFromElkan::kSubRtu ? 1 : i + 2;
        auto *l = new QLabel(QString::fromLatin1(rows[i]), g.box);
        g.labels.push_back(l);
        grid->addWidget(l, row, 0);
        auto edit = [&](const char *what) {
            auto *e =
                makeNamed<QLineEdit>(g.box, QStringLiteral("Edit%1%2%3")
                                                .arg(QLatin1String(prefix), QLatin1String(what),
                                                     QLatin1String(names[i])));
            e->setFixedWidth(90);
            e->setMaxLength(8);
            // Only digits and backspace reach the edits.
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            return e;
        };
        g.start[i] = edit("IoaStart");
        g.end[i] = edit("IoaEnd");
        g.common[i] = edit("CommAddr");
        // A centre's end is its start plus the sub-RTU's length, one digit longer than either.
        if (i != TRecFileTsFromElkan::kSubRtu)
            g.end[i]->setMaxLength(9);
        grid->addWidget(g.start[i], row, 1);
        grid->addWidget(g.end[i], row, 2);
        grid->addWidget(g.common[i], row, 3);
    }
    grid->setColumnStretch(4, 1);
    return g;
}

void SubRtuFilesPage::modified()
{
    if (OnModified)
        OnModified();
}

void SubRtuFilesPage::LoadSubRtuRanges()
{
    SubRtuRecords.clear();
    DeletedIds.clear();
    ItemCommAddr.clear();
    const std::vector<std::string> cols = columns();
    std::string sql = "SELECT ID";
    for (const std::string &c : cols)
        sql += ", " + c;
    sql += " FROM FILE_TS_FROM_Elkan_PARMS ORDER BY ID";
    auto rows = m_db.prepare(sql);
    while (rows.step()) {
        TRecFileTsFromElkan r;
        r.Id = rows.column(0).toInt();
        int i = 1;
        for (TRecFileTsFromElkan::Texts *family : familiesOf(r))
            for (QString &t : *family) {
                const platform::db::Value v = rows.column(i++);
                t = v.isNull() ? QString() : QString::number(v.toInt());
            }
        SubRtuRecords.push_back(r);
    }
    const QSignalBlocker quiet(ComboBoxSlaves101);
    ComboBoxSlaves101->clear();
    for (const RemoteSource &source : kSources) {
        auto st = m_db.prepare(source.sql);
        while (st.step()) {
            ComboBoxSlaves101->addItem(QStringLiteral("Sub:%1 - Slot:%2 - Line:%3 - %4%5")
                                           .arg(st.column(0).toInt())
                                           .arg(st.column(1).toInt() + 1)
                                           .arg(st.column(2).toInt() + 1)
                                           .arg(QLatin1String(source.addressPart),
                                                QString::fromStdString(st.column(3).toText())));
            ItemCommAddr.push_back(st.column(4).toInt());
        }
    }
    ComboBoxSlaves101->setCurrentIndex(-1);
    SelectedRecord = -1;
    PreviousItem = -1;
    ShowSubRtuRecord();
}

void SubRtuFilesPage::ComboBoxSlaves101Change(int index)
{
    if (!CheckSubRtuRecord())
        return;
    StoreSubRtuRecord();
    SelectedRecord = -1;
    if (index >= 0 && index < static_cast<int>(ItemCommAddr.size())) {
        const QString address = QString::number(ItemCommAddr[static_cast<std::size_t>(index)]);
        for (std::size_t i = 0; i < SubRtuRecords.size(); ++i) {
            if (SubRtuRecords[i].SoeCommAddr[TRecFileTsFromElkan::kSubRtu] == address) {
                SelectedRecord = static_cast<int>(i);
                break;
            }
        }
    }
    CheckBoxTransfRec->setEnabled(true);
    CheckBoxTransfRec->setChecked(SelectedRecord >= 0);
    ShowSubRtuRecord();
    PreviousItem = index;
}

void SubRtuFilesPage::ShowSubRtuRecord()
{
    const bool shown = SelectedRecord >= 0;
    TRecFileTsFromElkan empty;
    TRecFileTsFromElkan &r =
        shown ? SubRtuRecords[static_cast<std::size_t>(SelectedRecord)] : empty;
    const auto show = [&](Group &g, const TRecFileTsFromElkan::Texts &start,
                          const TRecFileTsFromElkan::Texts &end,
                          const TRecFileTsFromElkan::Texts &common) {
        for (QLabel *l : g.labels)
            l->setEnabled(shown);
        for (int i = 0; i < 7; ++i) {
            const bool sub = i == TRecFileTsFromElkan::kSubRtu;
            // The sub-RTU's own address names the remote; a centre's end follows its start.
            g.start[i]->setEnabled(shown);
            g.end[i]->setEnabled(shown && sub);
            g.common[i]->setEnabled(shown && !sub);
            g.start[i]->setText(start[i]);
            g.end[i]->setText(end[i]);
            g.common[i]->setText(common[i]);
        }
        // The ends as the length of the sub-RTU's interval makes them.
        EditSoeIoaStartSubChange(g, g.start[TRecFileTsFromElkan::kSubRtu]);
    };
    show(m_soe, r.SoeIoaStart, r.SoeIoaEnd, r.SoeCommAddr);
    show(m_transp, r.TranspIoaStart, r.TranspIoaEnd, r.TranspCommAddr);
    SubRtuEdited = false;
}

void SubRtuFilesPage::EditSoeIoaStartSubChange(Group &g, QLineEdit *edit)
{
    if (edit->isEnabled()) {
        const long long start = g.start[TRecFileTsFromElkan::kSubRtu]->text().toLongLong();
        const long long end = g.end[TRecFileTsFromElkan::kSubRtu]->text().toLongLong();
        const long long d = start < end ? end - start : 0;
        for (int c = 0; c < TRecFileTsFromElkan::kSubRtu; ++c) {
            const QString s = g.start[c]->text();
            if (!s.isEmpty())
                g.end[c]->setText(QString::number(s.toLongLong() + d));
        }
    }
    SubRtuEdited = true;
}

void SubRtuFilesPage::StoreSubRtuRecord()
{
    if (SelectedRecord < 0)
        return;
    TRecFileTsFromElkan &r = SubRtuRecords[static_cast<std::size_t>(SelectedRecord)];
    // The hidden transparent group keeps what the record was read or made with.
    for (int i = 0; i < 7; ++i) {
        r.SoeIoaStart[i] = m_soe.start[i]->text();
        r.SoeIoaEnd[i] = m_soe.end[i]->text();
        r.SoeCommAddr[i] = m_soe.common[i]->text();
    }
    if (SubRtuEdited) {
        modified();
        SubRtuEdited = false;
    }
}

bool SubRtuFilesPage::checkGroup(const Group &g)
{
    const int sub = TRecFileTsFromElkan::kSubRtu;
    int message = 0;
    if (g.start[sub]->text().isEmpty()) {
        bool anyStart = !g.end[sub]->text().isEmpty();
        for (int c = 0; c < sub; ++c)
            anyStart = anyStart || !g.start[c]->text().isEmpty();
        if (anyStart)
            message = kSubStartMissing;
    } else if (g.end[sub]->text().isEmpty()) {
        message = kSubEndMissing;
    }
    for (int c = 0; c < sub && message == 0; ++c)
        if (!g.common[c]->text().isEmpty() && g.start[c]->text().isEmpty())
            message = kCentreStartMissing;
    // The columns are numbers: a text that is not all one number (a program's, or a paste
    // past the key filter) would be stored as some other number.
    QLineEdit *notANumber = nullptr;
    if (message == 0)
        for (const auto *edits : {&g.start, &g.end, &g.common})
            for (QLineEdit *e : *edits)
                if (!notANumber && !e->text().isEmpty() && !WholeNumber::parse(e->text(), 0))
                    notANumber = e;
    if (message == 0 && !notANumber)
        return true;
    {
        const QSignalBlocker quiet(ComboBoxSlaves101);
        ComboBoxSlaves101->setCurrentIndex(PreviousItem);
    }
    if (notANumber) {
        showPagesOf(notANumber);
        notANumber->setFocus();
        platform::ui::errorBox(this, ProgramFileName(),
                               WholeNumber::notANumber(notANumber->text()));
        return false;
    }
    ShowErrorMessage(message, this);
    return false;
}

bool SubRtuFilesPage::CheckSubRtuRecord()
{
    return checkGroup(m_soe) && checkGroup(m_transp);
}

void SubRtuFilesPage::CheckBoxTransfRecClick()
{
    const int entry = ComboBoxSlaves101->currentIndex();
    if (CheckBoxTransfRec->isChecked() && SelectedRecord < 0 && entry >= 0) {
        TRecFileTsFromElkan r;
        const QString address = QString::number(ItemCommAddr[static_cast<std::size_t>(entry)]);
        r.SoeCommAddr[TRecFileTsFromElkan::kSubRtu] = address;
        r.TranspCommAddr[TRecFileTsFromElkan::kSubRtu] = address;
        SubRtuRecords.push_back(r);
        SelectedRecord = static_cast<int>(SubRtuRecords.size()) - 1;
        ShowSubRtuRecord();
        modified();
    } else if (!CheckBoxTransfRec->isChecked() && SelectedRecord >= 0) {
        const auto at = SubRtuRecords.begin() + SelectedRecord;
        if (at->Id != 0)
            DeletedIds.insert(at->Id);
        SubRtuRecords.erase(at);
        SelectedRecord = -1;
        ShowSubRtuRecord();
        modified();
    }
}

bool SubRtuFilesPage::CheckCommonAddresses(const std::array<TFrameFileTransfer *, 6> &centres)
{
    for (const TRecFileTsFromElkan &r : SubRtuRecords) {
        for (int c = 0; c < 6; ++c) {
            const QString &address = r.SoeCommAddr[c];
            if (address.isEmpty() || address == QLatin1String("0"))
                continue;
            if (address == centres[c]->TransparentCommonAddress() ||
                address == centres[c]->RceCommonAddress()) {
                ShowErrorMessage(kUsedByLocalFiles, this);
                return false;
            }
        }
    }
    return true;
}

void SubRtuFilesPage::SaveSubRtuRanges()
{
    m_inserted.clear();
    for (long long id : DeletedIds)
        m_db.execute("DELETE FROM FILE_TS_FROM_Elkan_PARMS WHERE ID = ?", {id});
    const std::vector<std::string> cols = columns();
    std::string set, names, marks;
    for (const std::string &c : cols) {
        set += (set.empty() ? "" : ", ") + c + " = ?";
        names += (names.empty() ? "" : ", ") + c;
        marks += marks.empty() ? "?" : ", ?";
    }
    auto update = m_db.prepare("UPDATE FILE_TS_FROM_Elkan_PARMS SET " + set + " WHERE ID = ?");
    auto insert =
        m_db.prepare("INSERT INTO FILE_TS_FROM_Elkan_PARMS (" + names + ") VALUES (" + marks + ")");
    for (std::size_t i = 0; i < SubRtuRecords.size(); ++i) {
        TRecFileTsFromElkan &r = SubRtuRecords[i];
        std::vector<platform::db::Value> values;
        for (TRecFileTsFromElkan::Texts *family : familiesOf(r))
            for (const QString &t : *family)
                values.push_back(valueOf(t));
        if (r.Id != 0) {
            values.emplace_back(r.Id);
            update.reset();
            update.bindAll(values);
            update.step();
        } else {
            insert.reset();
            insert.bindAll(values);
            insert.step();
            m_inserted.emplace_back(i, m_db.lastInsertId());
        }
    }
}

void SubRtuFilesPage::AfterCommit()
{
    // A second save updates the rows the first one inserted.
    for (const auto &[record, id] : m_inserted)
        SubRtuRecords[record].Id = id;
    m_inserted.clear();
    DeletedIds.clear();
}

} // namespace plantforge
