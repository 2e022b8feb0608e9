// "Incongruence on card": the configured and the equipped card of a mismatching slot.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;

namespace linkwatch {

class CIncongruenceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CIncongruenceDlg(QWidget *owner);
    void SetCardTypes(std::uint8_t configured, std::uint8_t equipped);
    QString ConfiguredText() const { return m_configured; }
    QString EquippedText() const { return m_equipped; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_configured;
    QString m_equipped;
    QLabel *m_configuredLabel;
    QLabel *m_equippedLabel;
};

} // namespace linkwatch
