// Login passwords of "user" and "superuser", kept as salted PBKDF2 hashes in the settings.
#pragma once

#include <QString>

namespace plantforge {

class PasswordStore
{
public:
    static constexpr int kMaxPasswordLength = 9;
    static constexpr int kDefaultIterations = 100000;

    // `application` names the settings file ("plantforge").
    explicit PasswordStore(QString application = QStringLiteral("plantforge"),
                           int iterations = kDefaultIterations);

    static bool isKnownUser(const QString &user);
    // The settings key of a user's password; empty for any other name.
    static QString keyOf(const QString &user);

    // True when `password` is the stored one. A user without a stored password has the empty
    // one, which is stored as a hash on first use. Throws IoError when the settings fail.
    bool verify(const QString &user, const QString &password) const;
    // Stores a new password (at most 9 characters); nothing for an unknown user.
    void store(const QString &user, const QString &password) const;

    // "pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in base64.
    static QString hashPassword(const QString &password, int iterations);
    static bool matches(const QString &stored, const QString &password);

private:
    QString m_application;
    int m_iterations;
};

} // namespace plantforge
