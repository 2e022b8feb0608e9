#include "plantforge/points_103/Tfrm_bo_103.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace plantforge {

using platform::db::Value;

namespace {

// An empty group is stored as NULL.
Value groupValue(const QString &group)
{
    Value v;
    if (!group.isEmpty())
        v = Value(group.toLongLong());
    return v;
}

using Form = Tfrm_bo_103;

const Binding kIds[] = {
    {nullptr, u"", withProvider(member<&Form::GetId1, &Form::SetId1>("ID_PT_1"), provider<&Form::NewId1>())},
    {nullptr, u"", withProvider(member<&Form::GetId2, &Form::SetId2>("ID_PT_2"), provider<&Form::NewId2>())},
    {nullptr, u"", withProvider(member<&Form::GetId3, &Form::SetId3>("ID_PT_3"), provider<&Form::NewId3>())},
};

constexpr int kDescriptionLength = 34;

} // namespace

Tfrm_bo_103::Tfrm_bo_103(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseMe_I_103(db, mdiParent, plant::code::BitString)
{
    setWindowTitle(QStringLiteral("Identification Message"));
    LabelASDUType->hide();
    ComboBoxADSUType->hide();
    auto *grid = new QGridLayout(OwnArea);
    for (int n = 0; n < 3; ++n)
        AddPointRow(grid, n, n, StructAddrKind(), QStringLiteral("Comm Add A"));
    LabelGroup = makeNamed<QLabel>(OwnArea, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(OwnArea, "EditGroup");
    BtnUpGroup = makeSpinButton(OwnArea, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(OwnArea, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    EditGroup->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditGroup));
    LabelDescr1 = makeNamed<QLabel>(OwnArea, "LabelDescr1", QStringLiteral("Description"));
    MemoDescr1 = makeNamed<QPlainTextEdit>(OwnArea, "MemoDescr1");
    MemoDescr1->setMaximumHeight(40);
    grid->addWidget(LabelGroup, 3, 0);
    grid->addWidget(EditGroup, 3, 2);
    grid->addWidget(BtnUpGroup, 3, 3);
    grid->addWidget(BtnDwGroup, 3, 4);
    grid->addWidget(LabelDescr1, 4, 0);
    grid->addWidget(MemoDescr1, 4, 1, 1, 6);
    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    // Every edit of the three points is saved by Ok.
    connect(EditGroup, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(MemoDescr1, &QPlainTextEdit::textChanged, this, [this] {
        if (MemoDescr1->toPlainText().size() > kDescriptionLength) {
            QString t = MemoDescr1->toPlainText().left(kDescriptionLength);
            MemoDescr1->setPlainText(t);
            MemoDescr1->moveCursor(QTextCursor::End);
        }
        ChangedByUser();
    });
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup, LabelDescr1, MemoDescr1})
        w->setEnabled(false);
    FormCreate();
    BindControls(ObjectTable(), kIds);
}

QString Tfrm_bo_103::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT BO_103.ID, BO_103.ID_LINEA, BO_103.SLAVE_ADDR, BO_103.TYPE_IDENT, "
        "BO_103.FUN_TYPE, BO_103.INFO_NUMBER, BO_103.COMM_ADDR, BO_103.GI, BO_103.ID_PT_1, "
        "BO_103.ID_PT_2, BO_103.ID_PT_3, BitString32Bit.TrattStampaLocale, "
        "BitString32Bit.TrattLogLocale, BitString32Bit.IndiceBITS FROM BO_103, BitString32Bit "
        "WHERE BO_103.ID_PT_1 = BitString32Bit.IndiceBITS");
}

QString Tfrm_bo_103::MaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST, BitString32Bit "
                          "WHERE IEC_ADDR_LIST.ID_PT = BitString32Bit.IndiceBITS AND "
                          "BitString32Bit.WTT = False AND CENTRO = ");
}

QStringList Tfrm_bo_103::TypeIdentItems() const
{
    return {QStringLiteral("5")};
}

