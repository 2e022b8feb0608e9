// The connection session: identification of the CPUs, then the download of the package to each,
// master first, every exchange guarded by the watchdog.
#include "dbpush/link/CDialogConn.h"

#include "dbpush/frame/FrameCodec.h"
#include "dbpush/link/AnimationControl.h"
#include "dbpush/link/CRASRtu.h"
#include "dbpush/link/PlantCompiler.h"
#include "dbpush/link/RtuProtocol.h"
#include "dbpush/link/RtuSocket.h"
#include "dbpush/link/SessionPrompts.h"
#include "dbpush/link/ShellStrings.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>

namespace dbpush {

using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

constexpr int kUpper = 1003;
constexpr int kLower = 1004;
// The progress shown moves at most this often.
constexpr qint64 kProgressEveryMs = 250;

void plainBox(QWidget *parent, const QString &caption, const QString &text)
{
    platform::ui::messageBox(parent, caption, text, Icon::None, Buttons::Ok);
}

} // namespace

CDialogConn::CDialogConn(QWidget *parent, Mode mode, Environment env)
    : QDialog(parent), m_mode(mode), m_env(std::move(env)), m_link(*m_env.link),
      m_upper(new QLabel(this)), m_lower(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_animation(new AnimationControl(this))
{
    if (!m_env.link || !m_env.prompts || !m_env.dialUp)
        throw platform::Error("connection dialog started without its environment");
    setObjectName(QStringLiteral("CDialogConn"));
    setWindowTitle(QStringLiteral("Rtu connection"));
    m_upper->setObjectName(QStringLiteral("1003"));
    m_lower->setObjectName(QStringLiteral("1004"));
    m_upper->setAlignment(Qt::AlignCenter);
    m_lower->setAlignment(Qt::AlignCenter);
    m_progress->setObjectName(QStringLiteral("1005"));
    m_animation->setObjectName(QStringLiteral("1000"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("2"));
    connect(close, &QPushButton::clicked, this, &CDialogConn::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_animation, 0, Qt::AlignCenter);
    layout->addWidget(m_upper);
    layout->addWidget(m_lower);
    layout->addWidget(m_progress);
    layout->addWidget(close, 0, Qt::AlignCenter);
    setMinimumWidth(420);

    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &CDialogConn::OnWatchdogExpired);
}

void CDialogConn::logTo(Environment &env, PlantCompiler &db)
{
    // The line and its newline gathered in one string that keeps its room from line to line.
    env.logLine = [&db, text = QString()](const QString &line) mutable {
        text.truncate(0);
        text += line;
        text += u'\n';
        db.appendLog(text);
    };
    env.flushLog = [&db] { db.flushLog(); };
}

CDialogConn::~CDialogConn()
{
    FlushLog();
    m_watchdog.stop();
    if (m_socket)
        m_socket->close();
    forgetCredentials();
}

void CDialogConn::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        // Once the window is up, as the dialog's initialisation did.
        QTimer::singleShot(0, this, &CDialogConn::OnInitDialog);
    }
}

void CDialogConn::OnInitDialog()
{
    m_state = State::Closed;
    CloseTransferFile();
    m_connectAttempts = 1;
    m_bytesSent = m_percentage = m_lastPercentage = 0;
    m_env.dialUp->SetEntryName(QStringLiteral("SLIP RTU"));
    ShowStatus(kUpper, 139, m_link.current);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    if (!StartSession())
        closeLater();
}

