// The embedded editor of one IPv4 address or mask: four octet fields that stay within 0..255
// while the engineer types, read as a canonical dotted text or a 32-bit value.
#pragma once

#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

namespace plantforge {

class TFrameEditIp : public QFrame
{
    Q_OBJECT
public:
    // The frame is named `name`; its parts are `name` + "_Edit1" .. "_Edit4", "_Label1" ..
    // "_Label3", so every part stays unique in a form holding many frames.
    explicit TFrameEditIp(const QString &name, QWidget *parent = nullptr);

    // Empty while any octet is; otherwise the octets in decimal without leading zeros.
    QString GetIpText() const;
    // 0 while any octet is empty; the first octet in the high byte.
    std::uint32_t GetIpValue() const;
    // Empty text empties the octets; any other text is read in the sockets library's notations
    // and shown as four decimal octets, 255.255.255.255 for a text that is no address.
    void SetIpText(const QString &text);
    void SetEditsEnabled(bool on);

    QLineEdit *Edit(int i) const { return m_edits[i]; }

signals:
    // After every change of an octet, by the engineer or by SetIpText.
    void ipChanged(TFrameEditIp *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Edit1Change(QLineEdit *edit);
    void focusOctet(int i);

    QFrame *m_panel = nullptr;
    std::array<QLineEdit *, 4> m_edits{};
};

} // namespace plantforge
