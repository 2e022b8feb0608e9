// Dialog 133 "Rtu connection": one identify-then-download session with the RTU's CPUs.
#pragma once

#include "dbpush/frame/FrameCodec.h"
#include "dbpush/frame/RtuFrame.h"
#include "dbpush/link/LinkSettings.h"
#include "dbpush/link/PlantIdentity.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QLabel;
class QProgressBar;

namespace dbpush {

class AnimationControl;
class CRASRtu;
class PlantCompiler;
class RtuSocket;
class SessionPrompts;

class CDialogConn : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Download = 1, IdentifyThenDownload = 3 };

    // What the session works with. Everything but the pointers has a default fit for the RTU.
    struct Environment
    {
        LinkSettings *link = nullptr;
        SessionPrompts *prompts = nullptr;
        CRASRtu *dialUp = nullptr;
        QString packagePath;                          // the archive to send
        // Appends one line to the compile log, which may hold it back until flushLog.
        std::function<void(const QString &)> logLine;
        // Writes the lines appended so far through to the log file.
        std::function<void()> flushLog;
        PlantIdentity plant;
        quint16 port = 6670;
        int watchdogMs = 80000;
        int connectTimeoutMs = 10000;
    };

    CDialogConn(QWidget *parent, Mode mode, Environment env);
    // Sends the session's status and progress lines to the plant's compile log.
    static void logTo(Environment &env, PlantCompiler &db);
    ~CDialogConn() override;

    // The Close button, WM_CLOSE and Escape: no close message is sent to the RTU.
    void reject() override;

signals:
    // One CPU received the whole package and acknowledged the close.
    void downloadCompleted(const QString &address);
    // A session ended as failed (any cause).
    void sessionFailed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class State { Closed, Connecting, Connected, Transferring };
    enum class Awaited {
        Idle,
        OpenIdentifyAck,
        Identification,
        IdentifyCloseAck,
        IdentificationDone,
        BlockAck,
        EndOfDataAck,
        DownloadCloseAck
    };
    enum class Step { Open, Close, DataBlock, EndOfData, Next, Authentication };

    void OnInitDialog();
    bool StartSession();
    bool OpenTransfer();
    void Authenticate();
    bool ConnectAndOpen();
    bool ConnectWithRetry();
    bool Connect();
    void SendOpening();
    void SendClose();
    bool SendNext();
    bool SendNextBlock();
    bool SendProtocolMessage(Step step, std::span<const std::uint8_t> data = {});
    bool OpenSendFile(const QString &path);
    void CloseTransferFile();
    bool CloseConnection();
    void EndSession();
    void ShowStatus(int line, int id, const QString &a1 = {}, const QString &a2 = {});
    void ShowProgressLine();
    void FlushLog();
    // True, and restarted, when the progress shown by that clock may move again.
    static bool due(QElapsedTimer &clock);
    bool IsOutOfSequence(const RtuFrame &frame) const;
    void RearmWatchdog();
    void StopWatchdog();
    void OnWatchdogExpired();

    void OnReceiveMessage(const RtuFrame &frame);
    void OnPeerClosed();
    void OnFramingError();
    void OnTimer();
    void IdentificationEnd();
    void DownloadEnd();
    void OutOfSequence();
    void HangUpLink();
    void closeLater();
    void setAnimation(bool running);
    void forgetCredentials();
    int masterCode() const;

    Mode m_mode;
    Environment m_env;
    LinkSettings &m_link;
    State m_state = State::Closed;
    Awaited m_awaited = Awaited::Idle;
    QFile m_file;
    std::array<std::uint8_t, FrameCodec::kMaxData> m_block{};
    QPointer<RtuSocket> m_socket;
    std::uint16_t m_sequence = 0;
    int m_connectAttempts = 1;
    QTimer m_watchdog;
    // The last message sent or byte received: the watchdog counts from there.
    QElapsedTimer m_lastActivity;
    QElapsedTimer m_progressClock;
    QElapsedTimer m_barClock;
    qint64 m_packageLength = 0;
    // The progress line: the text before and after the bytes sent, and the line last built.
    QString m_sentHead;
    QString m_sentTail;
    QString m_progressLine;
    qint64 m_bytesSent = 0;
    // Set when the RTU acknowledged the end of data: only then did it get the whole package.
    bool m_dataComplete = false;
    int m_percentage = 0;
    int m_lastPercentage = 0;
    QString m_user;
    QString m_password;
    bool m_started = false;
    bool m_dialled = false;

    QLabel *m_upper;
    QLabel *m_lower;
    QProgressBar *m_progress;
    AnimationControl *m_animation;
};

} // namespace dbpush
