// Move card dialog: the destination must be free and obey the slot rules of the card's type.
#include "plantforge/hardware/TFrmSposta.h"

#include "plantforge/core/Messages.h"
#include "plantforge/hardware/RackCards.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plantforge {

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit *positionEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setMaxLength(2);
    e->setValidator(new QIntValidator(0, 99, e));
    e->setFixedWidth(32);
    return e;
}

} // namespace

TFrmSposta::TFrmSposta(platform::db::Connection &db, RackKind kind, QWidget *parent)
    : QDialog(parent), m_db(db), m_kind(kind)
{
    setObjectName(QStringLiteral("TFrmSposta"));
    setWindowTitle(QStringLiteral("Move Card"));

    m_editPos = positionEdit(this, "EditPos");
    m_editPosPart = positionEdit(this, "EditPosPart");
    m_editPosPart->setEnabled(false);
    m_upDown = new QSpinBox(this);
    m_upDown->setObjectName(QStringLiteral("UpDownPos"));
    m_upDown->setFixedWidth(18);
    connect(m_upDown, &QSpinBox::valueChanged, this,
            [this](int v) { m_editPos->setText(QString::number(v)); });
    m_sourceText = label(this, "Label2", QString());

    m_racks = new QComboBox(this);
    m_racks->setObjectName(QStringLiteral("ComboBoxTelai"));
    m_racks->addItem(QStringLiteral("Main Rack"));
    // A small RTU has no subracks to move a card to.
    if (kind != RackKind::SmallRtu) {
        for (int n = 1; n <= 15; ++n)
            m_racks->addItem(n >= 10 && n <= 11 ? QStringLiteral("SubRack %1 ").arg(n)
                                                : QStringLiteral("SubRack %1").arg(n));
    }
    connect(m_racks, &QComboBox::activated, this, &TFrmSposta::ComboBoxTelaiChange);

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(ok, &QPushButton::clicked, this, &TFrmSposta::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(m_sourceText, 0, 0, 1, 4);
    grid->addWidget(label(this, "Label1", QStringLiteral("Source Position   ")), 1, 0);
    grid->addWidget(label(this, "Label4", QStringLiteral("M")), 1, 1);
    grid->addWidget(m_editPosPart, 1, 2);
    grid->addWidget(label(this, "Label3", QStringLiteral("Destination SubRack :")), 2, 0);
    grid->addWidget(m_racks, 2, 1, 1, 3);
    grid->addWidget(label(this, "Label8", QStringLiteral("Destination Position")), 3, 0);
    grid->addWidget(label(this, "Label5", QStringLiteral("M")), 3, 1);
    grid->addWidget(m_editPos, 3, 2);
    grid->addWidget(m_upDown, 3, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void TFrmSposta::setRange(int rack)
{
    const int last = m_kind == RackKind::SmallRtu ? CardSlotCount(RackKind::SmallRtu)
                     : rack == 0                  ? CardSlotCount(RackKind::MainRack)
                                                  : CardSlotCount(RackKind::Subrack);
    m_upDown->setRange(1, last);
}

void TFrmSposta::setSource(int rack, int slot)
{
    m_sourceRack = rack;
    m_sourceSlot = slot;
    m_sourceText->setText(rack == 0
                              ? QStringLiteral("Source SubRack : Main Rack.")
                              : QStringLiteral("Source SubRack : SubRack num. %1.").arg(rack));
    m_racks->setCurrentIndex(rack);
    setRange(rack);
    m_upDown->setValue(slot + 1);
    m_editPosPart->setText(QString::number(slot + 1));
    m_editPos->setText(QString::number(slot + 1));

    m_sourceCardId = 0;
    auto st = m_db.prepare("SELECT ID_SCHEDA FROM EQUIPAGGIAMENTO WHERE INDICESUBTELAIO = ? AND "
                           "POSTOCARTA = ?");
    st.bind(1, rack);
    st.bind(2, slot);
    if (st.step())
        m_sourceCardId = st.column(0).toInt();
}

void TFrmSposta::ComboBoxTelaiChange(int index)
{
    setRange(index);
    m_upDown->setValue(1);
    m_editPos->setText(QStringLiteral("1"));
}

void TFrmSposta::BtnOkClick()
{
    if (m_editPos->text().isEmpty()) {
        m_editPos->setFocus();
        ShowErrorMessage(44, this);
        return;
    }
    const int slot = m_editPos->text().toInt() - 1;
    const int rack = m_racks->currentIndex();
    if (const int message = RackCards::checkMove(m_db, m_kind, m_sourceCardId, rack, slot)) {
        ShowErrorMessage(message, this);
        return;
    }
    try {
        RackCards::moveCard(m_db, m_sourceCardId, rack, slot);
    } catch (const platform::DbError &e) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("The card could not be moved. Nothing was "
                                              "changed.\n\n") +
                                   QString::fromStdString(e.message()));
        return;
    }
    accept();
}

} // namespace plantforge
