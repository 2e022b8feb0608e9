// Rack drawing and card commands shared by the subrack, main-rack and small-RTU editors.
#include "plantforge/hardware/EquipmentEditor.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/CardFormRegistry.h"
#include "plantforge/framework/ClientAreaFit.h"
#include "plantforge/hardware/CardPictures.h"
#include "plantforge/hardware/RackCards.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/hardware/TFrmSposta.h"
#include "plantforge/hardware/TViewConfSk.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace plantforge {

namespace {

constexpr int kCardWidth = 41;
constexpr int kWideWidth = 59;
constexpr int kRackHeight = 400;
// The slot captions sit in a strip below the card pictures, never on them.
constexpr int kCaptionHeight = 16;

// The size each rack view is designed with; the main rack's stands near the top.
QSize designSize(RackKind kind)
{
    switch (kind) {
    case RackKind::Subrack:
        return {691, 490};
    case RackKind::MainRack:
        return {659, 490};
    case RackKind::SmallRtu:
        return {400, 490};
    }
    return {};
}
constexpr int kMainRackTop = 15;

std::vector<int> columnWidths(RackKind kind)
{
    switch (kind) {
    case RackKind::Subrack:
        return std::vector<int>(14, kCardWidth);
    case RackKind::MainRack:
        return {41, 41, 41, 41, 41, 41, 41, 41, 41, kWideWidth, kWideWidth, kWideWidth};
    case RackKind::SmallRtu:
        return {41, 41, 41, 41, kWideWidth, kWideWidth};
    }
    return {};
}

// The rack: one row of owner-drawn columns.
class RackGrid : public QWidget
{
public:
    RackGrid(EquipmentEditor *editor, std::vector<int> widths)
        : QWidget(editor), m_editor(editor), m_widths(std::move(widths))
    {
        setObjectName(QStringLiteral("DrawGrid"));
        setFocusPolicy(Qt::StrongFocus);
        int total = 0;
        for (int w : m_widths)
            total += w;
        setFixedSize(total, kRackHeight + kCaptionHeight);
    }

    QRect cell(int column) const
    {
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += m_widths[c];
        return QRect(x, 0, m_widths[column], kRackHeight);
    }
    int count() const { return static_cast<int>(m_widths.size()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (int c = 0; c < count(); ++c)
            m_editor->paintCell(p, c, cell(c), hasFocus() && c == m_editor->currentColumn());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const int c = columnAt(event->position().toPoint().x());
        if (c < 0)
            return;
        setFocus();
        m_editor->DrawGridClick(c);
        if (event->button() == Qt::RightButton)
            if (auto *menu = m_editor->findChild<QMenu *>(QStringLiteral("PopupMenu")))
                menu->popup(event->globalPosition().toPoint());
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_editor->DrawGridDblClick();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int c = m_editor->currentColumn();
        if (event->key() == Qt::Key_Left && c > 0)
            m_editor->DrawGridClick(c - 1);
        else if (event->key() == Qt::Key_Right && c + 1 < count())
            m_editor->DrawGridClick(c + 1);
        else
            m_editor->DrawGridKeyUp(event->key());
    }

    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }

private:
    int columnAt(int x) const
    {
        for (int c = 0; c < count(); ++c) {
            if (cell(c).contains(x, 1))
                return c;
        }
        return -1;
    }

    EquipmentEditor *m_editor;
    std::vector<int> m_widths;
};

QAction *menuItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false);
    return a;
}

QLabel *rackSide(QWidget *parent, const char *name, const QPixmap &picture)
{
    auto *side = new QLabel(parent);
    side->setObjectName(QString::fromLatin1(name));
    side->setPixmap(picture);
    side->setFixedSize(picture.size());
    return side;
}

void showDatabaseError(QWidget *parent, const QString &what, const platform::DbError &error)
{
    platform::ui::errorBox(parent, ProgramFileName(),
                           what + QStringLiteral(" Nothing was changed.\n\n") +
                               QString::fromStdString(error.message()));
}

} // namespace

