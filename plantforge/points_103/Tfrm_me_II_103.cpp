#include "plantforge/points_103/Tfrm_me_II_103.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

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

using Form = Tfrm_me_II_103;

// Loading the ids in point order shows the points; the data reduction keeps its stored value.
const Binding kRows[] = {
    {"EditDataRed", u"", keepingLast(withDefault(rangeValue("DATA_RED"), "10"))},
    {nullptr, u"", withProvider(member<&Form::GetId<0>, &Form::SetId<0>>("ID_PT_1"), provider<&Form::NewId<0>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<1>, &Form::SetId<1>>("ID_PT_2"), provider<&Form::NewId<1>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<2>, &Form::SetId<2>>("ID_PT_3"), provider<&Form::NewId<2>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<3>, &Form::SetId<3>>("ID_PT_4"), provider<&Form::NewId<3>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<4>, &Form::SetId<4>>("ID_PT_5"), provider<&Form::NewId<4>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<5>, &Form::SetId<5>>("ID_PT_6"), provider<&Form::NewId<5>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<6>, &Form::SetId<6>>("ID_PT_7"), provider<&Form::NewId<6>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<7>, &Form::SetId<7>>("ID_PT_8"), provider<&Form::NewId<7>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<8>, &Form::SetId<8>>("ID_PT_9"), provider<&Form::NewId<8>>())},
};

const char *const kDefaultDescriptions[] = {"Current L1",     "Current L2",       "Current L3",
                                            "Voltage L1-E",   "Voltage L2-E",     "Voltage L3-E",
                                            "Active Power P", "Reactive Power Q", "Frequency F"};

constexpr int kDescriptionLength = 34;

} // namespace

Tfrm_me_II_103::Tfrm_me_II_103(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseMe_I_103(db, mdiParent, plant::code::MeasuredValue)
{
    setWindowTitle(QStringLiteral("Measurands II"));
    // Two pages: the measurands with the treatment, and the 103 block.
    PageControl1 = makeNamed<QTabWidget>(ClientArea(), "PageControl1");
    auto *general = makeNamed<QWidget>(PageControl1, "TabSheetGeneral");
    auto *measurands = makeNamed<QWidget>(PageControl1, "TabSheetMeasurands");
    PageControl1->addTab(general, QStringLiteral("General 1"));
    PageControl1->addTab(measurands, QStringLiteral("Measurands"));
    ClientArea()->layout()->addWidget(PageControl1);
    auto *generalLayout = new QVBoxLayout(general);
    // One message, no variants.
    LabelASDUType->hide();
    ComboBoxADSUType->hide();
    OwnArea->setParent(general);
    generalLayout->addWidget(OwnArea);
    CentrePanel->setParent(general);
    generalLayout->addWidget(CentrePanel);
    OwnArea->show();
    CentrePanel->show();
    generalLayout->addStretch(1);
    auto *measurandsLayout = new QVBoxLayout(measurands);
    AddressArea->setParent(measurands);
    measurandsLayout->addWidget(AddressArea);
    AddressArea->show();

    auto *grid = new QGridLayout(OwnArea);
    for (int n = 0; n < kMeasurands; ++n) {
        AddPointRow(grid, 2 * n, n, StructAddrKind(), QStringLiteral("Com Add A"));
        const QString i = QString::number(n + 1);
        m_descrLabels[n] = makeNamed<QLabel>(OwnArea, QStringLiteral("LabelDescr") + i,
                                             QStringLiteral("Description ") + i);
        m_descr[n] = makeNamed<QPlainTextEdit>(OwnArea, QStringLiteral("MemoDescr") + i);
        m_descr[n]->setMaximumHeight(36);
        m_descr[n]->setPlainText(QString::fromLatin1(kDefaultDescriptions[n]));
        grid->addWidget(m_descrLabels[n], 2 * n + 1, 0);
        grid->addWidget(m_descr[n], 2 * n + 1, 1, 1, 6);
        QPlainTextEdit *memo = m_descr[n];
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
            if (memo->toPlainText().size() > kDescriptionLength) {
                memo->setPlainText(memo->toPlainText().left(kDescriptionLength));
                memo->moveCursor(QTextCursor::End);
            }
            ChangedByUser();
        });
    }
    LabelGroup = makeNamed<QLabel>(OwnArea, "LabelGroup", QStringLiteral("Group"));
    EditGroup = makeNamed<QLineEdit>(OwnArea, "EditGroup");
    BtnUpGroup = makeSpinButton(OwnArea, QStringLiteral("BtnUpGroup"), QStringLiteral("+"));
    BtnDwGroup = makeSpinButton(OwnArea, QStringLiteral("BtnDwGroup"), QStringLiteral("-"));
    EditGroup->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditGroup));
    grid->addWidget(LabelGroup, 2 * kMeasurands, 0);
    grid->addWidget(EditGroup, 2 * kMeasurands, 2);
    grid->addWidget(BtnUpGroup, 2 * kMeasurands, 3);
    grid->addWidget(BtnDwGroup, 2 * kMeasurands, 4);
    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    connect(EditGroup, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    RadioGroupMeasurType =
        new RadioGroup(OwnArea, QStringLiteral("RadioGroupMeasurType"),
                       QStringLiteral("IEC Measurement Type"),
                       {QStringLiteral("Normalized"), QStringLiteral("Scaled")}, 2);
    RadioGroupMeasurType->SetItemIndex(0);
    RadioGroupMeasurType->hide();
    RadioGroupMeasurType->setEnabled(false);

    // The data reduction keeps its default or stored value: its controls stay disabled.
    auto *dataRed = new QHBoxLayout;
    LabelDataRed = makeNamed<QLabel>(AddressArea, "LabelDataRed", QStringLiteral("Data Reduction (%)"));
    EditDataRed = makeNamed<QLineEdit>(AddressArea, "EditDataRed");
    BtnUpDataRed = makeSpinButton(AddressArea, QStringLiteral("BtnUpDataRed"), QStringLiteral("+"));
    BtnDwDataRed = makeSpinButton(AddressArea, QStringLiteral("BtnDwDataRed"), QStringLiteral("-"));
    dataRed->addWidget(LabelDataRed);
    dataRed->addWidget(EditDataRed);
    dataRed->addWidget(BtnUpDataRed);
    dataRed->addWidget(BtnDwDataRed);
    measurandsLayout->addLayout(dataRed);
    measurandsLayout->addStretch(1);
    DataRedRange = new TGestRange(EditDataRed, BtnUpDataRed, BtnDwDataRed, 0, 127, 1, 10);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelDataRed, EditDataRed, BtnUpDataRed,
                                                       BtnDwDataRed, LabelGroup, EditGroup,
                                                       BtnUpGroup, BtnDwGroup})
        w->setEnabled(false);
    FormCreate();
    BindControls(ObjectTable(), kRows);
}

