// Power consumption form: a read-only report.
#include "plantforge/hardware/TFrmConsumo.h"

#include "plantforge/hardware/PowerReport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

TFrmConsumo::TFrmConsumo(platform::db::Connection &db, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrmConsumo"));
    setWindowTitle(QStringLiteral("Power Consumption"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::StyledPanel);
    auto *memo = new QPlainTextEdit(bevel);
    memo->setObjectName(QStringLiteral("MemoPw"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    memo->setFont(font);
    memo->setPlainText(PowerReportText(db));
    auto *bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->addWidget(memo);

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    resize(1100, 460);
}

} // namespace plantforge
