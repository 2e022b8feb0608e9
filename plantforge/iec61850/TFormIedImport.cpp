#include "plantforge/iec61850/TFormIedImport.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plantforge::iec61850 {

TFormIedImport *FormIedImport = nullptr;

namespace {

constexpr int kSelectIed = 1200;
constexpr int kIpMissing = 1201;
constexpr int kStateRole = Qt::UserRole;

QLineEdit *selectorEdit(QWidget *parent, const char *name, int digits)
{
    auto *edit = makeNamed<QLineEdit>(parent, QLatin1String(name));
    edit->setMaxLength(digits);
    edit->setText(QString(digits - 1, u'0') + u'1');
    // Hexadecimal digits in upper case only: a lower-case letter is refused as it is typed.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-F]*")), edit));
    return edit;
}

// Signed 32-bit, as the selector columns hold it: eight digits from 80000000 up are negative.
// An empty edit reads as 1, the selector of a file that names none.
std::int32_t hexValue(const QLineEdit *edit)
{
    bool ok = false;
    const unsigned value = edit->text().toUInt(&ok, 16);
    return ok ? std::int32_t(value) : 1;
}

} // namespace

TFormIedImport::TFormIedImport(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormIedImport"));
    setWindowTitle(QStringLiteral("IED to import"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QHBoxLayout(this);
    ListViewIED = makeNamed<QTreeWidget>(this, QStringLiteral("ListViewIED"));
    ListViewIED->setRootIsDecorated(false);
    ListViewIED->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewIED->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewIED->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewIED->setSortingEnabled(false);
    ListViewIED->setHeaderLabels({QStringLiteral("IED Name"), QStringLiteral("IP Address")});
    ListViewIED->setColumnWidth(0, 120);
    ListViewIED->setColumnWidth(1, 150);
    layout->addWidget(ListViewIED, 1);

    auto *right = new QVBoxLayout;
    auto *grid = new QGridLayout;
    EditIEDName = makeNamed<QLineEdit>(this, QStringLiteral("EditIEDName"));
    EditIEDName->setReadOnly(true);
    FrameEditIEDIpAddr = new TFrameEditIp(QStringLiteral("FrameEditIEDIpAddr"), this);
    EditPSEL = selectorEdit(this, "EditPSEL", 8);
    EditSSEL = selectorEdit(this, "EditSSEL", 4);
    EditTSEL = selectorEdit(this, "EditTSEL", 4);
    const std::pair<const char *, QWidget *> rows[] = {{"IED Name:", EditIEDName},
                                                       {"IP Address", FrameEditIEDIpAddr},
                                                       {"PSel", EditPSEL},
                                                       {"SSel", EditSSEL},
                                                       {"TSel", EditTSEL}};
    int r = 0;
    for (auto [caption, control] : rows) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), r, 0);
        grid->addWidget(control, r++, 1);
    }
    right->addLayout(grid);
    ButtonImport = makeNamed<QPushButton>(this, QStringLiteral("ButtonImport"), QStringLiteral("Import"));
    right->addWidget(ButtonImport);
    right->addStretch();
    auto *buttons = new QHBoxLayout;
    ButtonOk = makeNamed<QPushButton>(this, QStringLiteral("ButtonOk"), QStringLiteral("&Ok"));
    ButtonCanc = makeNamed<QPushButton>(this, QStringLiteral("ButtonCanc"), QStringLiteral("&Cancel"));
    for (QPushButton *b : {ButtonImport, ButtonOk, ButtonCanc})
        b->setAutoDefault(false);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCanc);
    right->addLayout(buttons);
    layout->addLayout(right);

    // Follows the selection, not the current row: the list makes its first row current when it
    // takes the focus, and that row is no IED the engineer picked. A row that loses the
    // selection is shown as well, before the one that gains it.
    connect(ListViewIED->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                for (const QItemSelection *rows : {&deselected, &selected}) {
                    int last = -1;
                    for (const QModelIndex &index : rows->indexes())
                        if (index.row() != last && !index.parent().isValid())
                            ListViewIEDSelectItem(ListViewIED->topLevelItem(last = index.row()));
                }
            });
    connect(ButtonImport, &QPushButton::clicked, this, &TFormIedImport::ButtonImportClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormIedImport::ButtonOkClick);
    connect(ButtonCanc, &QPushButton::clicked, this, &TFormIedImport::ButtonCancClick);
    FormIedImport = this;
}

