// A four-octet IPv4 address edit: its text is the dotted address, empty while any octet is.
#pragma once

#include <QWidget>

#include <array>

class QLineEdit;

namespace plantforge {

class IpAddressFrame : public QWidget
{
    Q_OBJECT
public:
    // The octet edits are named `name` + "_1" .. "_4".
    IpAddressFrame(const QString &name, QWidget *parent = nullptr);

    QString text() const;
    // A dotted address; an empty or malformed text clears the four octets.
    void setText(const QString &text);
    QLineEdit *octet(int i) const { return m_octets[i]; }

private:
    std::array<QLineEdit *, 4> m_octets{};
};

} // namespace plantforge
