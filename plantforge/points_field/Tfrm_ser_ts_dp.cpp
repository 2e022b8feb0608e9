// The serial double point editor.
#include "plantforge/points_field/Tfrm_ser_ts_dp.h"

#include "plant/PointKinds.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_field/TypedKeys.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plantforge {
namespace {

const Binding kNegationAndFilter[] = {
    {"CheckBoxNegato", u"", withDefault(check("NEGATO"), "1")},
    {"EditFilt", u"", withDefault(range("TMO_FILT"), "5")},
};

QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

bool isBrixLine(int type)
{
    return type == 4 || type == 5 || type == 8 || type == 9;
}

} // namespace

Tfrm_ser_ts_dp::Tfrm_ser_ts_dp(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : TFormBaseTsSer(db, mdiParent, plant::code::DoublePoint, timeTagged,
                     TCentrePanel::Treatment::Signal)
{
    setObjectName(timeTagged ? QStringLiteral("frm_ser_ts_dp_wtt")
                             : QStringLiteral("frm_ser_ts_dp"));
    setWindowTitle(timeTagged ? QStringLiteral("Double TS - Double Point Information with Time-Tag")
                              : QStringLiteral("Double Point Information"));
    QWidget *area = KindArea();
    auto *grid = new QGridLayout(area);
    BevelSp = makeNamed<QFrame>(area, "BevelSp");
    BevelSp->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QGridLayout(BevelSp);
    CheckBoxNegato = makeNamed<QCheckBox>(BevelSp, "CheckBoxNegato", QStringLiteral("Not"));
    ComboBoxByteDCS = makeNamed<QComboBox>(BevelSp, "ComboBoxByteDCS");
    ComboBoxByteDCS->addItems({QStringLiteral("Low"), QStringLiteral("High")});
    LabelReadFunc = makeNamed<QLabel>(BevelSp, "LabelReadFunc", QStringLiteral("Read Function"));
    ComboBoxReadFunc = makeNamed<QComboBox>(BevelSp, "ComboBoxReadFunc");
    ComboBoxReadFunc->addItems(numbers(1, 4));
    ComboBoxByteModbus = makeNamed<QComboBox>(BevelSp, "ComboBoxByteModbus");
    ComboBoxByteModbus->addItems(numbers(0, 15));
    EditPointAddr2 = makeNamed<QLineEdit>(BevelSp, "EditPointAddr2");
    TypedKeys::Install(EditPointAddr2, DigitKeys(), 5);
    LabelBit = makeNamed<QLabel>(BevelSp, "LabelBit", QStringLiteral("Bit"));
    ComboBoxByte2Modbus = makeNamed<QComboBox>(BevelSp, "ComboBoxByte2Modbus");
    ComboBoxByte2Modbus->addItems(numbers(0, 15));
    LabelFilt = makeNamed<QLabel>(BevelSp, "LabelFilt", QStringLiteral("Filter (sec)"));
    EditFilt = makeNamed<QLineEdit>(BevelSp, "EditFilt");
    BtnUpFilt = makeSpinButton(BevelSp, QStringLiteral("BtnUpFilt"), QStringLiteral("+"));
    BtnDwFilt = makeSpinButton(BevelSp, QStringLiteral("BtnDwFilt"), QStringLiteral("-"));
    inner->addWidget(CheckBoxNegato, 0, 0);
    inner->addWidget(ComboBoxByteDCS, 1, 0);
    inner->addWidget(LabelReadFunc, 2, 0);
    inner->addWidget(ComboBoxReadFunc, 2, 1);
    inner->addWidget(ComboBoxByteModbus, 3, 0);
    inner->addWidget(EditPointAddr2, 4, 0);
    inner->addWidget(LabelBit, 4, 1);
    inner->addWidget(ComboBoxByte2Modbus, 4, 2);
    inner->addWidget(LabelFilt, 5, 0);
    inner->addWidget(EditFilt, 5, 1);
    inner->addWidget(BtnUpFilt, 5, 2);
    inner->addWidget(BtnDwFilt, 5, 3);
    grid->addWidget(BevelSp, 0, 0);
    grid->setRowStretch(1, 1);
    FiltRange = new TGestRange(EditFilt, BtnUpFilt, BtnDwFilt, 1, 20, 1, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{
             CheckBoxNegato, LabelReadFunc, ComboBoxReadFunc, ComboBoxByteModbus, EditPointAddr2,
             LabelBit, ComboBoxByte2Modbus, LabelFilt, EditFilt, BtnUpFilt, BtnDwFilt})
        w->hide();

    CentrePanel->IecAddrEdit()->SetPointKind(
        PointKindTable::IecTypeOfKind(plant::code::DoublePoint, timeTagged));
    FormCreate();
    const QString mapping = MappingTable();
    BindControls(mapping, kNegationAndFilter);
    using Form = Tfrm_ser_ts_dp;
    static constexpr Binding kDevice[] = {
        {nullptr, u"",
         keepingLast(
             withDefault(member<&Form::ReadReadFunc, &Form::ShowReadFunc>("READ_FUNC"), "1"))},
        {nullptr, u"",
         bracketed(
             keepingLast(withDefault(member<&Form::ReadByte, &Form::ShowByte>("BYTE"), "0")))},
        {nullptr, u"",
         keepingLast(withDefault(
             member<&Form::ReadPointAddr2, &Form::ShowPointAddr2>("POINT_ADDR_2"), "0"))},
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::ReadByte2, &Form::ShowByte2>("BYTE_2"), "0"))},
    };
    BindControls(mapping, kDevice);

    for (QComboBox *c : {ComboBoxByteDCS, ComboBoxByteModbus, ComboBoxByte2Modbus})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    connect(EditPointAddr2, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(ComboBoxReadFunc, &QComboBox::currentIndexChanged, this, [this] {
        applyBitRule();
        ChangedByUser();
    });
}