TFormIedImport::~TFormIedImport()
{
    if (FormIedImport == this)
        FormIedImport = nullptr;
}

QString TFormIedImport::FormatSelector(std::int32_t value, int width)
{
    const QString digits = QString::number(std::uint32_t(value), 16).toUpper();
    if (width != 8 && width != 4)
        return digits;
    return digits.rightJustified(width, u'0');
}

void TFormIedImport::setState(QTreeWidgetItem *item, int state)
{
    item->setData(0, kStateRole, state);
    // A chosen IED is drawn bold.
    for (int c = 0; c < 2; ++c) {
        QFont font = item->font(c);
        font.setBold(state == 1);
        item->setFont(c, font);
    }
}

void TFormIedImport::Setup(AddressMap &addresses, const IedMap &currentIeds, bool cidMode)
{
    Closing = false;
    CidMode = cidMode;
    ListViewIED->clear();
    for (auto &[name, address] : addresses) {
        auto *item = new QTreeWidgetItem(ListViewIED, {QString::fromStdString(name)});
        int state = 0;
        if (auto it = currentIeds.find(name); it != currentIeds.end()) {
            address.IpAddress = it->second.RemIpAddr;
            address.PSel = it->second.Psel;
            address.SSel = it->second.Ssel;
            address.TSel = it->second.Tsel;
            Selection[name] = address;
            state = 1;
        }
        item->setText(1, QString::fromStdString(address.IpAddress));
        setState(item, cidMode ? 0 : state);
    }
    if (CidMode)
        Selection.clear();
}

void TFormIedImport::ListViewIEDSelectItem(QTreeWidgetItem *item)
{
    if (Closing || !item)
        return;
    const std::string name = item->text(0).toStdString();
    EditIEDName->setText(item->text(0));
    FrameEditIEDIpAddr->SetIpText(item->text(1));
    const auto it = Selection.find(name);
    EditPSEL->setText(it == Selection.end() ? QStringLiteral("00000001") : FormatSelector(it->second.PSel, 8));
    EditSSEL->setText(it == Selection.end() ? QStringLiteral("0001") : FormatSelector(it->second.SSel, 4));
    EditTSEL->setText(it == Selection.end() ? QStringLiteral("0001") : FormatSelector(it->second.TSel, 4));
}

scl::TIedAddInfo TFormIedImport::shownAddress() const
{
    scl::TIedAddInfo a;
    a.IpAddress = FrameEditIEDIpAddr->GetIpText().toStdString();
    a.PSel = hexValue(EditPSEL);
    a.SSel = hexValue(EditSSEL);
    a.TSel = hexValue(EditTSEL);
    return a;
}

void TFormIedImport::ButtonImportClick()
{
    QTreeWidgetItem *item = ListViewIED->currentItem();
    if (!item || !item->isSelected()) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(kSelectIed));
        return;
    }
    if (FrameEditIEDIpAddr->GetIpText().isEmpty()) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(kIpMissing));
        return;
    }
    if (CidMode) {
        Selection.clear();
        for (int i = 0; i < ListViewIED->topLevelItemCount(); ++i)
            setState(ListViewIED->topLevelItem(i), 0);
    }
    const scl::TIedAddInfo a = shownAddress();
    Selection[EditIEDName->text().toStdString()] = a;
    setState(item, 1);
    item->setText(1, QString::fromStdString(a.IpAddress));
}

void TFormIedImport::ButtonOkClick()
{
    if (!EditIEDName->text().isEmpty())
        Selection[EditIEDName->text().toStdString()] = shownAddress();
    Closing = true;
    accept();
}

void TFormIedImport::ButtonCancClick()
{
    Closing = true;
    reject();
}

} // namespace plantforge::iec61850
