// "View Configuration": which positions of one card are taken by which points.
#pragma once

#include "plantforge/hardware/TSignalRec.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QTimer;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

// The tables a point's hint reads: the point table and its key, the detail table of the card's
// point and the one tried when that gives no row (empty: none).
struct PointHintTables
{
    std::string table, indexColumn, detail, fallback;
};

// By the point's type code (TS_SP_NA ...) and the card's template name; none for a kind
// without a hint.
std::optional<PointHintTables> PointHintTablesOf(const QString &code, const QString &card);
// The catalogue's kind codes the hints know.
std::vector<int> PointHintKinds();

class TViewConfSk : public QDialog
{
    Q_OBJECT

public:
    explicit TViewConfSk(platform::db::Connection &db, QWidget *parent = nullptr);

    void SetCard(long long cardId);
    const std::vector<TSignalRec> &Signals() const { return m_signals; }
    const QString &CardTypeName() const { return m_cardTypeName; }
    bool showsTwoSections() const;

    // One drawn part of an entry: `rows` positions from `firstPosition` in the column at `x`,
    // the first row at `y`.
    struct DrawnPart
    {
        int x;
        int y;
        int firstPosition;
        int rows;
        int entry; // index into Signals()
    };
    std::vector<DrawnPart> partsOf(int section) const;

    void paintSection(QPainter &painter, int section) const;
    void PaintBoxMouseMove(int section, int x, int y);
    void TimerShowTimer();
    // The hint image of a point, as it is shown (also for tests).
    QImage DrawPointHint(int index, const QString &typeCode);
    // The text lines of the hint drawn last, top to bottom.
    const QStringList &hintLines() const { return m_hintLines; }
    bool hintShown() const;

private:
    void LoadPoints(long long cardId);
    void DrawEntry(QPainter &painter, int x, int y, int first, int rows,
                   const TSignalRec &entry) const;
    bool ShowPointHint(int x, int y, const TSignalRec &entry);
    void DrawCommonHint(QPainter &painter, int index, const QString &pointSql,
                        const QString &typeCode);

    platform::db::Connection &m_db;
    long long m_cardId = 0;
    std::vector<TSignalRec> m_signals;
    int m_mouseX = -1;
    int m_mouseY = -1;
    int16_t m_mouseSection = -1;
    QString m_cardTypeName;
    int m_hintY = 0;
    int m_hintWidth = 0;
    int m_hintHeight = 0;
    QStringList m_hintLines;

    QWidget *m_panel1 = nullptr;
    QWidget *m_panel2 = nullptr;
    QWidget *m_paintBox = nullptr;
    QWidget *m_paintBox2 = nullptr;
    QTimer *m_timer = nullptr;
    QLabel *m_hintWindow = nullptr;
};

} // namespace plantforge
