// The trace log: one record per call, appended and closed at once, never rotated.
#include "plantforge/shell/TraceLog.h"

#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFile>

#include <cstdarg>
#include <cstdlib>

namespace plantforge {

namespace {

TraceLog *g_log = nullptr;

QByteArray to8bit(const QString &text)
{
    const std::string bytes = platform::text::utf8ToCp1252(text.toStdString());
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QString from8bit(const QByteArray &bytes)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(bytes.toStdString()));
}

} // namespace

TraceLog::TraceLog(QString path, int threshold, Hooks hooks)
    : m_path(std::move(path)), m_threshold(threshold), m_hooks(std::move(hooks))
{
    if (!m_hooks.clock)
        m_hooks.clock = [] { return QDateTime::currentDateTime(); };
    if (!m_hooks.beep)
        m_hooks.beep = [] { QApplication::beep(); };
    if (!m_hooks.terminate)
        // A fatal record ends the run at once; the exit code tells a caller it did not end well.
        m_hooks.terminate = [] { std::exit(EXIT_FAILURE); };
}

QString TraceLog::tagOf(int kind)
{
    switch (kind) {
    case Suc:
        return QStringLiteral(" %SUC% ");
    case Inf:
        return QStringLiteral(" %INF% ");
    case War:
        return QStringLiteral(" %WAR% ");
    case Err:
        return QStringLiteral(" %ERR% ");
    default:
        return QStringLiteral(" %???% ");
    }
}

QByteArray TraceLog::header(int kind, const QString &group, int threadSlot)
{
    const QString text =
        tagOf(kind) + group + QStringLiteral(" - ") + QString::asprintf(" [PRC: %d] ", threadSlot);
    return to8bit(text).left(kHeaderLength);
}

QByteArray TraceLog::messageBytes(const QString &message)
{
    return to8bit(message).left(kMessageLength);
}

QByteArray TraceLog::record(const QDateTime &time, const QByteArray &header,
                            const QByteArray &message)
{
    const QDate d = time.date();
    const QTime t = time.time();
    QByteArray out = "\r\n";
    out += QString::asprintf("(%d-%d-%d %d:%d:%d)", d.day(), d.month(), d.year(), t.hour(),
                             t.minute(), t.second())
               .toLatin1();
    out += header;
    out += "\r\n";
    out += message;
    out += "\r\n";
    return out;
}

void TraceLog::trace(int kind, const QString &group, const QString &message)
{
    const QByteArray head = header(kind, group);
    const QByteArray text = messageBytes(message);
    if (kind == War) {
        if (m_threshold > 1)
            return;
        m_hooks.beep();
        writeRecord(head, text);
        return;
    }
    if (kind == Inf) {
        if (m_threshold > 0)
            return;
        writeRecord(head, text);
        return;
    }
    platform::ui::errorBox(nullptr, from8bit(head), from8bit(text));
    writeRecord(head, text);
    m_hooks.terminate();
}

void TraceLog::append(int kind, const QString &group, const QString &message)
{
    writeRecord(header(kind, group), messageBytes(message));
}

void TraceLog::writeRecord(const QByteArray &header, const QByteArray &message)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(record(m_hooks.clock(), header, message)) < 0 || !file.flush()) {
        // Losing trace records must not cost the engineer his work: tell once, go on.
        if (!m_writeFailureShown) {
            m_writeFailureShown = true;
            platform::ui::errorBox(nullptr, QStringLiteral("ERRORE FATALE"),
                                   QStringLiteral("KO LOG_FILE"));
        }
    }
}

TraceLog *TraceLog::global()
{
    return g_log;
}

void TraceLog::setGlobal(TraceLog *log)
{
    g_log = log;
}

void TraceMessage(int kind, const char *group, const char *format, ...)
{
    if (!g_log)
        return;
    va_list args;
    va_start(args, format);
    const QString message = QString::vasprintf(format, args);
    va_end(args);
    g_log->trace(kind, QString::fromUtf8(group), message);
}

} // namespace plantforge
