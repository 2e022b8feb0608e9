// The LAN measurement editor.
#include "plantforge/points_auto/Tform_lan_me.h"

#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_auto/NumberEdit.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {
namespace {

QLineEdit *convEdit(QGroupBox *box, QGridLayout *grid, int row, int column, const char *name,
                    const QString &caption, const char *allowed, int width)
{
    grid->addWidget(
        makeNamed<QLabel>(box, QStringLiteral("Label") + QLatin1String(name).mid(4), caption), row,
        column);
    auto *e = makeNamed<QLineEdit>(box, QLatin1String(name));
    e->setMaxLength(width);
    if (allowed)
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QLatin1String(allowed)), e));
    grid->addWidget(e, row, column + 1);
    return e;
}

// A whole number of the conversion line: the column gets the number read, never the text.
NumberEdit *convNumber(QGroupBox *box, QGridLayout *grid, int row, int column, const char *name,
                       const QString &caption, bool negative, int width)
{
    grid->addWidget(
        makeNamed<QLabel>(box, QStringLiteral("Label") + QLatin1String(name).mid(4), caption), row,
        column);
    auto *e =
        new NumberEdit(box, QLatin1String(name),
                       negative ? NumberEdit::Keys::Signed : NumberEdit::Keys::Digits, true, width);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(negative ? QStringLiteral("[-0-9]*") : QStringLiteral("[0-9]*")), e));
    grid->addWidget(e, row, column + 1);
    return e;
}

} // namespace