EquipmentEditor::EquipmentEditor(platform::db::Connection &db, int rack, RackKind kind,
                                 const CardFormRegistry *cardForms, QWidget *parent)
    : QDialog(parent), m_db(db), m_rack(rack), m_kind(kind), m_cardForms(cardForms),
      m_cards(std::make_unique<RackCards>(db, rack, kind)),
      m_pictures(std::make_unique<CardPictures>())
{
    setObjectName(kind == RackKind::Subrack    ? QStringLiteral("TFrmEquipSubNorm")
                  : kind == RackKind::MainRack ? QStringLiteral("TFrmEquipSubRid")
                                               : QStringLiteral("TFrmEquipRtuSmall"));
    readHardwareFlags();

    auto *grid = new RackGrid(this, columnWidths(kind));
    m_grid = grid;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu"));
    m_insert = menuItem(m_popup, "Inserisci1", "&Insert Card");
    m_delete = menuItem(m_popup, "Elimina1", "&Delete Card");
    m_popup->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_configure = menuItem(m_popup, "Configura1", "&Configure Card");
    m_configureCpu = menuItem(m_popup, "ConfiguraIlvar", "C&onfigure Orvek Card");
    m_move = menuItem(m_popup, "Sposta1", "&Move");
    m_view = menuItem(m_popup, "View1", "&View");
    connect(m_insert, &QAction::triggered, this, &EquipmentEditor::Inserisci1Click);
    connect(m_delete, &QAction::triggered, this, &EquipmentEditor::Elimina1Click);
    connect(m_configure, &QAction::triggered, this, &EquipmentEditor::Configura1Click);
    connect(m_configureCpu, &QAction::triggered, this, &EquipmentEditor::ConfiguraIlvarClick);
    connect(m_move, &QAction::triggered, this, &EquipmentEditor::Sposta1Click);
    connect(m_view, &QAction::triggered, this, &EquipmentEditor::View1Click);

    auto *rackRow = new QHBoxLayout;
    rackRow->setSpacing(0);
    rackRow->addStretch();
    rackRow->addWidget(rackSide(this, "LatoSx", m_pictures->rackSide()));
    rackRow->addWidget(grid);
    rackRow->addWidget(rackSide(this, "LatoDx", m_pictures->rackSide()));
    rackRow->addStretch();

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rackRow);
    layout->addLayout(buttons);
    setFixedSize(designSize(kind).expandedTo(sizeHint()));
    ClientAreaFit::fitWindow(this);
    if (kind == RackKind::MainRack)
        move(x(), ClientAreaFit::clientArea(this).top() + kMainRackTop);
}

EquipmentEditor::~EquipmentEditor() = default;

QRect EquipmentEditor::cellRect(int column) const
{
    return static_cast<RackGrid *>(m_grid)->cell(column);
}

int EquipmentEditor::columnCount() const
{
    return static_cast<RackGrid *>(m_grid)->count();
}

EquipmentEditor::Column EquipmentEditor::columnRole(int column) const
{
    if (column < CardSlotCount(m_kind))
        return Column::CardSlot;
    if (m_kind == RackKind::SmallRtu) {
        static const Column small[] = {Column::Cpu, Column::Gps, Column::PowerSupply};
        return small[column - 3];
    }
    static const Column main[] = {Column::Cpu, Column::SecondCpu, Column::Gps, Column::PowerSupply,
                                  Column::SecondPowerSupply};
    return main[column - 7];
}

int EquipmentEditor::cpuSlot() const
{
    return m_kind == RackKind::SmallRtu ? 3 : 7;
}

void EquipmentEditor::readHardwareFlags()
{
    auto st = m_db.prepare("SELECT CPU_ridondata, US_Presente, Alimentazione_ridondata "
                           "FROM CONFIGHW_CELLA");
    if (st.step()) {
        m_cpuRedundant = st.column(0).toBool();
        m_gpsPresent = st.column(1).toBool();
        m_powerRedundant = st.column(2).toBool();
    }
}

void EquipmentEditor::paintCell(QPainter &p, int column, const QRect &r, bool focused) const
{
    p.fillRect(r, palette().color(QPalette::Light));
    p.fillRect(r.translated(1, 1), palette().color(QPalette::Shadow));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);
    const QString caption = QStringLiteral("M%1").arg(column + 1);
    const Column role = columnRole(column);
    const int captionX = r.left() + (r.width() > kCardWidth ? 18 : 9);
    auto writeCaption = [&] {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(captionX, r.bottom() + 2, 40, kCaptionHeight - 2),
                   Qt::AlignLeft | Qt::AlignTop, caption);
    };

    if (role == Column::CardSlot) {
        if (focused)
            p.fillRect(r.adjusted(1, 1, 1, 1), Qt::red);
        else
            p.fillRect(r.adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
        // The card guides at top and bottom of an empty slot.
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.left() + r.width() / 2 - 3, r.top() + 4, 6, 14);
        p.drawRect(r.left() + r.width() / 2 - 3, r.bottom() - 42, 6, 14);
        if (const auto card = m_cards->cardAt(column))
            m_pictures->paintCardLabel(p, CardTypeName(card->type, m_kind), r, card->type);
        writeCaption();
        return;
    }

    p.fillRect(r.adjusted(1, 1, -1, -1), QColor(192, 192, 192));
    const bool cpuShown = role == Column::Cpu || (role == Column::SecondCpu && m_cpuRedundant);
    if (cpuShown) {
        if (focused)
            p.fillRect(r.adjusted(1, 1, 1, 1), Qt::red);
        m_pictures->paintCardLabel(p, CardTypeName(CardType::kCpu, m_kind), r, CardType::kCpu);
    } else if (role == Column::Gps && m_gpsPresent) {
        m_pictures->paintCardLabel(p, QString(), r, CardType::kGps);
    } else if (role == Column::PowerSupply ||
               (role == Column::SecondPowerSupply && m_powerRedundant)) {
        m_pictures->paintCardLabel(p, QString(), r, CardType::kPowerSupply);
    }
    writeCaption();
}