QString Tfrm_me_II_103::GetSelectSql() const
{
    // Each object is listed through its first point's row.
    return QStringLiteral(
        "SELECT ME_II_103.ID, ME_II_103.ID_LINEA, ME_II_103.SLAVE_ADDR, ME_II_103.TYPE_IDENT, "
        "ME_II_103.FUN_TYPE, ME_II_103.INFO_NUMBER, ME_II_103.COMM_ADDR, ME_II_103.ID_PT_1, "
        "ME_II_103.ID_PT_2, ME_II_103.ID_PT_3, ME_II_103.ID_PT_4, ME_II_103.ID_PT_5, "
        "ME_II_103.ID_PT_6, ME_II_103.ID_PT_7, ME_II_103.ID_PT_8, ME_II_103.ID_PT_9, "
        "ME_II_103.GI, ME_II_103.DATA_RED, MeasuredNormalizedValue.StatoStampaLocale, "
        "MeasuredNormalizedValue.StatoLogLocale, MeasuredNormalizedValue.IndiceMNV "
        "FROM ME_II_103, MeasuredNormalizedValue "
        "WHERE ME_II_103.ID_PT_1 = MeasuredNormalizedValue.IndiceMNV");
}

QString Tfrm_me_II_103::MaxIecAddrSql() const
{
    return QStringLiteral(
        "SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST, MeasuredNormalizedValue "
        "WHERE IEC_ADDR_LIST.ID_PT = MeasuredNormalizedValue.INDICEMNV AND "
        "MeasuredNormalizedValue.WTT = False AND CENTRO = ");
}

QString Tfrm_me_II_103::ObjectTable() const
{
    return QStringLiteral("ME_II_103");
}

QStringList Tfrm_me_II_103::TypeIdentItems() const
{
    return {QStringLiteral("9")};
}

QStringList Tfrm_me_II_103::InfoNumberItems() const
{
    return {QStringLiteral("148")};
}

QStringList Tfrm_me_II_103::FunctionTypeItems() const
{
    return {QStringLiteral("128")};
}

void Tfrm_me_II_103::EnableOwnControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup, RadioGroupMeasurType})
        w->setEnabled(enable);
    for (int n = 0; n < kMeasurands; ++n) {
        const PointRow &r = PointRows()[n];
        for (QWidget *w : std::initializer_list<QWidget *>{r.title, r.iecLabel, r.automLabel,
                                                           r.autom, m_descrLabels[n], m_descr[n]})
            w->setEnabled(enable);
    }
    RadioGroupMeasurType->setEnabled(false);
    if (!enable)
        PageControl1->setCurrentIndex(0);
}

// Called after the first load and after a save: the points, their descriptions, the group and
// the local flags are read once per record, so a change of centre tab keeps unsaved edits.
void Tfrm_me_II_103::AsduTypeChanged(int)
{
    for (int n = 0; n < kMeasurands; ++n)
        loadPoint(n, m_ids[n]);
    showSharedTreatment();
    ClearModified();
}