bool CDialogConn::StartSession()
{
    m_state = State::Closed;
    m_awaited = Awaited::Idle;
    m_link.singleCpuB = false;
    if (m_mode != Download) {
        const std::optional<LinkChoice> choice = m_env.prompts->askLinkSettings(this);
        if (!choice)
            return false;
        m_link.slip = choice->slip;
        m_link.eraseAutomation = choice->eraseAutomation;
        if (m_link.slip) {
            m_link.current = choice->slipAddress;
            m_link.cpuA = m_link.cpuB = false;
        } else {
            m_link.cpuA = choice->cpuA;
            m_link.cpuB = choice->cpuB;
            m_link.addressA = choice->addressA;
            m_link.addressB = choice->addressB;
            if (m_link.cpuA && m_link.cpuB) {
                m_link.probing = true;
                for (int cpu = 0; cpu < 2; ++cpu) {
                    m_link.current = cpu == 0 ? m_link.addressA : m_link.addressB;
                    if (!Connect()) {
                        m_state = State::Closed;
                        platform::ui::warningBox(
                            this, ShellStrings::appTitle(),
                            QStringLiteral("CPU %1 does not answer.").arg(m_link.current));
                        (cpu == 0 ? m_link.cpuA : m_link.cpuB) = false;
                    } else {
                        m_state = State::Connected;
                        CloseConnection();
                    }
                }
                m_link.probing = false;
            }
            if (m_link.cpuA) {
                m_link.current = m_link.addressA;
            } else if (m_link.cpuB) {
                // CPU B alone takes CPU A's place.
                m_link.singleCpuB = true;
                m_link.cpuA = true;
                m_link.cpuB = false;
                m_link.current = m_link.addressA = m_link.addressB;
            } else {
                platform::ui::errorBox(this, ShellStrings::appTitle(),
                                       QStringLiteral("An IP address must be specified."));
                return false;
            }
        }
    }
    if (m_link.slip && m_mode != Download) {
        const int rc = m_env.dialUp->Dial();
        if (rc != 0) {
            plainBox(this, QStringLiteral("Dial..."), m_env.dialUp->GetErrorText(rc));
            m_env.dialUp->HangUp();
            if (rc != CRASRtu::kPortAlreadyOpen)
                return false;
        }
        m_dialled = true;
    }
    if (m_mode == Download)
        m_connectAttempts = 1;
    return OpenTransfer();
}

bool CDialogConn::OpenTransfer()
{
    m_connectAttempts = 1;
    if (m_mode != Download) {
        if (!ConnectWithRetry()) {
            m_state = State::Closed;
            ShowStatus(kUpper, 142);
            return false;
        }
        m_state = State::Connected;
        ShowStatus(kUpper, 140, m_link.current);
        SendOpening();
        return true;
    }
    if (!OpenSendFile(m_env.packagePath)) {
        ShowStatus(kUpper, 129);
        return false;
    }
    Authenticate();
    return true;
}

void CDialogConn::Authenticate()
{
    m_progress->setRange(0, 100);
    const std::optional<Credentials> c = m_env.prompts->askCredentials(this);
    if (!c)
        return;
    m_user = c->user;
    m_password = c->password;
    ConnectAndOpen();
}

bool CDialogConn::ConnectAndOpen()
{
    if (!ConnectWithRetry()) {
        m_state = State::Closed;
        CloseTransferFile();
        ShowStatus(kUpper, 142);
        forgetCredentials();
        return false;
    }
    m_state = State::Connected;
    ShowStatus(kUpper, 140, m_link.current);
    SendOpening();
    return true;
}

bool CDialogConn::ConnectWithRetry()
{
    m_state = State::Closed;
    while (m_connectAttempts > 0) {
        if (Connect()) {
            m_state = State::Connected;
            m_connectAttempts = 0;
        } else {
            m_state = State::Closed;
            --m_connectAttempts;
        }
    }
    return m_state == State::Connected;
}

bool CDialogConn::Connect()
{
    m_state = State::Connecting;
    auto *socket = new RtuSocket(this);
    QString error;
    if (!socket->connectTo(m_link.current, m_env.port, m_env.connectTimeoutMs, &error)) {
        delete socket;
        plainBox(this, ShellStrings::appTitle(), error);
        if (!m_link.probing)
            plainBox(this, ShellStrings::appTitle(), QStringLiteral("CONNECTION FAILED"));
        return false;
    }
    connect(socket, &RtuSocket::readActivity, this, &CDialogConn::RearmWatchdog);
    connect(socket, &RtuSocket::frameReceived, this, &CDialogConn::OnReceiveMessage);
    connect(socket, &RtuSocket::peerClosed, this, &CDialogConn::OnPeerClosed);
    connect(socket, &RtuSocket::framingError, this, &CDialogConn::OnFramingError);
    m_socket = socket;
    return true;
}

