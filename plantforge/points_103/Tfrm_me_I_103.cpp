#include "plantforge/points_103/Tfrm_me_I_103.h"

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

using Form = Tfrm_me_I_103;

constexpr int kVariants[] = {0, 1, 2, 3};

// The variant before the ids: loading an id asks which measurands the variant uses.
const Binding kRows[] = {
    {"ComboBoxADSUType", u"", withDefault(code("ASDU_TYPE", kVariants), "0")},
    {"EditDataRed", u"", keepingLast(withDefault(rangeValue("DATA_RED"), "10"))},
    {nullptr, u"", withProvider(member<&Form::GetId1, &Form::SetId1>("ID_PT_1"), provider<&Form::NewId1>())},
    {nullptr, u"", withProvider(member<&Form::GetId2, &Form::SetId2>("ID_PT_2"), provider<&Form::NewId2>())},
    {nullptr, u"", withProvider(member<&Form::GetId3, &Form::SetId3>("ID_PT_3"), provider<&Form::NewId3>())},
    {nullptr, u"", withProvider(member<&Form::GetId4, &Form::SetId4>("ID_PT_4"), provider<&Form::NewId4>())},
    {nullptr, u"", withProvider(member<&Form::GetId5, &Form::SetId5>("ID_PT_5"), provider<&Form::NewId5>())},
    {nullptr, u"", withProvider(member<&Form::GetId6, &Form::SetId6>("ID_PT_6"), provider<&Form::NewId6>())},
};

const char *const kDefaultDescriptions[] = {"Current L2", "Voltage L1-L2", "Active Power P",
                                            "Reactive Power Q", "In", "Ven"};

constexpr int kDescriptionLength = 34;

// The INF of a measurands-I object names its ASDU variant (and for 146 its function type).
struct InfRule
{
    int inf;
    int variant;
    int onlyFun; // 0: 128 or 160
    const char *text;
};
const InfRule kInfRules[] = {
    {144, 0, 0, " you must use ASDU Type ASDU 3,1 and can configure only Function Type: 128 or 160"},
    {145, 1, 0, " you must use ASDU Type ASDU 3,2 and can configure only Function Type: 128 or 160"},
    {146, 2, 128, " you must use ASDU Type ASDU 3,3 and can configure only Function Type: 128"},
    {147, 3, 0, " you must use ASDU Type ASDU 3,4 and can configure only Function Type: 128 or 160"},
};

} // namespace

Tfrm_me_I_103::Tfrm_me_I_103(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseMe_I_103(db, mdiParent, plant::code::MeasuredValue)
{
    setWindowTitle(QStringLiteral("Measurands I"));
    // Two pages: the measurands with the treatment, and the 103 block.
    PageControl1 = makeNamed<QTabWidget>(ClientArea(), "PageControl1");
    auto *general = makeNamed<QWidget>(PageControl1, "TabSheetGeneral");
    auto *measurands = makeNamed<QWidget>(PageControl1, "TabSheetMeasurands");
    PageControl1->addTab(general, QStringLiteral("General"));
    PageControl1->addTab(measurands, QStringLiteral("Measurands"));
    ClientArea()->layout()->addWidget(PageControl1);
    auto *generalLayout = new QVBoxLayout(general);
    auto *asduRow = new QHBoxLayout;
    asduRow->addWidget(LabelASDUType);
    asduRow->addWidget(ComboBoxADSUType);
    asduRow->addStretch(1);
    generalLayout->addLayout(asduRow);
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

bool Tfrm_me_I_103::VariantUses(int position, int point)
{
    switch (position) {
    case 0:
        return point == 0;
    case 1:
        return point <= 1;
    case 2:
        return point <= 3;
    case 3:
        return point == 4 || point == 5;
    default:
        return false;
    }
}

int Tfrm_me_I_103::variant() const
{
    return ComboBoxADSUType->currentIndex();
}

bool Tfrm_me_I_103::PointUsed(int point) const
{
    return VariantUses(variant(), point);
}

QString Tfrm_me_I_103::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT ME_I_103.ID, ME_I_103.ID_LINEA, ME_I_103.SLAVE_ADDR, ME_I_103.TYPE_IDENT, "
        "ME_I_103.FUN_TYPE, ME_I_103.INFO_NUMBER, ME_I_103.ASDU_TYPE, ME_I_103.COMM_ADDR, "
        "ME_I_103.ID_PT_1, ME_I_103.ID_PT_2, ME_I_103.ID_PT_3, ME_I_103.ID_PT_4, "
        "ME_I_103.ID_PT_5, ME_I_103.ID_PT_6, ME_I_103.DATA_RED, ME_I_103.GI, "
        "MeasuredNormalizedValue.StatoStampaLocale, MeasuredNormalizedValue.StatoLogLocale, "
        "MeasuredNormalizedValue.IndiceMNV FROM ME_I_103, MeasuredNormalizedValue "
        "WHERE ME_I_103.ID_PT_1 = MeasuredNormalizedValue.IndiceMNV OR "
        "ME_I_103.ID_PT_5 = MeasuredNormalizedValue.IndiceMNV");
}

