#include "plantforge/points_103/TFormOnePoint103.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr int kDescriptionLength = 34;

// An empty group is stored as NULL.
Value groupValue(const QString &group)
{
    Value v;
    if (!group.isEmpty())
        v = Value(group.toLongLong());
    return v;
}

} // namespace

TFormOnePoint103::TFormOnePoint103(platform::db::Connection &db, QWidget *mdiParent,
                                   std::uint8_t kindCode, std::optional<int> zeroOffset)
    : TFormBaseMe_I_103(db, mdiParent, kindCode), m_zeroOffset(zeroOffset)
{
}

void TFormOnePoint103::BuildPoint(QGridLayout *grid, const QString &automCaption, bool group)
{
    AddSinglePointRow(grid, 0, StructAddrKind(), automCaption);
    QWidget *area = grid->parentWidget();
    LabelDescr1 = makeNamed<QLabel>(area, "LabelDescr1", QStringLiteral("Description"));
    MemoDescr1 = makeNamed<QPlainTextEdit>(area, "MemoDescr1");
    MemoDescr1->setMaximumHeight(40);
    grid->addWidget(LabelDescr1, 1, 0, 1, 2);
    grid->addWidget(MemoDescr1, 1, 2, 1, 5);
    connect(MemoDescr1, &QPlainTextEdit::textChanged, this, [this] {
        if (MemoDescr1->toPlainText().size() > kDescriptionLength) {
            MemoDescr1->setPlainText(MemoDescr1->toPlainText().left(kDescriptionLength));
            MemoDescr1->moveCursor(QTextCursor::End);
        }
        ChangedByUser();
    });
    if (group) {
        LabelGroup = makeNamed<QLabel>(area, "LabelGroup", QStringLiteral("Group"));
        EditGroup = makeNamed<QLineEdit>(area, "EditGroup");
        BtnUpGroup = makeSpinButton(area, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
        BtnDwGroup = makeSpinButton(area, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
        EditGroup->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), EditGroup));
        grid->addWidget(LabelGroup, 2, 0, 1, 2);
        grid->addWidget(EditGroup, 2, 2);
        grid->addWidget(BtnUpGroup, 2, 3);
        grid->addWidget(BtnDwGroup, 2, 4);
        GroupRange = new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(),
                                    QString());
        connect(EditGroup, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    }
    EnablePoint(false);
}

void TFormOnePoint103::EnablePoint(bool enable)
{
    const PointRow &r = PointRows().front();
    for (QWidget *w : std::initializer_list<QWidget *>{r.iecLabel, r.automLabel, r.autom,
                                                       LabelDescr1, MemoDescr1, LabelGroup,
                                                       EditGroup, BtnUpGroup, BtnDwGroup})
        if (w)
            w->setEnabled(enable);
}

QString TFormOnePoint103::DefaultPointIndex()
{
    return QString::number(NextFreeIecIndex());
}

void TFormOnePoint103::WritePointIndex(const QString &text)
{
    loadPoint(text);
}

QString TFormOnePoint103::ReadPointIndex()
{
    return PointId(0);
}

void TFormOnePoint103::loadPoint(const QString &id)
{
    QString v = id;
    // Where a stored 0 is no point, the object gets a new one; no index at all never is one.
    if (id.isEmpty() || (m_zeroOffset && id.toLongLong() <= 0))
        v = QString::number(NextFreeIecIndex() + m_zeroOffset.value_or(0));
    LoadPoint(0, v, true);
    // Table and column names are the kind's own constants.
    const Value d = Database().scalar("SELECT Descrizione FROM " + PointTable().toStdString() +
                                          " WHERE " + PointIndexColumn().toStdString() + " = ?",
                                      {v.toLongLong()});
    const QSignalBlocker quiet(MemoDescr1);
    MemoDescr1->setPlainText(d.isNull() ? QString() : QString::fromStdString(d.toText()));
}

