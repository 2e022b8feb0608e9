// The questions a connection session asks the engineer; tests answer them without dialogs.
#pragma once

#include "dbpush/link/IdentificationRecord.h"
#include "dbpush/link/LinkChoice.h"

#include <QString>

#include <optional>

class QWidget;

namespace dbpush {

struct Credentials
{
    QString user;
    QString password;
};

class SessionPrompts
{
public:
    virtual ~SessionPrompts() = default;
    // The connection settings dialog; nullopt when cancelled.
    virtual std::optional<LinkChoice> askLinkSettings(QWidget *parent) = 0;
    // The authentication dialog; nullopt when left other than by OK.
    virtual std::optional<Credentials> askCredentials(QWidget *parent) = 0;
    // The identification dialog; b is null when only one record is shown (as CPU A).
    virtual bool confirmIdentification(QWidget *parent, const IdentificationRecord &a,
                                       const IdentificationRecord *b) = 0;
};

} // namespace dbpush
