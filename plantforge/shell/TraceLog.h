// The trace log CfgVOLQ.log: start-up, switches and child processes, and fatal errors.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace plantforge {

class TraceLog
{
public:
    enum Kind { Suc = 1, Inf = 2, War = 3, Err = 4 };

    // Longest header and message an on-disk record carries.
    static constexpr int kHeaderLength = 39;
    static constexpr int kMessageLength = 127;
    // The log path is kept in a fixed field; a longer path is refused at start-up.
    static constexpr int kMaxPathLength = 79;
    // Thread slot of a thread that never registered (plantforge registers none).
    static constexpr int kNoThreadSlot = 9999;

    struct Hooks
    {
        std::function<QDateTime()> clock; // local time of a record
        std::function<void()> beep;       // the WAR beep
        std::function<void()> terminate;  // ends the program after a SUC or ERR record
    };

    TraceLog(QString path, int threshold, Hooks hooks = {});

    const QString &path() const { return m_path; }
    int threshold() const { return m_threshold; }
    void setThreshold(int threshold) { m_threshold = threshold; }

    // Writes (or shows and writes) one record by kind and threshold. SUC, ERR and unknown
    // kinds end the program through the terminate hook.
    void trace(int kind, const QString &group, const QString &message);

    // Appends the record whatever its kind and the threshold, with no box and no end: for
    // failures the program reports itself and survives.
    void append(int kind, const QString &group, const QString &message);

    static QString tagOf(int kind);
    static QByteArray header(int kind, const QString &group, int threadSlot = kNoThreadSlot);
    // One record exactly as appended to the file (8-bit, CR LF line ends).
    static QByteArray record(const QDateTime &time, const QByteArray &header,
                             const QByteArray &message);
    static QByteArray messageBytes(const QString &message);

    // The log the shell's TraceMessage writes to; none until start-up sets it.
    static TraceLog *global();
    static void setGlobal(TraceLog *log);

private:
    void writeRecord(const QByteArray &header, const QByteArray &message);

    QString m_path;
    int m_threshold;
    Hooks m_hooks;
    bool m_writeFailureShown = false;
};

// printf-style trace record through the global log; nothing when there is none.
void TraceMessage(int kind, const char *group, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace plantforge
