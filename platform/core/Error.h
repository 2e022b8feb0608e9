// The few exception types of the project. Layers throw them; the UI and program edges catch.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error
{
public:
    explicit Error(const std::string &what) : std::runtime_error(what) {}
};

// A database error: SQLite's message and the statement text, never the bound values.
class DbError : public Error
{
public:
    DbError(const std::string &message, const std::string &sql = {})
        : Error(sql.empty() ? message : message + " [" + sql + "]"), m_message(message), m_sql(sql)
    {}
    // The database's own message text, as a user is shown it.
    const std::string &message() const { return m_message; }
    const std::string &sql() const { return m_sql; }

private:
    std::string m_message;
    std::string m_sql;
};

// Malformed bytes: where, in which field, and what was wrong.
class FormatError : public Error
{
public:
    FormatError(std::size_t offset, const std::string &field, const std::string &what)
        : Error("offset " + std::to_string(offset) + ", " + field + ": " + what),
          m_offset(offset), m_field(field)
    {}
    std::size_t offset() const { return m_offset; }
    const std::string &field() const { return m_field; }

private:
    std::size_t m_offset;
    std::string m_field;
};

class IoError : public Error
{
public:
    using Error::Error;
};

class LinkError : public Error
{
public:
    using Error::Error;
};

// A check that refused its input; the text is what the user is told.
class CheckFailed : public Error
{
public:
    using Error::Error;
};

// Ends an action without a message, as the event loop's silent abort did.
class SilentAbort : public Error
{
public:
    SilentAbort() : Error("silent abort") {}
};

} // namespace platform
