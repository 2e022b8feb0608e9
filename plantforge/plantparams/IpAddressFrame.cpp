// IPv4 address frame.
#include "plantforge/plantparams/IpAddressFrame.h"

#include "plantforge/core/WholeNumber.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace plantforge {

IpAddressFrame::IpAddressFrame(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name + QStringLiteral("_") + QString::number(i + 1));
        edit->setMaxLength(3);
        // Digits only, typed or pasted: a number validator would let a sign or the locale's
        // group separator through, and the octet's text is saved as it stands.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
        // An octet never holds more than 255.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &t) {
            if (const std::optional<long long> v = WholeNumber::parse(t); v && *v > 255)
                edit->setText(QStringLiteral("255"));
        });
        m_octets[i] = edit;
        if (i > 0)
            row->addWidget(new QLabel(QStringLiteral("."), this));
        row->addWidget(edit);
    }
}

QString IpAddressFrame::text() const
{
    QStringList parts;
    for (QLineEdit *edit : m_octets) {
        if (edit->text().isEmpty())
            return QString();
        parts << edit->text();
    }
    return parts.join(u'.');
}

void IpAddressFrame::setText(const QString &text)
{
    const QStringList parts = text.split(u'.');
    const bool whole = parts.size() == 4;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = whole ? parts[i].toInt(&ok) : -1;
        m_octets[i]->setText(ok && v >= 0 && v <= 255 ? QString::number(v) : QString());
    }
}

} // namespace plantforge
