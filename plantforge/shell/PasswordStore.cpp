// Password storage: a random salt per password and PBKDF2-HMAC-SHA256; nothing reversible.
#include "plantforge/shell/PasswordStore.h"

#include "platform/core/Error.h"
#include "platform/settings/Settings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace plantforge {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const char *const kScheme = "pbkdf2-sha256";
const char *const kKeyFolder = "SOFTWARE/Microsoft/Windows/CurrentVersion/App Paths/DUVOVAR.EXE/";

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

PasswordStore::PasswordStore(QString application, int iterations)
    : m_application(std::move(application)), m_iterations(iterations)
{}

bool PasswordStore::isKnownUser(const QString &user)
{
    return user == QLatin1String("user") || user == QLatin1String("superuser");
}

QString PasswordStore::keyOf(const QString &user)
{
    if (user == QLatin1String("user"))
        return QLatin1String(kKeyFolder) + QStringLiteral("CodiceUSER");
    if (user == QLatin1String("superuser"))
        return QLatin1String(kKeyFolder) + QStringLiteral("CodiceSUPERUSER");
    return QString();
}

QString PasswordStore::hashPassword(const QString &password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringList{QLatin1String(kScheme), QString::number(iterations),
                       QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordStore::matches(const QString &stored, const QString &password)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || hash.size() != kHashBytes)
        return false;
    return sameBytes(derive(password, salt, iterations), hash);
}

bool PasswordStore::verify(const QString &user, const QString &password) const
{
    const QString key = keyOf(user);
    if (key.isEmpty())
        return false;
    platform::Settings settings(m_application);
    if (!settings.contains(key)) {
        // First start: the empty password becomes the stored one.
        settings.setValue(key, hashPassword(QString(), m_iterations));
        settings.sync();
    }
    return matches(settings.value(key).toString(), password);
}

void PasswordStore::store(const QString &user, const QString &password) const
{
    const QString key = keyOf(user);
    if (key.isEmpty())
        return;
    if (password.size() > kMaxPasswordLength)
        throw platform::CheckFailed("a password has at most 9 characters");
    platform::Settings settings(m_application);
    settings.setValue(key, hashPassword(password, m_iterations));
    settings.sync();
}

} // namespace plantforge