QString Tfrm_ser_ts_dp::GetSelectSql() const
{
    return JoinedSelect({QStringLiteral("ID"), QStringLiteral("IndiceDPI"), QStringLiteral("WTT"),
                         QStringLiteral("Gruppo"), QStringLiteral("Descrizione"),
                         QStringLiteral("TrattStampaLocale"), QStringLiteral("TrattLogLocale"),
                         QStringLiteral("TipoPunto")},
                        {QStringLiteral("ID_LINEA"), QStringLiteral("SLAVE_ADDR"),
                         QStringLiteral("POINT_ADDR"), QStringLiteral("POINT_ADDR_2"),
                         QStringLiteral("COMM_ADDR"), QStringLiteral("TMO_FILT"),
                         QStringLiteral("[BYTE]"), QStringLiteral("BYTE_2"),
                         QStringLiteral("READ_FUNC"), QStringLiteral("NEGATO")},
                        WttFilter());
}

bool Tfrm_ser_ts_dp::AcceptsLineType(int type) const
{
    static constexpr std::uint32_t kTypes = LineTypes({3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 21});
    return type >= 0 && type < 32 && (kTypes >> type & 1u) != 0;
}

void Tfrm_ser_ts_dp::LineTypeChanged()
{
    const std::initializer_list<QWidget *> second = {EditPointAddr2, LabelFilt, EditFilt, BtnUpFilt,
                                                     BtnDwFilt};
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxNegato, ComboBoxByteDCS,
                                                       ComboBoxByteModbus, ComboBoxByte2Modbus,
                                                       LabelBit, ComboBoxReadFunc, LabelReadFunc})
        w->hide();
    for (QWidget *w : second)
        w->hide();
    const int type = CurrentLineType();
    if (isBrixLine(type)) {
        CheckBoxNegato->show();
        for (QWidget *w : second)
            w->show();
    } else if (type == 10) {
        ComboBoxByteDCS->show();
    } else if (type == 11 || type == 21) {
        ComboBoxReadFunc->show();
        LabelReadFunc->show();
        for (QWidget *w : second)
            w->show();
    } else if (type == 12) {
        for (QWidget *w : second)
            w->show();
    }
}

void Tfrm_ser_ts_dp::applyBitRule()
{
    const int i = ComboBoxReadFunc->currentIndex();
    const bool bits = ComboBoxReadFunc->isVisibleTo(this) && (i == 2 || i == 3);
    ComboBoxByteModbus->setVisible(bits);
    ComboBoxByte2Modbus->setVisible(bits);
    LabelBit->setVisible(bits);
}

void Tfrm_ser_ts_dp::EnableKindControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             CheckBoxNegato, ComboBoxByteDCS, ComboBoxByteModbus, ComboBoxByte2Modbus,
             ComboBoxReadFunc, EditPointAddr2, LabelReadFunc, LabelFilt})
        w->setEnabled(enable);
    FiltRange->SetEnabled(enable);
}