Tform_lan_me::Tform_lan_me(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : TFormBaseTsLan(db, mdiParent, plant::code::MeasuredValue, timeTagged)
{
    setObjectName(QStringLiteral("form_lan_me"));
    setWindowTitle(timeTagged ? QStringLiteral("Measured Normalized Value with Time Tag")
                              : QStringLiteral("Measured Normalized Value"));
    auto *outer = new QVBoxLayout(KindArea());
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = makeNamed<QTabWidget>(KindArea(), "PageControl1");
    auto *general = makeNamed<QWidget>(PageControl1, "TabSheet1");
    auto *tele = makeNamed<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(general, QStringLiteral("General"));
    PageControl1->addTab(tele, QStringLiteral("Telemeasurement"));
    outer->addWidget(PageControl1);
    // The base's column is left empty.
    if (auto *columns = qobject_cast<QBoxLayout *>(ClientArea()->layout()))
        columns->setStretch(0, 0);

    // The page control holds the whole point: the header, the addresses and the treatment on
    // "General" beside the measurement's own settings, the LAN data and the datasets on
    // "Telemeasurement" below the sending.
    auto *g = new QGridLayout(general);
    g->addWidget(findChild<QWidget *>(QStringLiteral("PanelPtHeader")), 0, 0);
    g->addWidget(findChild<QWidget *>(QStringLiteral("PanelCentres")), 1, 0);
    g->addWidget(GroupBoxDataProc, 2, 0);
    RadioGroupMeasurType = new RadioGroup(
        general, QStringLiteral("RadioGroupMeasurType"), QStringLiteral("IEC Measurement Type"),
        {QStringLiteral("Normalized"), QStringLiteral("Scaled")}, 2);
    RadioGroupUniBipolar =
        new RadioGroup(general, QStringLiteral("RadioGroupUniBipolar"), QString(),
                       {QStringLiteral("Bipolar"), QStringLiteral("Unipolar")}, 2);
    RadioGroupMeasurType->SetItemIndex(0);
    RadioGroupUniBipolar->SetItemIndex(0);
    GroupBoxConv = makeNamed<QGroupBox>(general, "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *conv = new QGridLayout(GroupBoxConv);
    EditTechUnit = convEdit(GroupBoxConv, conv, 0, 0, "EditTechUnit",
                            QStringLiteral("Tecnical unit description"), nullptr, 24);
    EditSupRange =
        convNumber(GroupBoxConv, conv, 1, 0, "EditSupRange", QStringLiteral("Sup. Range"), true, 8);
    EditInfRange =
        convNumber(GroupBoxConv, conv, 1, 2, "EditInfRange", QStringLiteral("Inf."), true, 8);
    EditSupVal = convNumber(GroupBoxConv, conv, 2, 0, "EditSupVal",
                            QStringLiteral("Sup. Inp. Field Value"), false, 8);
    EditInfVal =
        convNumber(GroupBoxConv, conv, 2, 2, "EditInfVal", QStringLiteral("Inf."), false, 8);
    EditNumDigit = convNumber(GroupBoxConv, conv, 3, 0, "EditNumDigit",
                              QStringLiteral("Num. of digit printed"), true, 1);
    EditNumDecDigit =
        convNumber(GroupBoxConv, conv, 3, 2, "EditNumDecDigit", QStringLiteral("."), true, 1);
    GroupBoxConv->hide();
    g->addWidget(RadioGroupMeasurType, 0, 1);
    g->addWidget(RadioGroupUniBipolar, 1, 1, Qt::AlignTop);
    g->addWidget(GroupBoxConv, 2, 1, 2, 1, Qt::AlignTop);
    g->setRowStretch(3, 1);

    auto *t = new QGridLayout(tele);
    m_sending = CyclicSending::Make(tele, tele);
    RadioDelta = m_sending.delta;
    RadioCiclic = m_sending.cyclic;
    LabelNumCicli = m_sending.cyclesLabel;
    ComboBoxNumCicli = m_sending.cycles;
    RadioDelta->setChecked(true);
    LabelNumCicli->hide();
    ComboBoxNumCicli->hide();
    t->addWidget(RadioDelta, 0, 0);
    t->addWidget(RadioCiclic, 0, 1);
    t->addWidget(LabelNumCicli, 1, 0);
    t->addWidget(ComboBoxNumCicli, 1, 1);
    t->addWidget(GroupBox1, 2, 0, 1, 2);
    t->addWidget(PanelDataSet, 3, 0, 1, 2);
    t->setRowStretch(4, 1);

    FormCreate();
    const QString points = PointTable();
    static constexpr Binding kPointColumns[] = {
        {"RadioGroupMeasurType", u"", withDefault(itemIndex("IEC_Measure_Type"), "0")},
        {"RadioGroupUniBipolar", u"", withDefault(itemIndex("IEC_Normalized_Type"), "0")},
        {"EditTechUnit", u"", text("DescrUnitTecno", 24)},
        {"EditSupRange", u"",
         member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaSupUnitTecno")},
        {"EditInfRange", u"",
         member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaInfUnitTecno")},
        {"EditSupVal", u"",
         member<&NumberEdit::StoredText, &NumberEdit::ShowText>("ValCampoIngSup")},
        {"EditInfVal", u"",
         member<&NumberEdit::StoredText, &NumberEdit::ShowText>("ValCampoIngInf")},
        {"EditNumDigit", u"",
         member<&NumberEdit::StoredText, &NumberEdit::ShowText>("CifreDaStamparePrima")},
        {"EditNumDecDigit", u"",
         member<&NumberEdit::StoredText, &NumberEdit::ShowText>("CifreDaStampareDopo")},
    };
    BindControls(points, kPointColumns);
    using Form = Tform_lan_me;
    // The cyclic flag is shown before the number of cycles, which decides what is visible.
    static constexpr Binding kCyclic[] = {
        {nullptr, u"",
         keepingLast(
             withDefault(member<&Form::GetCyclic, &Form::SetCyclic>("INVIOCICLICO"), "False"))},
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::GetCycles, &Form::SetCycles>("NUMCICLI"), "1"))},
    };
    BindControls(points, kCyclic);
    BindDataSetFields();
    ShowDataSetPanel(true);

    connect(RadioGroupMeasurType, &RadioGroup::Selected, this, [this] { measureTypeClicked(); });
    connect(RadioGroupUniBipolar, &RadioGroup::Selected, this, [this] { ChangedByUser(); });
    for (QRadioButton *b : {RadioDelta, RadioCiclic})
        connect(b, &QRadioButton::clicked, this, [this] { cyclicClicked(); });
    // A click into a conversion-line edit marks the record modified, and so does a change
    // typed without one.
    for (QLineEdit *e :
         std::initializer_list<QLineEdit *>{EditTechUnit, EditSupRange, EditInfRange, EditSupVal,
                                            EditInfVal, EditNumDigit, EditNumDecDigit}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    }
    connect(ComboBoxNumCicli, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    EnablePointControls(false);
}

QString Tform_lan_me::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT MEASUREDNORMALIZEDVALUE.ID, MEASUREDNORMALIZEDVALUE.IndiceMNV, "
               "MEASUREDNORMALIZEDVALUE.WTT, MEASUREDNORMALIZEDVALUE.Gruppo, "
               "MEASUREDNORMALIZEDVALUE.Descrizione, MEASUREDNORMALIZEDVALUE.TIPOPUNTO, "
               "MEASUREDNORMALIZEDVALUE.IEC_Measure_Type, "
               "MEASUREDNORMALIZEDVALUE.IEC_Normalized_Type, "
               "MEASUREDNORMALIZEDVALUE.DescrUnitTecno, "
               "MEASUREDNORMALIZEDVALUE.FondoScalaSupUnitTecno, "
               "MEASUREDNORMALIZEDVALUE.FondoScalaInfUnitTecno, "
               "MEASUREDNORMALIZEDVALUE.ValCampoIngSup, MEASUREDNORMALIZEDVALUE.ValCampoIngInf, "
               "MEASUREDNORMALIZEDVALUE.CifreDaStamparePrima, "
               "MEASUREDNORMALIZEDVALUE.CifreDaStampareDopo, "
               "MEASUREDNORMALIZEDVALUE.DATASET_ID_A, MEASUREDNORMALIZEDVALUE.DATASET_ID_B, "
               "MEASUREDNORMALIZEDVALUE.DATASET_ID_C, LAN_M_ME.CentroA, LAN_M_ME.CentroB, "
               "LAN_M_ME.CentroC, LAN_M_ME.EventoCentroA, LAN_M_ME.EventoCentroB, "
               "LAN_M_ME.EventoCentroC, LAN_M_ME.TrattStampaLocale, LAN_M_ME.TrattLogLocale, "
               "LAN_M_ME.IP_ADDR, LAN_M_ME.POINT_ADDR, MEASUREDNORMALIZEDVALUE.SpontA, "
               "MEASUREDNORMALIZEDVALUE.SpontB, MEASUREDNORMALIZEDVALUE.SpontC, "
               "MEASUREDNORMALIZEDVALUE.INVIOCICLICO, MEASUREDNORMALIZEDVALUE.NUMCICLI "
               "FROM MEASUREDNORMALIZEDVALUE, LAN_M_ME WHERE "
               "LAN_M_ME.ID_PT = MEASUREDNORMALIZEDVALUE.ID AND MEASUREDNORMALIZEDVALUE.WTT ") +
           (IsTimeTagged() ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
}

void Tform_lan_me::EnablePointControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             PageControl1, RadioDelta, RadioCiclic, LabelNumCicli, ComboBoxNumCicli,
             RadioGroupMeasurType, RadioGroupUniBipolar, GroupBoxConv})
        w->setEnabled(enable);
}

