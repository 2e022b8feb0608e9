// The file-transfer parameters of one control centre (one FileTransfer_Parms row): the IEC
// intervals and common addresses of the transparent file, the sequence-of-events (RCE) file and
// the RCE file from serial cards, with the RCE file's limits.
#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TGestRange;

class TFrameFileTransfer : public QWidget
{
    Q_OBJECT
public:
    TFrameFileTransfer(platform::db::Connection &db, const char *name, int centre, QWidget *parent);

    // Reads the centre's row; a centre without one shows the defaults of an unused centre.
    void Load();
    // Updates the centre's row, or inserts it (RowExists then holds after the commit).
    void Save();
    void AfterCommit() { RowExists = true; }
    // The interval checks of the centre; the first failure shows `page` and its message.
    bool Validate(QTabWidget *pages, QWidget *page);
    // Shows the message of an overlap of [a, b] with [c, d] (0-0 is an unused interval).
    static bool CheckOverlap(int a, int b, int c, int d);

    int Centre() const { return m_centre; }
    struct Interval
    {
        int start, end;
    };
    Interval Transparent() const;
    Interval Rce() const;
    Interval RceElkan() const;
    QString TransparentCommonAddress() const;
    QString RceCommonAddress() const;
    QLineEdit *EditStartTrasparent, *EditEndTrasparent, *EditCATrasparent;
    QLineEdit *EditStartRCE, *EditEndRCE, *EditMaxEvents, *EditCA_RCE;
    QLineEdit *EditStartRCEElkan, *EditEndRCEElkan, *EditCA_RCE_Elkan;
    QLineEdit *EditTmoMaxReg, *EditTmoPostTrigger;
    QCheckBox *CBRarTrasparent, *CBRarRCE, *CBRarRCEElkan;

private:
    bool CheckInterval(QLineEdit *start, QLineEdit *end, QLineEdit *common, QTabWidget *pages,
                       QWidget *page);

    platform::db::Connection &m_db;
    int m_centre;
    bool RowExists = false;
    QLabel *LabelCenter;
    TGestRange *m_tmoMaxReg, *m_tmoPostTrigger;
};

} // namespace plantforge
