// Couples a plain-number edit with a masked edit that shows the same address in the
// structured format of a point kind.
#pragma once

#include <QObject>

class QLineEdit;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TStructAddrEdit : public QObject
{
    Q_OBJECT
public:
    // `owner` is the form or frame that holds both edits.
    TStructAddrEdit(platform::db::Connection &db, QObject *owner, QLineEdit *numberEdit,
                    QLineEdit *maskEdit);

    // Reads the kind's format anew, re-masks and re-draws the current value.
    void SetPointKind(int kind);
    // Shows the number edit's value in the mask edit; a non-number changes nothing.
    void Refresh();

    int pointKind() const { return m_pointKind; }
    int formatCode() const { return m_formatCode; }

private:
    void MaskChanged();
    bool maskHoldsText() const;
    void setMaskText(const QString &text);

    platform::db::Connection &m_db;
    QLineEdit *m_maskEdit;
    QLineEdit *m_numberEdit;
    short m_pointKind = 0;
    short m_formatCode = 0;
    bool m_settingMask = false;
};

} // namespace plantforge