QStringList Tfrm_bo_103::InfoNumberItems() const
{
    return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

QStringList Tfrm_bo_103::FunctionTypeItems() const
{
    return {QStringLiteral("128"), QStringLiteral("160"), QStringLiteral("176"),
            QStringLiteral("192"), QStringLiteral("254"), QStringLiteral("255")};
}

void Tfrm_bo_103::EnableOwnControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup, LabelDescr1, MemoDescr1})
        w->setEnabled(enable);
    for (const PointRow &r : PointRows())
        for (QWidget *w : std::initializer_list<QWidget *>{r.title, r.automLabel, r.autom,
                                                           r.iecLabel})
            w->setEnabled(enable);
}

void Tfrm_bo_103::loadPoint(int point, const QString &id)
{
    LoadPoint(point, id, true);
    if (point != 0)
        return;
    // The three points share point 1's description, group and local treatment.
    long long index = id.toLongLong();
    platform::db::Statement st = Database().prepare(
        "SELECT Descrizione, GRUPPO, TrattStampaLocale, TrattLogLocale FROM BitString32Bit "
        "WHERE IndiceBITS = ?");
    st.bindAll({index > 0 ? index : 0});
    const bool found = st.step();
    MemoDescr1->setPlainText(found && !st.column(0).isNull()
                                 ? QString::fromStdString(st.column(0).toText())
                                 : QString());
    if (!found) {
        GroupRange->SetText(QString());
        return;
    }
    GroupRange->SetText(st.column(1).isNull() ? QString()
                                              : QString::fromStdString(st.column(1).toText()));
    CentrePanel->LocalPrint()->setChecked(!st.column(2).isNull() && st.column(2).toInt() != 0);
    CentrePanel->LocalLog()->setChecked(!st.column(3).isNull() && st.column(3).toInt() != 0);
}

// Description, WTT, TipoPunto, GRUPPO and the local treatment, as the three points share them.
std::vector<Value> Tfrm_bo_103::pointColumns() const
{
    const QString group = GroupRange->GetText(false);
    return {MemoDescr1->toPlainText().toStdString(),
            Kind().tipoPuntoOf(plant::Source::Iec103),
            groupValue(group),
            CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
            CentrePanel->LocalLog()->isChecked() ? 1 : 0};
}

void Tfrm_bo_103::InsertPointRow(int, long long id)
{
    const std::vector<Value> c = pointColumns();
    ExecSql(QStringLiteral("INSERT INTO BitString32Bit (IndiceBITS, Descrizione, TipoPunto, "
                           "GRUPPO, TrattStampaLocale, TrattLogLocale, WTT) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {Value(id), c[0], c[1], c[2], c[3], c[4]});
}

void Tfrm_bo_103::UpdatePointRow(int, long long id)
{
    const std::vector<Value> c = pointColumns();
    ExecSql(QStringLiteral("UPDATE BitString32Bit SET Descrizione = ?, TipoPunto = ?, GRUPPO = ?, "
                           "TrattStampaLocale = ?, TrattLogLocale = ? WHERE IndiceBITS = ?"),
            {c[0], c[1], c[2], c[3], c[4], Value(id)});
}

void Tfrm_bo_103::DeletePointRow(int, long long id)
{
    ExecSql(QStringLiteral("DELETE FROM BitString32Bit WHERE IndiceBITS = ?"), {id});
}

void Tfrm_bo_103::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    std::vector<long long> ids;
    {
        platform::db::Statement st =
            Database().prepare("SELECT ID_PT_1, ID_PT_2, ID_PT_3 FROM BO_103 WHERE ID = ?");
        st.bindAll({key});
        if (st.step())
            for (int i = 0; i < 3; ++i)
                ids.push_back(st.column(i).isNull() ? 0 : st.column(i).toInt());
    }
    for (long long id : ids) {
        if (id == 0)
            continue;
        ExecSql(QStringLiteral("DELETE FROM BitString32Bit WHERE IndiceBITS = ?"), {id});
        CentreRows::DeletePoint(Database(), id);
    }
    ExecSql(QStringLiteral("DELETE FROM BO_103 WHERE ID = ?"), {key});
}

} // namespace plantforge
