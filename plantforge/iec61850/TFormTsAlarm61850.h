// "Ts Alarm - Comando Prova+43SD": by automation index, each IED's alarm, 43SD and PRE single
// points, the plant's test-load command, its test-executed single point and the Tpp timeout.
// Reads everything when created, writes only at Ok.
#pragma once

#include <QDialog>
#include <QHash>

#include "platform/db/Value.h"

#include <array>
#include <set>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge {
class TFrameEditIp;
class TGestRange;
}

namespace plantforge::iec61850 {

class TFormTsAlarm61850 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 10, kPages = 7, kSlots = 64;

    explicit TFormTsAlarm61850(platform::db::Connection &db, QWidget *owner = nullptr);
    ~TFormTsAlarm61850() override;

    struct Row
    {
        QLabel *label;
        TFrameEditIp *ip;
        QLineEdit *alarm, *alarmDescr, *sd43, *sd43Descr, *pre, *preDescr;
    };
    const Row &row(int r) const { return m_rows[std::size_t(r)]; }
    int page() const { return m_page; }

    QPushButton *BtnDown, *BtnUp, *ButtonOk, *ButtonCanc, *BtnUpTmo, *BtnDwTmo;
    QLabel *LabelPage;
    QLineEdit *EditAutCmd, *EditDescrCmd, *EditAutTsPrEs, *EditDescrTsPrEs, *EditTmo;

public slots:
    void BtnDownClick();
    void BtnUpClick();
    void ButtonOkClick();
    void ButtonCancClick();

private:
    struct Slot
    {
        long long id = 0;
        QString ip;
        // The texts of the three edits, kept while pages change; read as numbers at Ok.
        QString alarm = QStringLiteral("0"), sd43 = QStringLiteral("0"), pre = QStringLiteral("0");
        std::set<long long> points; // the IED's imported single points
        bool used() const { return !ip.isEmpty(); }
    };
    using Candidates = std::set<long long>;

    void readCandidates(const char *sql, Candidates &into, const std::vector<platform::db::Value> &params = {});
    void showPage();
    void storePage(int page);
    void describe(QLineEdit *edit, QLineEdit *descr, const Candidates *candidates);
    const Candidates *slotPoints(int row) const;
    bool validate();
    bool refuse(int message, int slot = 0, QLineEdit *Row::*edit = nullptr, QLineEdit *focus = nullptr);
    // The conversion error of a text that is no number, with the same focus as refuse().
    bool refuseText(const QString &text, int slot, QLineEdit *Row::*edit,
                    QLineEdit *focus = nullptr);
    void focusOn(int slot, QLineEdit *Row::*edit, QLineEdit *focus);
    void save();

    platform::db::Connection &m_db;
    std::array<Row, kRows> m_rows{};
    TGestRange *m_tmo = nullptr;
    Candidates m_autSp, m_loadCmds;
    QHash<QString, QString> m_descr;
    std::vector<Slot> m_slots;
    int m_page = 0, m_shown = 0;
    long long m_loadedCmd = 0;
};

} // namespace plantforge::iec61850