void CDialogConn::SendOpening()
{
    if (m_state != State::Connected)
        return;
    if (m_mode == Download) {
        const std::vector<std::uint8_t> auth = protocol::authenticationData(
            m_user.toStdString(), m_password.toStdString(), m_link.eraseAutomation);
        // Sent once; the next CPU asks for them again.
        forgetCredentials();
        SendProtocolMessage(Step::Authentication, auth);
    } else {
        SendProtocolMessage(Step::Open);
    }
}

void CDialogConn::SendClose()
{
    SendProtocolMessage(Step::Close);
}

bool CDialogConn::SendNext()
{
    return SendProtocolMessage(Step::Next);
}

bool CDialogConn::SendNextBlock()
{
    if (!m_file.isOpen())
        return false;
    const qint64 n =
        m_file.read(reinterpret_cast<char *>(m_block.data()), static_cast<qint64>(m_block.size()));
    if (n < 0)
        return false;
    m_bytesSent += n;
    m_percentage = static_cast<int>(m_bytesSent * 100 / m_packageLength);
    // The bar moves a few times a second at most (each move is a repaint, dearer than a block
    // on a fast link); the end of the data always shows.
    if (m_percentage != m_lastPercentage && (n == 0 || due(m_barClock))) {
        m_progress->setValue(m_percentage);
        m_lastPercentage = m_percentage;
    }
    if (n > 0) {
        SendProtocolMessage(Step::DataBlock, std::span<const std::uint8_t>(
                                                 m_block.data(), static_cast<std::size_t>(n)));
    } else {
        SendProtocolMessage(Step::EndOfData);
        CloseTransferFile();
    }
    return true;
}

bool CDialogConn::SendProtocolMessage(Step step, std::span<const std::uint8_t> data)
{
    RearmWatchdog();
    const bool identify = m_mode != Download;
    std::uint16_t code = 0;
    switch (step) {
    case Step::Open:
        if (!identify)
            return false;
        code = protocol::kOpenIdentify;
        m_sequence = 0;
        m_awaited = Awaited::OpenIdentifyAck;
        break;
    case Step::Close:
        code = identify ? protocol::kCloseIdentify : protocol::kCloseDownload;
        m_awaited = identify ? Awaited::IdentifyCloseAck : Awaited::DownloadCloseAck;
        break;
    case Step::DataBlock:
        if (identify)
            return false;
        code = protocol::kDataBlock;
        m_awaited = Awaited::BlockAck;
        break;
    case Step::EndOfData:
        if (identify)
            return false;
        code = protocol::kEndOfData;
        m_awaited = Awaited::EndOfDataAck;
        break;
    case Step::Next:
        if (!identify)
            return false;
        code = protocol::kRequestIdentification;
        m_awaited = Awaited::Identification;
        break;
    case Step::Authentication:
        if (identify)
            return false;
        code = protocol::kAuthenticate;
        break;
    }
    // Only the messages that carry data send it.
    if (step != Step::DataBlock && step != Step::Authentication)
        data = {};
    if (step != Step::Open)
        ++m_sequence;
    const bool sent = m_socket && m_socket->send(code, m_sequence, data);
    // The blocks of a download are numbered from 1 after the authentication.
    if (step == Step::Authentication)
        m_sequence = 0;
    return sent;
}

bool CDialogConn::OpenSendFile(const QString &path)
{
    CloseTransferFile();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_packageLength = m_file.size();
    // An empty package has nothing to send and no progress to show.
    if (m_packageLength <= 0) {
        m_file.close();
        return false;
    }
    return true;
}

void CDialogConn::CloseTransferFile()
{
    if (m_file.isOpen())
        m_file.close();
}

void CDialogConn::HangUpLink()
{
    if (!m_link.slip)
        return;
    m_env.dialUp->FindConnection();
    const int rc = m_env.dialUp->HangUp();
    m_dialled = false;
    if (rc != 0)
        plainBox(this, QStringLiteral("HangUp..."), m_env.dialUp->GetErrorText(rc));
}