void EquipmentEditor::disableCardCommands()
{
    for (QAction *a : {m_insert, m_delete, m_configure, m_configureCpu, m_move, m_view})
        a->setEnabled(false);
}

void EquipmentEditor::DrawGridClick(int column)
{
    m_current = column;
    disableCardCommands();
    const Column role = columnRole(column);
    if (role == Column::Cpu || (role == Column::SecondCpu && m_cpuRedundant)) {
        m_configureCpu->setEnabled(hasCardForm(CardType::kCpu));
    } else if (role == Column::CardSlot) {
        if (const auto card = m_cards->cardAt(column)) {
            m_configure->setEnabled(hasCardForm(card->type));
            m_view->setEnabled(true);
            m_delete->setEnabled(CanDeleteCard(card->type));
            m_move->setEnabled(CanMoveCard(card->type));
        } else {
            m_insert->setEnabled(true);
        }
    }
    m_grid->update();
}

void EquipmentEditor::DrawGridDblClick()
{
    if (m_insert->isEnabled())
        Inserisci1Click();
    else if (m_configure->isEnabled())
        Configura1Click();
    else if (m_configureCpu->isEnabled())
        ConfiguraIlvarClick();
}

void EquipmentEditor::DrawGridKeyUp(int key)
{
    // The small rack has no key commands.
    if (m_kind == RackKind::SmallRtu)
        return;
    if (key == Qt::Key_Delete && m_delete->isEnabled())
        Elimina1Click();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        DrawGridDblClick();
}

void EquipmentEditor::refresh()
{
    m_grid->update();
}

void EquipmentEditor::Inserisci1Click()
{
    const int slot = m_current;
    TFrmGruppiHW dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int type = dialog.SelectedCardType();
    if (const int message = m_cards->checkSlot(slot, type)) {
        ShowErrorMessage(message, this);
        return;
    }
    try {
        m_cards->insertCard(slot, type);
    } catch (const platform::DbError &e) {
        showDatabaseError(this, QStringLiteral("The card could not be inserted."), e);
        return;
    }
    disableCardCommands();
    refresh();
}

void EquipmentEditor::Elimina1Click()
{
    const int slot = m_current;
    if (!AskQuestion(501, this))
        return;
    try {
        m_cards->deleteCard(slot);
    } catch (const platform::DbError &e) {
        showDatabaseError(this, QStringLiteral("The card could not be deleted."), e);
        return;
    }
    disableCardCommands();
    m_insert->setEnabled(true);
    refresh();
}

bool EquipmentEditor::hasCardForm(int type) const
{
    return m_cardForms && IsKnownCardType(type, m_kind) && m_cardForms->find(type);
}

void EquipmentEditor::openCardForm(long long cardId, int type)
{
    if (!hasCardForm(type))
        return;
    const CardFormFactory *factory = m_cardForms->find(type);
    std::unique_ptr<QDialog> form((*factory)(m_db, cardId, type, this));
    if (form)
        form->exec();
    refresh();
}

void EquipmentEditor::Configura1Click()
{
    if (const auto card = m_cards->cardAt(m_current))
        openCardForm(card->id, card->type);
}

void EquipmentEditor::ConfiguraIlvarClick()
{
    if (const auto card = m_cards->cardAt(cpuSlot()))
        openCardForm(card->id, CardType::kCpu);
}

void EquipmentEditor::Sposta1Click()
{
    TFrmSposta dialog(m_db, m_kind, this);
    dialog.setSource(m_rack, m_current);
    dialog.exec();
    // The rows are re-read: the slot may now be empty.
    DrawGridClick(m_current);
}

void EquipmentEditor::View1Click()
{
    if (const auto card = m_cards->cardAt(m_current)) {
        TViewConfSk view(m_db, this);
        view.SetCard(card->id);
        view.exec();
    }
}

} // namespace plantforge