QString Tfrm_ser_ts_dp::readFunctionShown() const
{
    const int i = ComboBoxReadFunc->currentIndex();
    return QString::number(i >= 0 && i <= 3 ? i + 1 : 1);
}

QString Tfrm_ser_ts_dp::ReadReadFunc()
{
    return StatusReadFunction(CurrentLineType(), ComboBoxReadFunc->currentIndex());
}

void Tfrm_ser_ts_dp::ShowReadFunc(const QString &text)
{
    ComboBoxReadFunc->setCurrentIndex(StatusReadFunctionIndex(text));
    applyBitRule();
    m_shownReadFunc = text;
}

int Tfrm_ser_ts_dp::firstBit() const
{
    const int f = ComboBoxReadFunc->currentIndex();
    return f == 2 || f == 3 ? std::max(0, ComboBoxByteModbus->currentIndex()) : 0;
}

int Tfrm_ser_ts_dp::secondBit() const
{
    const int f = ComboBoxReadFunc->currentIndex();
    return f == 2 || f == 3 ? std::max(0, ComboBoxByte2Modbus->currentIndex()) : 0;
}

QString Tfrm_ser_ts_dp::ReadByte()
{
    switch (CurrentLineType()) {
    case 10:
        return ComboBoxByteDCS->currentIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1");
    case 11:
    case 21:
        return QString::number(firstBit());
    default:
        return QStringLiteral("0");
    }
}

void Tfrm_ser_ts_dp::ShowByte(const QString &text)
{
    const long long v = WholeNumber::parse(text).value_or(0);
    ComboBoxByteDCS->setCurrentIndex(v == 0 || v == 1 ? int(v) : 0);
    ComboBoxByteModbus->setCurrentIndex(v >= 0 && v <= 15 ? int(v) : 0);
    m_shownByte = text;
}

QString Tfrm_ser_ts_dp::ReadByte2()
{
    switch (CurrentLineType()) {
    case 10:
        return ComboBoxByteDCS->currentIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1");
    case 11:
    case 21:
        return QString::number(secondBit());
    default:
        return QStringLiteral("0");
    }
}

void Tfrm_ser_ts_dp::ShowByte2(const QString &text)
{
    const long long v = WholeNumber::parse(text).value_or(0);
    ComboBoxByte2Modbus->setCurrentIndex(v >= 0 && v <= 15 ? int(v) : 0);
    m_shownByte2 = text;
}

QString Tfrm_ser_ts_dp::ReadPointAddr2()
{
    switch (CurrentLineType()) {
    case 3:
    case 10:
    case 14:
    case 15:
        // The second address repeats the first.
        return EditPointAddr->text();
    default:
        return EditPointAddr2->text();
    }
}

void Tfrm_ser_ts_dp::ShowPointAddr2(const QString &text)
{
    EditPointAddr2->setText(text);
    m_shownPointAddr2 = text;
}

bool Tfrm_ser_ts_dp::KindMappingChanged()
{
    const int type = CurrentLineType();
    if (isBrixLine(type) || type == 12)
        return EditPointAddr2->text() != m_shownPointAddr2;
    if (type == 10)
        return QString::number(ComboBoxByteDCS->currentIndex()) != m_shownByte;
    if (type == 11 || type == 21)
        return readFunctionShown() != m_shownReadFunc ||
               QString::number(firstBit()) != m_shownByte ||
               QString::number(ComboBoxByte2Modbus->currentIndex()) != m_shownByte2 ||
               EditPointAddr2->text() != m_shownPointAddr2;
    return false;
}