bool CDialogConn::CloseConnection()
{
    // Released also when the RTU closed first, so neither socket nor dial-up link is left.
    if (m_link.slip && m_awaited != Awaited::IdentificationDone)
        HangUpLink();
    StopWatchdog();
    bool ok = true;
    if (m_socket) {
        ok = m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (!ok) {
        ShowStatus(kUpper, 144);
        return false;
    }
    m_state = State::Closed;
    return true;
}

void CDialogConn::EndSession()
{
    FlushLog();
    StopWatchdog();
    CloseConnection();
    CloseTransferFile();
    // The same failure box on every link, so a failed download is never mistaken for none.
    if (m_mode == Download)
        platform::ui::errorBox(this, ShellStrings::appTitle(), ShellStrings::text(151));
    emit sessionFailed();
}

bool CDialogConn::due(QElapsedTimer &clock)
{
    if (clock.isValid() && clock.elapsed() < kProgressEveryMs)
        return false;
    clock.start();
    return true;
}

void CDialogConn::ShowProgressLine()
{
    // Every block's line goes to the log, buffered: the log is written through at the end of
    // the stage or on an error (ShowStatus). The window shows the line a few times a second.
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, m_bytesSent).ptr;
    // Built in the same string each time: one line per block on a fast link.
    m_progressLine.truncate(0);
    m_progressLine += m_sentHead;
    m_progressLine += QLatin1StringView(digits, end - digits);
    m_progressLine += m_sentTail;
    if (due(m_progressClock))
        m_lower->setText(m_progressLine);
    if (m_env.logLine)
        m_env.logLine(m_progressLine);
}

void CDialogConn::ShowStatus(int line, int id, const QString &a1, const QString &a2)
{
    const QString text = ShellStrings::format(id, a1, a2);
    (line == kUpper ? m_upper : m_lower)->setText(text);
    if (m_env.logLine)
        m_env.logLine(text);
    FlushLog();
}

void CDialogConn::FlushLog()
{
    if (m_env.flushLog)
        m_env.flushLog();
}

bool CDialogConn::IsOutOfSequence(const RtuFrame &frame) const
{
    return frame.sequence != m_sequence;
}

void CDialogConn::RearmWatchdog()
{
    // Restarting the timer on every block and every answer cost more than the block itself
    // on a fast link: the activity is only noted, and the timer, when it runs out, waits for
    // what is left.
    m_lastActivity.start();
    if (!m_watchdog.isActive())
        m_watchdog.start(m_env.watchdogMs);
}

void CDialogConn::OnWatchdogExpired()
{
    const qint64 left = m_env.watchdogMs - m_lastActivity.elapsed();
    if (left > 0) {
        m_watchdog.start(static_cast<int>(left));
        return;
    }
    OnTimer();
}

void CDialogConn::StopWatchdog()
{
    m_watchdog.stop();
}

void CDialogConn::OutOfSequence()
{
    ShowStatus(kUpper, 147);
    setAnimation(false);
    EndSession();
}

