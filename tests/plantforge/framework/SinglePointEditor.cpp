// Controls, SELECT, key, delete and the two error messages: nothing else.
#include "SinglePointEditor.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace plantforge::test {
namespace {

constexpr char kPoints[] = "SINGLEPOINTINFORMATION";
constexpr char kSimple[] = "TS_SEMPLICE";

template <class W> W *control(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// An edit with its "+" and "-" buttons.
TGestRange *range(QFormLayout *form, QWidget *parent, const char *name, const char *label,
                  int minimum, int maximum, QLineEdit *&edit)
{
    edit = control<QLineEdit>(parent, name);
    auto *up = control<QPushButton>(parent, (std::string(name) + "Up").c_str());
    auto *down = control<QPushButton>(parent, (std::string(name) + "Down").c_str());
    up->setText(QStringLiteral("+"));
    down->setText(QStringLiteral("-"));
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(up);
    row->addWidget(down);
    form->addRow(QLatin1String(label), row);
    return new TGestRange(edit, up, down, minimum, maximum, 1, 1);
}

} // namespace

SinglePointEditor::SinglePointEditor(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    QWidget *area = ClientArea();
    auto *form = new QFormLayout(area);
    m_descr = control<QLineEdit>(area, "EditDescrizione");
    m_wtt = control<QCheckBox>(area, "CBWtt");
    m_wtt->setText(QStringLiteral("With Time Tag"));
    m_kind = control<QComboBox>(area, "CBTipoPunto");
    form->addRow(QStringLiteral("Description"), m_descr);
    form->addRow(m_wtt);
    form->addRow(QStringLiteral("Source"), m_kind);
    TGestRange *group = range(form, area, "EditGruppo", "Group", 0, 16, m_group);
    TGestRange *changes = range(form, area, "EditNumVariazioni", "Changes", 0, 255, m_changes);
    m_oscillation = control<QCheckBox>(area, "CBSoppOsc");
    m_oscillation->setText(QStringLiteral("Suppress Oscillation"));
    form->addRow(m_oscillation);

    SetTableName(kPoints);
    AddDetailsTable(kSimple, kPoints, QStringLiteral("INDICESPI"), QStringLiteral("ID"));
    BindEditField(kPoints, QStringLiteral("Descrizione"), m_descr);
    BindCheckBoxField(kPoints, QStringLiteral("WTT"), m_wtt);
    BindComboBoxField(
        kPoints, QStringLiteral("TIPOPUNTO"), m_kind,
        {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20")},
        {QStringLiteral("Local"), QStringLiteral("Automation"), QStringLiteral("IEC 61850")},
        QStringLiteral("0"));
    BindGestRangeField(kPoints, QStringLiteral("Gruppo"), group, QStringLiteral("0"), true);
    BindGestRangeField(kSimple, QStringLiteral("TSS_NumVariazioni"), changes, QStringLiteral("1"));
    BindCheckBoxField(kSimple, QStringLiteral("TSS_SoppOsc"), m_oscillation);
}

QString SinglePointEditor::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT A.ID, A.Descrizione, A.WTT, A.TIPOPUNTO, A.Gruppo, B.TSS_NumVariazioni, "
        "B.TSS_SoppOsc FROM SINGLEPOINTINFORMATION AS A LEFT JOIN TS_SEMPLICE AS B "
        "ON B.INDICESPI = A.ID ORDER BY A.ID");
}

void SinglePointEditor::ReportMainWriteError(const platform::DbError &)
{
    ShowErrorMessage(24, this);
}

void SinglePointEditor::ReportDetailWriteError(const platform::DbError &)
{
    ShowErrorMessage(25, this);
}

void SinglePointEditor::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    ExecSql(QStringLiteral("DELETE FROM TS_SEMPLICE WHERE INDICESPI = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM SINGLEPOINTINFORMATION WHERE ID = ?"), {key});
}

} // namespace plantforge::test
