// Racks overview: one button per rack; a subrack's picture tells whether it holds any card.
#include "plantforge/hardware/TFrmEquipPrimo.h"

#include "plantforge/hardware/CardPictures.h"
#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "platform/db/Connection.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

QToolButton *rackButton(QWidget *parent, const QString &name, const QString &caption,
                        const QPixmap &picture)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(QIcon(picture));
    b->setIconSize(picture.size());
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    b->setMinimumSize(110, 70);
    return b;
}

} // namespace

TFrmEquipPrimo::TFrmEquipPrimo(platform::db::Connection &db, const CardFormRegistry *cardForms,
                               QWidget *parent)
    : QWidget(parent), m_db(db), m_cardForms(cardForms),
      m_pictures(std::make_unique<CardPictures>())
{
    setObjectName(QStringLiteral("TFrmEquipPrimo"));
    setWindowTitle(QStringLiteral("Racks Configuration"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *main = rackButton(this, QStringLiteral("BitBtnTelBase"), QStringLiteral("Main Rack"),
                            m_pictures->mainRack());
    connect(main, &QToolButton::clicked, this, &TFrmEquipPrimo::BitBtnTelBaseClick);
    auto *grid = new QGridLayout;
    grid->addWidget(main, 0, 0, 1, 5);
    for (int n = 1; n <= 15; ++n) {
        auto *b = rackButton(this, QStringLiteral("BitBtnSub%1").arg(n),
                             QStringLiteral("Sub Rack %1").arg(n), m_pictures->emptySubrack());
        connect(b, &QToolButton::clicked, this, [this, n] { BitBtnSubClick(n); });
        grid->addWidget(b, 1 + (n - 1) / 5, (n - 1) % 5);
        m_subButtons[n - 1] = b;
    }
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    RefreshRackButtons();
}

TFrmEquipPrimo::~TFrmEquipPrimo() = default;

void TFrmEquipPrimo::RefreshRackButtons()
{
    auto st = m_db.prepare("SELECT COUNT(*) FROM EQUIPAGGIAMENTO WHERE INDICESUBTELAIO = ?");
    for (int n = 1; n <= 15; ++n) {
        st.reset();
        st.bind(1, n);
        st.step();
        const bool equipped = st.column(0).toInt() > 0;
        m_subButtons[n - 1]->setIcon(
            QIcon(equipped ? m_pictures->equippedSubrack() : m_pictures->emptySubrack()));
        m_subButtons[n - 1]->setProperty("equipped", equipped);
    }
}

void TFrmEquipPrimo::BitBtnTelBaseClick()
{
    m_selectedRack = 0;
    {
        TFrmEquipSubRid editor(m_db, m_cardForms, this);
        editor.exec();
    }
    // A card moved out of the main rack may have equipped a subrack.
    RefreshRackButtons();
}

void TFrmEquipPrimo::BitBtnSubClick(int rack)
{
    m_selectedRack = rack;
    {
        TFrmEquipSubNorm editor(m_db, rack, m_cardForms, this);
        editor.exec();
    }
    RefreshRackButtons();
}

void TFrmEquipPrimo::showEvent(QShowEvent *event)
{
    RefreshRackButtons();
    QWidget::showEvent(event);
}

bool TFrmEquipPrimo::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        RefreshRackButtons();
    return QWidget::event(event);
}

} // namespace plantforge