void Tfrm_me_II_103::loadPoint(int point, const QString &id)
{
    QString v = id;
    // A stored 0 is no point: the object gets a new one.
    if (id.toLongLong() <= 0)
        v = QString::number(NextFreeIecIndex() + point);
    LoadPoint(point, v, PointRows()[point].autom, true);
    m_ids[point] = v;
    const long long index = v.toLongLong();
    const Value d = Database().scalar(
        "SELECT Descrizione FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?", {index});
    const QSignalBlocker quiet(m_descr[point]);
    m_descr[point]->setPlainText(d.isNull() ? QString::fromLatin1(kDefaultDescriptions[point])
                                            : QString::fromStdString(d.toText()));
}

// The nine points share the group and the local treatment of the first.
void Tfrm_me_II_103::showSharedTreatment()
{
    const long long id = std::max(0LL, m_ids[0].toLongLong());
    platform::db::Statement st = Database().prepare(
        "SELECT GRUPPO, StatoStampaLocale, StatoLogLocale FROM MEASUREDNORMALIZEDVALUE "
        "WHERE IndiceMNV = ?");
    st.bindAll({id});
    if (!st.step()) {
        GroupRange->SetText(QString());
        return;
    }
    GroupRange->SetText(st.column(0).isNull() ? QString()
                                              : QString::fromStdString(st.column(0).toText()));
    CentrePanel->LocalPrint()->setChecked(!st.column(1).isNull() && st.column(1).toInt() != 0);
    CentrePanel->LocalLog()->setChecked(!st.column(2).isNull() && st.column(2).toInt() != 0);
}

QString Tfrm_me_II_103::savePoint(int point)
{
    SavePoint(point, m_ids[point], PointRows()[point].autom, true);
    return m_ids[point];
}

void Tfrm_me_II_103::AfterCommit()
{
    TFormBaseMe_I_103::AfterCommit();
    AsduTypeChanged(0);
}

void Tfrm_me_II_103::AfterLoadRecord()
{
    showSharedTreatment();
}

bool Tfrm_me_II_103::IsObjectUnique(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    return iec103::AddressIsFree(Database(), this, a,
                                 {"EPE_103", "ME_I_103", "TI_1_103", "ME_NC_103", "BO_103"},
                                 "ME_II_103", "ID", key);
}

void Tfrm_me_II_103::InsertPointRow(int point, long long id)
{
    const QString group = GroupRange->GetText(false);
    ExecSql(QStringLiteral("INSERT INTO MEASUREDNORMALIZEDVALUE (IndiceMNV, Descrizione, WTT, "
                           "TipoPunto, IEC_Measure_Type, GRUPPO, StatoStampaLocale, StatoLogLocale) "
                           "VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
            {id, m_descr[point]->toPlainText().toStdString(),
             Kind().tipoPuntoOf(plant::Source::Iec103), RadioGroupMeasurType->ItemIndex(),
             groupValue(group),
             CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
             CentrePanel->LocalLog()->isChecked() ? 1 : 0});
}

void Tfrm_me_II_103::UpdatePointRow(int point, long long id)
{
    const QString group = GroupRange->GetText(false);
    ExecSql(QStringLiteral("UPDATE MEASUREDNORMALIZEDVALUE SET Descrizione = ?, TipoPunto = ?, "
                           "IEC_Measure_Type = ?, GRUPPO = ?, StatoStampaLocale = ?, "
                           "StatoLogLocale = ? WHERE IndiceMNV = ?"),
            {m_descr[point]->toPlainText().toStdString(),
             Kind().tipoPuntoOf(plant::Source::Iec103), RadioGroupMeasurType->ItemIndex(),
             groupValue(group),
             CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
             CentrePanel->LocalLog()->isChecked() ? 1 : 0, id});
}

void Tfrm_me_II_103::DeletePointRow(int, long long id)
{
    ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?"), {id});
}

void Tfrm_me_II_103::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    std::vector<long long> ids;
    {
        platform::db::Statement st = Database().prepare(
            "SELECT ID_PT_1, ID_PT_2, ID_PT_3, ID_PT_4, ID_PT_5, ID_PT_6, ID_PT_7, ID_PT_8, "
            "ID_PT_9 FROM ME_II_103 WHERE ID = ?");
        st.bindAll({key});
        if (st.step())
            for (int i = 0; i < kMeasurands; ++i)
                ids.push_back(st.column(i).isNull() ? 0 : st.column(i).toInt());
    }
    for (long long id : ids) {
        if (id == 0)
            continue;
        ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?"), {id});
        ExecSql(QStringLiteral("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ?"), {id});
    }
    ExecSql(QStringLiteral("DELETE FROM ME_II_103 WHERE ID = ?"), {key});
}

} // namespace plantforge