TFormBaseTsSer::Query Tfrm_ser_ts_dp::PointAddressUniqueSql(long long line, long long slave,
                                                            long long common, long long point)
{
    const int type = CurrentLineType();
    const long long second = WholeNumber::parse(ReadPointAddr2()).value_or(-1);
    const long long own = CurrentPointIndex();
    if (isBrixLine(type) || type == 12) {
        // Another double point of the line and slave meeting either address; this one excluded.
        return {"SELECT A.ID_PT FROM BRIX_M_DP AS A, DOUBLEPOINTINFORMATION AS B WHERE "
                "A.ID_PT = B.ID AND (A.POINT_ADDR = ? OR A.POINT_ADDR_2 = ? OR A.POINT_ADDR = ? "
                "OR A.POINT_ADDR_2 = ?) AND A.ID_LINEA = ? AND A.SLAVE_ADDR = ? AND "
                "B.INDICEDPI <> ?",
                {point, second, second, point, line, slave, own}};
    }
    if (type == 11 || type == 21) {
        const long long b1 = firstBit(), b2 = secondBit();
        return {"SELECT A.ID_PT FROM BRIX_M_DP AS A, DOUBLEPOINTINFORMATION AS B WHERE "
                "A.ID_PT = B.ID AND ((A.POINT_ADDR = ? AND A.[BYTE] = ?) OR (A.POINT_ADDR_2 = ? "
                "AND A.BYTE_2 = ?) OR (A.POINT_ADDR = ? AND A.[BYTE] = ?) OR (A.POINT_ADDR_2 = ? "
                "AND A.BYTE_2 = ?)) AND A.ID_LINEA = ? AND A.SLAVE_ADDR = ? AND A.READ_FUNC = ? "
                "AND B.INDICEDPI <> ?",
                {point, b1, second, b2, second, b2, point, b1, line, slave,
                 ReadReadFunc().toLongLong(), own}};
    }
    Query q = TFormBaseTsSer::PointAddressUniqueSql(line, slave, common, point);
    if (type == 10) {
        q.sql += " AND A.[BYTE] = ?";
        q.params.emplace_back(ComboBoxByteDCS->currentIndex());
    }
    return q;
}

bool Tfrm_ser_ts_dp::Validate()
{
    if (EditPointAddr2->isVisibleTo(this)) {
        if (EditPointAddr2->text().trimmed().isEmpty()) {
            ShowErrorMessage(22, this);
            return false;
        }
        if (EditPointAddr2->text().trimmed() == EditPointAddr->text().trimmed() &&
            (!ComboBoxByteModbus->isVisibleTo(this) ||
             ComboBoxByteModbus->currentIndex() == ComboBoxByte2Modbus->currentIndex())) {
            ShowErrorMessage(25, this);
            return false;
        }
        // A pasted text that is no number would be stored as it is.
        if (!WholeNumber::parse(EditPointAddr2->text())) {
            const int type = CurrentLineType();
            const bool modbus = type == 11 || type == 12 || type == 21;
            EditPointAddr2->setFocus();
            ShowRangeMessage(23, modbus ? 0 : 1, modbus ? 65535 : 16777215);
            return false;
        }
    }
    if (!TFormBaseTsSer::Validate())
        return false;
    const int type = CurrentLineType();
    if (type != 11 && type != 12 && type != 21)
        return true;
    const long long line = WholeNumber::parse(GetLineIdText()).value_or(0);
    const long long slave = WholeNumber::parse(GetSlaveAddrText()).value_or(0);
    const long long first = WholeNumber::parse(GetPointAddrText()).value_or(0);
    const long long second = WholeNumber::parse(ReadPointAddr2()).value_or(0);
    const long long func = ReadReadFunc().toLongLong();
    // A single point or a measurement on either register, or on a Modbus master line a short
    // float whose second register is one of them.
    const auto taken = [&](const char *sql, long long a, long long b) {
        return Database().scalar(sql, {line, slave, func, a, b}).toInt() > 0;
    };
    const bool clash =
        taken("SELECT COUNT(*) FROM BRIX_M_SP WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
              "READ_FUNC = ? AND (POINT_ADDR = ? OR POINT_ADDR = ?)",
              first, second) ||
        taken("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
              "READ_FUNC = ? AND (POINT_ADDR = ? OR POINT_ADDR = ?)",
              first, second) ||
        (type == 11 && taken("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND "
                             "SLAVE_ADDR = ? AND READ_FUNC = ? AND TMSF <> 0 AND "
                             "(POINT_ADDR = ? OR POINT_ADDR = ?)",
                             first - 1, second - 1));
    if (clash) {
        ShowErrorMessage(1006, this);
        return false;
    }
    m_shownReadFunc = readFunctionShown();
    m_shownByte = QString::number(firstBit());
    m_shownByte2 = QString::number(ComboBoxByte2Modbus->currentIndex());
    m_shownPointAddr2 = EditPointAddr2->text();
    return true;
}

} // namespace plantforge