// The group and local flags of the point row; without a row the group is empty and the flags
// stay as they were.
void TFormOnePoint103::showPointRow()
{
    platform::db::Statement st = Database().prepare(
        "SELECT TrattStampaLocale, TrattLogLocale" + std::string(GroupRange ? ", GRUPPO" : "") +
        " FROM " + PointTable().toStdString() + " WHERE " + PointIndexColumn().toStdString() +
        " = ?");
    st.bindAll({std::max(0LL, PointId(0).toLongLong())});
    const bool found = st.step();
    if (GroupRange)
        GroupRange->SetText(found && !st.column(2).isNull()
                                ? QString::fromStdString(st.column(2).toText())
                                : QString());
    if (!found)
        return;
    CentrePanel->LocalPrint()->setChecked(!st.column(0).isNull() && st.column(0).toInt() != 0);
    CentrePanel->LocalLog()->setChecked(!st.column(1).isNull() && st.column(1).toInt() != 0);
}

// Called after the first load and after a save: the point, its description, group and local
// flags are read once per record, so a change of centre tab keeps unsaved edits.
void TFormOnePoint103::AsduTypeChanged(int)
{
    loadPoint(PointId(0));
    showPointRow();
    ClearModified();
}

void TFormOnePoint103::AfterCommit()
{
    TFormBaseMe_I_103::AfterCommit();
    AsduTypeChanged(0);
}

void TFormOnePoint103::AfterLoadRecord()
{
    showPointRow();
}

// A new object's point has no row yet: its group starts empty, not as the last object's.
void TFormOnePoint103::AfterResetControls()
{
    showPointRow();
}

void TFormOnePoint103::InsertPointRow(int, long long id)
{
    // Table and column names are the kind's own constants.
    std::vector<Value> values = {id, MemoDescr1->toPlainText().toStdString(),
                                 Kind().tipoPuntoOf(plant::Source::Iec103),
                                 CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
                                 CentrePanel->LocalLog()->isChecked() ? 1 : 0};
    QString sql = QStringLiteral("INSERT INTO %1 (%2, Descrizione, TipoPunto, TrattStampaLocale, "
                                 "TrattLogLocale")
                      .arg(PointTable(), PointIndexColumn());
    if (GroupRange) {
        sql += QStringLiteral(", GRUPPO) VALUES (?, ?, ?, ?, ?, ?)");
        values.push_back(groupValue(GroupRange->GetText(false)));
    } else {
        sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?)");
    }
    ExecSql(sql, values);
}

void TFormOnePoint103::UpdatePointRow(int, long long id)
{
    std::vector<Value> values = {MemoDescr1->toPlainText().toStdString(),
                                 CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
                                 CentrePanel->LocalLog()->isChecked() ? 1 : 0};
    QString sql = QStringLiteral("UPDATE %1 SET Descrizione = ?, TrattStampaLocale = ?, "
                                 "TrattLogLocale = ?")
                      .arg(PointTable());
    if (UpdatesTipoPunto()) {
        sql += QStringLiteral(", TipoPunto = ?");
        values.emplace_back(Kind().tipoPuntoOf(plant::Source::Iec103));
    }
    if (GroupRange) {
        sql += QStringLiteral(", GRUPPO = ?");
        values.push_back(groupValue(GroupRange->GetText(false)));
    }
    sql += QStringLiteral(" WHERE %1 = ?").arg(PointIndexColumn());
    values.emplace_back(id);
    ExecSql(sql, values);
}

void TFormOnePoint103::DeletePointRow(int, long long id)
{
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(PointTable(), PointIndexColumn()),
            {id});
}

void TFormOnePoint103::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    const Value stored = Database().scalar(
        "SELECT ID_PT FROM " + ObjectTable().toStdString() + " WHERE ID = ?", {key});
    const long long id = stored.isNull() ? 0 : stored.toInt();
    // A point row of index 0 stays, but the object's centre rows go at every centre.
    if (id != 0)
        DeletePointRow(0, id);
    CentreRows::DeletePoint(Database(), id);
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(ObjectTable()), {key});
}

} // namespace plantforge