void Tform_lan_me::FocusOn(QWidget *control)
{
    // A control on the page behind gets the focus once its page is in front.
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->widget(i)->isAncestorOf(control))
            PageControl1->setCurrentIndex(i);
    }
    TFormBaseTsLan::FocusOn(control);
}

bool Tform_lan_me::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->parent() == GroupBoxConv &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ChangedByUser();
    return TFormBaseTsLan::eventFilter(watched, event);
}

QString Tform_lan_me::GetCyclic()
{
    return m_sending.CyclicText();
}

void Tform_lan_me::SetCyclic(const QString &text)
{
    m_sending.ShowCyclic(text);
}

QString Tform_lan_me::GetCycles()
{
    return m_sending.CyclesText();
}

void Tform_lan_me::SetCycles(const QString &text)
{
    m_cyclicPlant = m_sending.ShowCycles(Database(), text);
    RadioDelta->setVisible(m_cyclicPlant);
    RadioCiclic->setVisible(m_cyclicPlant);
}

void Tform_lan_me::cyclicClicked()
{
    const bool cycles = m_cyclicPlant && RadioCiclic->isChecked();
    ComboBoxNumCicli->setVisible(cycles);
    LabelNumCicli->setVisible(cycles);
    ChangedByUser();
}

void Tform_lan_me::measureTypeClicked()
{
    if (RadioGroupMeasurType->ItemIndex() == 1) {
        GroupBoxConv->show();
        RadioGroupUniBipolar->show();
    } else if (!CBLocPrint->isChecked()) {
        GroupBoxConv->hide();
        RadioGroupUniBipolar->show();
    }
    ChangedByUser();
}

void Tform_lan_me::AfterTreatmentClick()
{
    // The conversion line is offered when the value is printed locally or scaled.
    if (CBLocPrint->isChecked())
        GroupBoxConv->show();
    else if (RadioGroupMeasurType->ItemIndex() == 0)
        GroupBoxConv->hide();
}

bool Tform_lan_me::ValidateExtra()
{
    const auto refuseAt = [this](int message, QLineEdit *focus) {
        FocusOn(focus);
        ErrorBox(message);
        return false;
    };
    if (RadioGroupMeasurType->ItemIndex() == 1) {
        // Whole numbers only; a pasted text that is none is refused with the range's message.
        const std::optional<long long> sup = Number(EditSupRange->text());
        const std::optional<long long> inf = Number(EditInfRange->text());
        if (!sup || !inf || *sup <= *inf)
            return refuseAt(64, EditSupRange);
        if (*sup > 32767)
            return refuseAt(62, EditSupRange);
        if (*inf < -32768)
            return refuseAt(63, EditInfRange);
    }
    // The conversion line is stored as numbers whatever the measurement type.
    for (NumberEdit *e :
         {EditSupRange, EditInfRange, EditSupVal, EditInfVal, EditNumDigit, EditNumDecDigit}) {
        if (!e->HoldsNumber())
            return refuseAt(600, e); // "Not a number"
    }
    return true;
}

} // namespace plantforge
