// What a card's diagnostic point frame and service command frame share: the point's index and
// row, and its IEC address, common address and automation index per centre, shown one centre
// at a time as the form's treatment frame selects it.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace platform::db {
class Connection;
}

namespace plantforge {

struct CardFrames;
class TStructAddrEdit;
class Tframe_dig_diag_treat;

class CardPointFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    // 0 when the point is not in use or the centre holds no address.
    long long IecAddressOf(int centre) const;
    void ShowCentre(int centre);
    void StoreCentre(int centre);

    // The point index: stored, or provisional for a new point.
    long long GetPointIndex() const { return m_held.pointIndex.toLongLong(); }
    // The point row's ID; 0 while the point is not stored.
    long long GetCommandId() const { return m_held.pointId; }
    long long PointId() const { return m_held.pointId; }

    // The held state a save changes, kept aside so a rolled-back save can be undone.
    struct Held
    {
        QString pointIndex = QStringLiteral("0");
        long long pointId = 0;
        std::array<QString, kCentres> iec, origIec, comm, origComm;
        QString storedAutom;
    };
    Held snapshot() const { return m_held; }
    void restore(const Held &held) { m_held = held; }

protected:
    CardPointFrame(platform::db::Connection &db, CardFrames &frames, int iecPointKind,
                   QWidget *parent);

    // Whether the frame stands for a point (a used diagnostic, a ticked command).
    virtual bool isActive() const = 0;
    virtual Tframe_dig_diag_treat *treatment() const = 0;
    // The highest stored address of the frame's kind a proposal starts from.
    virtual long long highestStored(int centre) = 0;
    virtual int addressStep() const { return 1; }
    // The database and sibling uniqueness tests of one centre; shows the message on failure.
    virtual bool checkIecAddressUnique(long long address, long long common, int centre) = 0;

    // Reads the plant's protocol version and identification type, a provisional index
    // `offset` above every stored one, and forgets any earlier point.
    void beginLoad(long long cardId, int offset);
    // The stored addresses of the point (0 for a missing centre row) and its automation index.
    void readCentreRows();
    // Empty or zero addresses of every centre get proposals.
    void proposeAddresses();
    // The per-centre and automation-index checks; false after one message.
    bool validateAddresses();
    // Numbers of the held texts as written: both 0 on a centre that is not reported to
    // under identification type 2.
    long long iecNumber(int centre) const;
    long long commNumber(int centre) const;
    long long automNumber() const;
    bool centreEnabled(int centre) const;
    bool centreCounts(int centre) const;
    void forgetStoredAddresses();
    int shownCentre() const;

    platform::db::Connection &m_db;
    CardFrames &m_frames;
    Held m_held;
    long long m_cardId = 0;
    int m_protVers = 0;
    int m_identType = 0;

    QLabel *LabelIOA_A;
    QLineEdit *EditPointIndex;
    QLineEdit *EditStructAddr;
    QLabel *LabelPointIndex;
    QLineEdit *EditCommAddr;
    QLineEdit *EditStructComm;
    QLabel *LabelAutomInd;
    QLineEdit *EditAutomIndex;
    TStructAddrEdit *IecAddrEdit;
    TStructAddrEdit *CommAddrEdit;
};

} // namespace plantforge
