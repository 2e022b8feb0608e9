// IPv4 address frame.
#include "plantforge/plantparams/IpAddressFrame.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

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
        edit->setValidator(new QIntValidator(0, 255, edit));
        // The validator lets 256..999 through as an unfinished entry; an octet never
        // holds more than 255.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &t) {
            bool ok = false;
            const int v = t.toInt(&ok);
            if (ok && v > 255)
                edit->setText(QStringLiteral("255"));
            else if (ok && v < 0)
                edit->setText(QStringLiteral("0"));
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