QString Tfrm_me_I_103::MaxIecAddrSql() const
{
    return QStringLiteral(
        "SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST, MeasuredNormalizedValue "
        "WHERE IEC_ADDR_LIST.ID_PT = MeasuredNormalizedValue.INDICEMNV AND "
        "MeasuredNormalizedValue.WTT = False AND CENTRO = ");
}

QStringList Tfrm_me_I_103::TypeIdentItems() const
{
    return {QStringLiteral("3")};
}

QStringList Tfrm_me_I_103::InfoNumberItems() const
{
    return {QStringLiteral("144"), QStringLiteral("145"), QStringLiteral("146"),
            QStringLiteral("147")};
}

QStringList Tfrm_me_I_103::FunctionTypeItems() const
{
    return {QStringLiteral("128"), QStringLiteral("160")};
}

void Tfrm_me_I_103::EnableOwnControls(bool enable)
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
    AsduTypeChanged(variant());
}

void Tfrm_me_I_103::AsduTypeChanged(int position)
{
    for (int n = 0; n < kMeasurands; ++n) {
        const bool used = VariantUses(position, n);
        const PointRow &r = PointRows()[n];
        for (QWidget *w : std::initializer_list<QWidget *>{r.title, r.iecLabel, r.iecMask,
                                                           r.commLabel, r.commMask,
                                                           m_descrLabels[n], m_descr[n]})
            w->setVisible(used);
        // ASDU 3,4 carries no automation index of its two measurands.
        for (QWidget *w : std::initializer_list<QWidget *>{r.automLabel, r.autom})
            w->setVisible(used && position != 3);
    }
    // The used measurands are read again, last, so that their treatment is the one shown.
    for (int n = 0; n < kMeasurands; ++n)
        if (VariantUses(position, n))
            loadPoint(n, m_ids[n]);
    showSharedTreatment();
    ClearModified();
}

void Tfrm_me_I_103::loadPoint(int point, const QString &id)
{
    QString v = id;
    const bool used = PointUsed(point);
    if (used && id.toLongLong() == 0)
        v = QString::number(NextFreeIecIndex() + point + 1);
    LoadPoint(point, v, PointRows()[point].autom, used);
    m_ids[point] = v;
    const long long index = v.toLongLong();
    const Value d = Database().scalar(
        "SELECT Descrizione FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?", {index});
    const QSignalBlocker quiet(m_descr[point]);
    m_descr[point]->setPlainText(d.isNull() ? QString::fromLatin1(kDefaultDescriptions[point])
                                            : QString::fromStdString(d.toText()));
}

// The measurands share the group and the local treatment of measurand 5 (ASDU 3,4) or 1.
void Tfrm_me_I_103::showSharedTreatment()
{
    const long long five = m_ids[4].toLongLong(), one = m_ids[0].toLongLong();
    const long long id = five > 0 && PointUsed(4) ? five : one > 0 ? one : 0;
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

QString Tfrm_me_I_103::savePoint(int point)
{
    const bool used = PointUsed(point);
    SavePoint(point, m_ids[point], PointRows()[point].autom, used);
    if (!used)
        m_ids[point] = QStringLiteral("0");
    return m_ids[point];
}

void Tfrm_me_I_103::AfterCommit()
{
    TFormBaseMe_I_103::AfterCommit();
    AsduTypeChanged(variant());
}

void Tfrm_me_I_103::AfterLoadRecord()
{
    AsduTypeChanged(variant());
}

bool Tfrm_me_I_103::ValidateObject()
{
    const iec103::Address a = ShownAddress();
    for (const InfRule &r : kInfRules) {
        if (r.inf != a.inf)
            continue;
        const bool funOk = r.onlyFun != 0 ? a.fun == r.onlyFun : true;
        if (variant() == r.variant && funOk)
            return true;
        platform::ui::messageBox(this, QStringLiteral("ERROR"),
                                 QStringLiteral("With Information Number %1").arg(a.inf) +
                                     QString::fromLatin1(r.text),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    }
    return true;
}

bool Tfrm_me_I_103::IsObjectUnique(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    return iec103::AddressIsFree(Database(), this, a,
                                 {"TI_1_103", "EPE_103", "ME_II_103", "ME_NC_103", "BO_103"},
                                 "ME_I_103", "ID", key);
}

void Tfrm_me_I_103::InsertPointRow(int point, long long id)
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

void Tfrm_me_I_103::UpdatePointRow(int point, long long id)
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

void Tfrm_me_I_103::DeletePointRow(int, long long id)
{
    ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?"), {id});
}

void Tfrm_me_I_103::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    std::vector<long long> ids;
    {
        platform::db::Statement st = Database().prepare(
            "SELECT ID_PT_1, ID_PT_2, ID_PT_3, ID_PT_4, ID_PT_5, ID_PT_6 FROM ME_I_103 WHERE ID = ?");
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
    ExecSql(QStringLiteral("DELETE FROM ME_I_103 WHERE ID = ?"), {key});
}

} // namespace plantforge