void CDialogConn::OnReceiveMessage(const RtuFrame &frame)
{
    switch (frame.code) {
    case protocol::kIdentification: {
        if (IsOutOfSequence(frame)) {
            OutOfSequence();
            return;
        }
        m_link.secondPass = false;
        const IdentificationRecord record = IdentificationRecord::fromData(frame.data);
        if (!m_link.slip && m_link.cpuA && m_link.cpuB && m_link.current == m_link.addressA) {
            m_link.recordA = record;
        } else if (!m_link.slip && m_link.cpuB && m_link.current == m_link.addressB) {
            m_link.secondPass = true;
            m_link.recordB = record;
        } else {
            m_link.recordA = record;
        }
        ShowStatus(kUpper, 140, m_link.current);
        SendClose();
        return;
    }
    case protocol::kAuthAccepted:
        m_dataComplete = false;
        ShowStatus(kLower, 149);
        setAnimation(true);
        // The progress first moves a quarter of a second into the transfer: on a fast link
        // the whole package may be sent by then.
        m_progressClock.start();
        m_barClock.start();
        {
            // The line of text 150 around the bytes sent, worked out once per transfer.
            const QString line =
                ShellStrings::format(150, QStringLiteral("%1"), QString::number(m_packageLength));
            const qsizetype at = line.indexOf(QStringLiteral("%1"));
            m_sentHead = line.left(at);
            m_sentTail = line.mid(at + 2);
        }
        if (!SendNextBlock()) {
            ShowStatus(kUpper, 153);
            setAnimation(false);
            EndSession();
        }
        return;
    case protocol::kAuthRefused:
        platform::ui::errorBox(
            this, QStringLiteral("Error"),
            QStringLiteral("Authentication for cpu %1 failed.").arg(m_link.current));
        CloseTransferFile();
        EndSession();
        ShowStatus(kUpper, 143);
        return;
    case protocol::kRecord250:
    case protocol::kRecord280:
        SendClose();
        return;
    case protocol::kAck:
        break;
    default:
        return;
    }

    switch (m_awaited) {
    case Awaited::OpenIdentifyAck:
    case Awaited::IdentifyCloseAck:
    case Awaited::BlockAck:
    case Awaited::EndOfDataAck:
    case Awaited::DownloadCloseAck:
        if (IsOutOfSequence(frame)) {
            OutOfSequence();
            return;
        }
        break;
    default:
        return;
    }
    switch (m_awaited) {
    case Awaited::OpenIdentifyAck:
        SendNext();
        break;
    case Awaited::IdentifyCloseAck:
        IdentificationEnd();
        break;
    case Awaited::BlockAck:
        m_state = State::Transferring;
        ShowProgressLine();
        if (!SendNextBlock()) {
            ShowStatus(kUpper, 153);
            setAnimation(false);
            EndSession();
        }
        break;
    case Awaited::EndOfDataAck:
        m_dataComplete = true;
        ShowStatus(kLower, 150, QString::number(m_bytesSent), QString::number(m_packageLength));
        SendClose();
        break;
    case Awaited::DownloadCloseAck:
        if (!m_dataComplete) {
            // The RTU stopped the transfer (a record instead of an acknowledgement): the
            // session closed as agreed, but the package did not arrive whole.
            ShowStatus(kUpper, 150, QString::number(m_bytesSent), QString::number(m_packageLength));
            setAnimation(false);
            EndSession();
            break;
        }
        DownloadEnd();
        break;
    default:
        break;
    }
}

int CDialogConn::masterCode() const
{
    return m_link.recordA.masterFlag() * 16 + m_link.recordB.masterFlag();
}

