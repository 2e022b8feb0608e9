#include "plantforge/points_103/TFormMeasurands103.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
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

TFormMeasurands103::TFormMeasurands103(platform::db::Connection &db, QWidget *mdiParent,
                                       std::span<const char *const> defaultDescriptions)
    : TFormBaseMe_I_103(db, mdiParent, plant::code::MeasuredValue),
      m_descr(defaultDescriptions.size()),
      m_descrLabels(defaultDescriptions.size()), m_defaults(defaultDescriptions)
{
}

void TFormMeasurands103::BuildPages(const QString &generalTitle, QLayout *aboveOwnArea)
{
    // Two pages: the measurands with the treatment, and the 103 block.
    PageControl1 = makeNamed<QTabWidget>(ClientArea(), "PageControl1");
    auto *general = makeNamed<QWidget>(PageControl1, "TabSheetGeneral");
    auto *measurands = makeNamed<QWidget>(PageControl1, "TabSheetMeasurands");
    PageControl1->addTab(general, generalTitle);
    PageControl1->addTab(measurands, QStringLiteral("Measurands"));
    ClientArea()->layout()->addWidget(PageControl1);
    auto *generalLayout = new QVBoxLayout(general);
    if (aboveOwnArea)
        generalLayout->addLayout(aboveOwnArea);
    // The treatment beside the measurands, each description beside its point: nine measurands
    // fit a common screen.
    auto *besides = new QHBoxLayout;
    generalLayout->addLayout(besides);
    OwnArea->setParent(general);
    besides->addWidget(OwnArea, 1);
    CentrePanel->setParent(general);
    besides->addWidget(CentrePanel, 0, Qt::AlignTop);
    OwnArea->show();
    CentrePanel->show();
    generalLayout->addStretch(1);
    auto *measurandsLayout = new QVBoxLayout(measurands);
    AddressArea->setParent(measurands);
    measurandsLayout->addWidget(AddressArea);
    AddressArea->show();

    auto *grid = new QGridLayout(OwnArea);
    for (int n = 0; n < MeasurandCount(); ++n) {
        AddPointRow(grid, n, n, StructAddrKind(), QStringLiteral("Com Add A"));
        const QString i = QString::number(n + 1);
        m_descrLabels[std::size_t(n)] = makeNamed<QLabel>(OwnArea, QStringLiteral("LabelDescr") + i,
                                             QStringLiteral("Description ") + i);
        m_descr[std::size_t(n)] = makeNamed<QPlainTextEdit>(OwnArea, QStringLiteral("MemoDescr") + i);
        m_descr[n]->setMaximumHeight(36);
        // Two lines of text: each as wide as half the longest description.
        m_descr[n]->setMaximumWidth(
            m_descr[n]->fontMetrics().horizontalAdvance(QString(kDescriptionLength / 2 + 1, u'0')) +
            16);
        m_descr[n]->setPlainText(QString::fromLatin1(m_defaults[std::size_t(n)]));
        grid->addWidget(m_descrLabels[n], n, 7);
        grid->addWidget(m_descr[n], n, 8);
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
    grid->addWidget(LabelGroup, MeasurandCount(), 0);
    grid->addWidget(EditGroup, MeasurandCount(), 2);
    grid->addWidget(BtnUpGroup, MeasurandCount(), 3);
    grid->addWidget(BtnDwGroup, MeasurandCount(), 4);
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
}

void TFormMeasurands103::EnableMeasurandControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelGroup, EditGroup, BtnUpGroup,
                                                       BtnDwGroup, RadioGroupMeasurType})
        w->setEnabled(enable);
    for (int n = 0; n < MeasurandCount(); ++n) {
        const PointRow &r = PointRows()[n];
        const auto i = std::size_t(n);
        for (QWidget *w : std::initializer_list<QWidget *>{r.title, r.iecLabel, r.automLabel,
                                                           r.autom, m_descrLabels[i], m_descr[i]})
            w->setEnabled(enable);
    }
    RadioGroupMeasurType->setEnabled(false);
}

void TFormMeasurands103::ShowDescription(int point, long long id)
{
    const auto i = std::size_t(point);
    const Value d = Database().scalar(
        "SELECT Descrizione FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?", {id});
    const QSignalBlocker quiet(m_descr[i]);
    m_descr[i]->setPlainText(d.isNull() ? QString::fromLatin1(m_defaults[i])
                                        : QString::fromStdString(d.toText()));
}

void TFormMeasurands103::ShowSharedTreatment(long long id)
{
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

void TFormMeasurands103::InsertPointRow(int point, long long id)
{
    const QString group = GroupRange->GetText(false);
    ExecSql(QStringLiteral("INSERT INTO MEASUREDNORMALIZEDVALUE (IndiceMNV, Descrizione, WTT, "
                           "TipoPunto, IEC_Measure_Type, GRUPPO, StatoStampaLocale, StatoLogLocale) "
                           "VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
            {id, m_descr[std::size_t(point)]->toPlainText().toStdString(),
             Kind().tipoPuntoOf(plant::Source::Iec103), RadioGroupMeasurType->ItemIndex(),
             groupValue(group),
             CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
             CentrePanel->LocalLog()->isChecked() ? 1 : 0});
}

void TFormMeasurands103::UpdatePointRow(int point, long long id)
{
    const QString group = GroupRange->GetText(false);
    ExecSql(QStringLiteral("UPDATE MEASUREDNORMALIZEDVALUE SET Descrizione = ?, TipoPunto = ?, "
                           "IEC_Measure_Type = ?, GRUPPO = ?, StatoStampaLocale = ?, "
                           "StatoLogLocale = ? WHERE IndiceMNV = ?"),
            {m_descr[std::size_t(point)]->toPlainText().toStdString(),
             Kind().tipoPuntoOf(plant::Source::Iec103), RadioGroupMeasurType->ItemIndex(),
             groupValue(group),
             CentrePanel->LocalPrint()->isChecked() ? 1 : 0,
             CentrePanel->LocalLog()->isChecked() ? 1 : 0, id});
}

void TFormMeasurands103::DeletePointRow(int, long long id)
{
    ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?"), {id});
}

void TFormMeasurands103::DeleteObjectWithPoints(const QString &table)
{
    const long long key = CurrentKeyText().toLongLong();
    QStringList columns;
    for (int i = 1; i <= MeasurandCount(); ++i)
        columns << QStringLiteral("ID_PT_%1").arg(i);
    std::vector<long long> ids;
    {
        platform::db::Statement st = Database().prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(columns.join(u", "), table)
                .toStdString());
        st.bindAll({key});
        if (st.step())
            for (int i = 0; i < MeasurandCount(); ++i)
                ids.push_back(st.column(i).isNull() ? 0 : st.column(i).toInt());
    }
    for (long long id : ids) {
        if (id == 0)
            continue;
        ExecSql(QStringLiteral("DELETE FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?"), {id});
        CentreRows::DeletePoint(Database(), id);
    }
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {key});
}

} // namespace plantforge
