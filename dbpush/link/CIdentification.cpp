// The identification dialog.
#include "dbpush/link/CIdentification.h"

#include "dbpush/link/ShellStrings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dbpush {

namespace {

struct Row
{
    const char *label;
    const char *field; // text field of the record, or null for the computed rows
    const char *idA;
    const char *idB;
};

// Control numbers of each value in the CPU A and CPU B panels.
const Row kRows[] = {
    {"Regime name:", "regime name", "1016", "1022"},
    {"Regime version:", "regime version", "1020", "1040"},
    {"Regime code:", "regime code", "1017", "1023"},
    {"Boot Name:", "boot name", "1018", "1024"},
    {"Boot version:", "boot version", "1021", "1041"},
    {"Boot Code:", "boot code", "1019", "1039"},
    {"Device Type:", "device type", "1025", "1042"},
    {"Registration Number:", "registration number", "1026", "1043"},
    {"Plant:", "plant", "1027", "1044"},
    {"Site:", "site", "1028", "1045"},
    {"Creation date:", "creation date", "1033", "1051"},
    {"Configuration version:", "configuration version", "1031", "1049"},
    {"Author:", "author", "1032", "1050"},
    {"Company:", "company", "1047", "1056"},
    {"File name:", "file name", "1034", "1052"},
    {"Memory exp.:", nullptr, "1035", "1053"},
    {"Cpu backup:", nullptr, "1037", "1055"},
    {"Automation:", nullptr, "1036", "1054"},
    {"Configuration crc:", nullptr, "1029", "1046"},
    {"Automation crc:", nullptr, "1030", "1048"},
};

QString yesNo(bool b)
{
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

CIdentification::CIdentification(bool redundantCpu, bool automation, QWidget *parent)
    : QDialog(parent), m_redundantCpu(redundantCpu), m_automation(automation)
{
    setObjectName(QStringLiteral("CIdentification"));
    setWindowTitle(QStringLiteral("Identification Parameters"));
    auto *layout = new QVBoxLayout(this);
    for (int cpu = 0; cpu < 2; ++cpu) {
        auto *box =
            new QGroupBox(cpu == 0 ? QStringLiteral("CPU A") : QStringLiteral("CPU B"), this);
        auto *grid = new QGridLayout(box);
        auto *master = new QLabel(QStringLiteral("XXXX"), box);
        master->setObjectName(QString::fromLatin1(cpu == 0 ? "1059" : "1058"));
        grid->addWidget(master, 0, 0, 1, 4, Qt::AlignCenter);
        int i = 0;
        for (const Row &row : kRows) {
            auto *value = new QLabel(QStringLiteral("XXXX"), box);
            value->setObjectName(QString::fromLatin1(cpu == 0 ? row.idA : row.idB));
            const int r = 1 + i / 2, c = (i % 2) * 2;
            grid->addWidget(new QLabel(QString::fromLatin1(row.label), box), r, c);
            grid->addWidget(value, r, c + 1);
            ++i;
        }
        auto *message = new QLabel(box);
        message->setObjectName(QString::fromLatin1(cpu == 0 ? "1038" : "1057"));
        message->setAlignment(Qt::AlignCenter);
        grid->addWidget(message, 2 + i / 2, 0, 1, 4);
        layout->addWidget(box);
    }
    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CIdentification::SetCpuA(const IdentificationRecord &record)
{
    m_a = record;
    m_hasA = true;
    m_b = IdentificationRecord();
    m_hasB = false;
}

void CIdentification::SetCpus(const IdentificationRecord &a, const IdentificationRecord &b)
{
    m_hasA = !a.isAllZero();
    if (m_hasA)
        m_a = a;
    m_b = b;
    m_hasB = true;
}

void CIdentification::showEvent(QShowEvent *event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CIdentification::OnInitDialog()
{
    if (m_filled)
        return;
    m_filled = true;
    if (m_hasA)
        fillPanel(m_a, false);
    if (m_hasB)
        fillPanel(m_b, true);
}

void CIdentification::fillPanel(const IdentificationRecord &rec, bool cpuB)
{
    auto set = [&](const char *id, const QString &text) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(id)))
            l->setText(text);
    };
    set(cpuB ? "1058" : "1059",
        rec.masterFlag() == 1 ? QStringLiteral("MASTER") : QStringLiteral("SLAVE"));
    for (const Row &row : kRows) {
        if (row.field)
            set(cpuB ? row.idB : row.idA, QString::fromStdString(rec.text(row.field)));
    }
    // CPU B's memory-expansion value is left as it was when the flags byte is empty.
    if (!cpuB || rec.capabilities() != 0)
        set(cpuB ? "1053" : "1035", yesNo(rec.hasMemoryExpansion()));
    set(cpuB ? "1055" : "1037", yesNo(rec.supportsBackupCpu()));
    set(cpuB ? "1054" : "1036", yesNo(rec.supportsAutomation()));
    set(cpuB ? "1046" : "1029",
        QStringLiteral("%1").arg(rec.configurationCrc(), 4, 16, QLatin1Char('0')).toUpper());
    set(cpuB ? "1048" : "1030",
        QStringLiteral("%1").arg(rec.automationCrc(), 4, 16, QLatin1Char('0')).toUpper());
    QString message;
    if (m_redundantCpu && !rec.supportsBackupCpu()) {
        message = ShellStrings::text(173);
        if (auto *ok = findChild<QPushButton *>(QStringLiteral("1")))
            ok->setEnabled(false);
    } else if (m_automation && !rec.supportsAutomation()) {
        message = ShellStrings::text(174);
    }
    set(cpuB ? "1057" : "1038", message);
}

} // namespace dbpush