void CDialogConn::IdentificationEnd()
{
    m_awaited = Awaited::IdentificationDone;
    StopWatchdog();
    CloseConnection();
    const IdentificationRecord received = m_link.secondPass ? m_link.recordB : m_link.recordA;
    m_mode = Download;

    if (!m_link.slip && m_link.cpuA && m_link.cpuB && m_link.current == m_link.addressA) {
        m_link.current = m_link.addressB;
        m_mode = IdentifyThenDownload;
        m_link.secondPass = false;
        OpenTransfer();
        return;
    } else if (!m_link.slip && m_link.cpuB && m_link.current == m_link.addressB) {
        m_link.secondPass = true;
    }

    const bool twoCpus = !m_link.slip && m_link.cpuB;
    IdentificationRecord shownA;
    std::optional<IdentificationRecord> shownB;
    if (!twoCpus) {
        if (m_link.singleCpuB) {
            m_link.recordB = IdentificationRecord();
            shownA = m_link.recordB;
            shownB = received;
        } else {
            shownA = m_link.recordA;
        }
        m_link.recordB.clearMasterFlag();
    } else {
        m_link.recordB = received;
        shownA = m_link.recordA;
        shownB = m_link.recordB;
    }
    StopWatchdog();

    const int code = masterCode();
    if (twoCpus) {
        if (code == 0 || code == 17) {
            platform::ui::errorBox(this, QStringLiteral("Error"),
                                   code == 0 ? QStringLiteral("Both CPU's cannot be slave")
                                             : QStringLiteral("Both CPU's cannot be master"));
            closeLater();
            return;
        }
        if (code == 1) {
            m_link.current = m_link.addressB;
            m_link.secondPass = false;
        } else if (code == 16) {
            m_link.current = m_link.addressA;
            m_link.secondPass = false;
        }
    } else if (m_link.recordA.masterFlag() == 0) {
        platform::ui::infoBox(this, QStringLiteral("Warning"), QStringLiteral("Cpu is slave"));
    }

    if (!m_env.prompts->confirmIdentification(this, shownA, shownB ? &*shownB : nullptr)) {
        closeLater();
        return;
    }

    // A configuration for another plant must not reach this RTU unnoticed. Only the records
    // the CPUs sent count (with CPU B alone, CPU A's is an empty stand-in); one that says
    // nothing about its plant may be any plant.
    QStringList differences;
    std::vector<const IdentificationRecord *> sent;
    if (twoCpus) {
        if (m_link.cpuA)
            sent.push_back(&shownA);
        sent.push_back(&*shownB);
    } else {
        sent.push_back(m_link.singleCpuB ? &*shownB : &shownA);
    }
    for (const IdentificationRecord *r : sent) {
        if (r->isAllZero())
            differences << QStringLiteral("the RTU reports no identification");
        else
            differences << m_env.plant.differences(*r);
    }
    if (!differences.isEmpty()) {
        const QString question =
            QStringLiteral("The RTU does not report the identification of this plant:\n%1\n"
                           "Do you want to continue?")
                .arg(differences.join(u'\n'));
        if (!platform::ui::askYesNo(this, ShellStrings::appTitle(), question, Icon::Warning)) {
            closeLater();
            return;
        }
    }

    if (twoCpus) {
        if (code == 1)
            m_link.current = m_link.addressB;
        else if (code == 16)
            m_link.current = m_link.addressA;
    } else {
        m_link.secondPass = true;
        m_sequence = 0;
    }
    StartSession();
    m_sequence = 0;
}

void CDialogConn::DownloadEnd()
{
    ShowStatus(kUpper, 148);
    m_awaited = Awaited::Idle;
    setAnimation(false);
    CloseConnection();
    const QString done = m_link.current;
    platform::ui::infoBox(this, ShellStrings::appTitle(), ShellStrings::text(152));
    emit downloadCompleted(done);

    if (m_link.cpuA && m_link.cpuB && !m_link.secondPass) {
        const int code = masterCode();
        if (code == 1)
            m_link.current = m_link.addressA;
        else if (code == 16)
            m_link.current = m_link.addressB;
        ShowStatus(kUpper, 140, m_link.current);
        ShowStatus(kLower, 149);
        m_mode = Download;
        m_bytesSent = m_percentage = m_lastPercentage = 0;
        m_progress->setValue(0);
        m_link.secondPass = true;
        StartSession();
        m_sequence = 0;
    }
}

void CDialogConn::OnPeerClosed()
{
    if (m_state == State::Closed)
        return;
    setAnimation(false);
    m_state = State::Closed;
    ShowStatus(kUpper, 145);
    EndSession();
}

void CDialogConn::OnFramingError()
{
    // A frame longer than the protocol allows: nothing more from this peer can be trusted.
    setAnimation(false);
    m_state = State::Closed;
    ShowStatus(kUpper, 167);
    EndSession();
}

void CDialogConn::OnTimer()
{
    setAnimation(false);
    EndSession();
    ShowStatus(kUpper, 146);
}

void CDialogConn::reject()
{
    FlushLog();
    StopWatchdog();
    CloseTransferFile();
    CloseConnection();
    // Leaving the dialog ends the dial-up link even between identification and download.
    if (m_link.slip && m_dialled)
        HangUpLink();
    setAnimation(false);
    forgetCredentials();
    QDialog::reject();
}

void CDialogConn::closeLater()
{
    QTimer::singleShot(0, this, &CDialogConn::reject);
}

void CDialogConn::setAnimation(bool running)
{
    if (running)
        m_animation->play();
    else
        m_animation->stop();
}

void CDialogConn::forgetCredentials()
{
    m_password.fill(u'\0');
    m_password.clear();
    m_user.clear();
}

} // namespace dbpush
