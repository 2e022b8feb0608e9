// The Yes/No question dialog: question image, text, "&Yes" and "&No".
#include "plantforge/core/TFormQuestion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace plantforge {

TFormQuestion::TFormQuestion(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_imageQuest(new QLabel(this)), m_labelQuest(new QLabel(QStringLiteral("Question ?"), this)),
      m_buttonOk(new QPushButton(QStringLiteral("&Yes"), this)),
      m_button1(new QPushButton(QStringLiteral("&No"), this))
{
    setObjectName(QStringLiteral("FormQuestion"));
    m_imageQuest->setObjectName(QStringLiteral("ImageQuest"));
    m_labelQuest->setObjectName(QStringLiteral("LabelQuest"));
    m_buttonOk->setObjectName(QStringLiteral("ButtonOk"));
    m_button1->setObjectName(QStringLiteral("Button1"));

    m_imageQuest->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_labelQuest->setWordWrap(true);
    m_buttonOk->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(m_imageQuest, 0, Qt::AlignTop);
    top->addWidget(m_labelQuest, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_buttonOk);
    buttons->addWidget(m_button1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Yes and No are the only results; closing the window any other way is No too.
    connect(m_buttonOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_button1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFormQuestion::setQuestion(const QString &text)
{
    m_labelQuest->setText(text);
}

} // namespace plantforge
