// A private copy of the built template per test, with helpers to find controls and read rows.
#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

namespace plantparamstest {

inline QString builtTemplate()
{
    return QStringLiteral(VRNO_BINARY_DIR "/stage/Template/rtu.mdb");
}

class PlantFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("plant.mdb"));
        ASSERT_TRUE(QFile::copy(builtTemplate(), m_path)) << "template not built";
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        m_db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(m_path.toStdString()));
    }

    platform::db::Connection &db() { return *m_db; }
    const QString &path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

    // A value read through a connection of its own, as another program would see it.
    platform::db::Value read(const std::string &sql)
    {
        auto other = platform::db::Connection::open(m_path.toStdString());
        return other.scalar(sql);
    }
    long long count(const std::string &sql) { return read(sql).toInt(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_db;
};

template <typename T> T *find(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

inline void click(QWidget *form, const char *name)
{
    if (auto *b = find<QAbstractButton>(form, name))
        b->click();
}

inline void setText(QWidget *form, const char *name, const QString &text)
{
    if (auto *e = find<QLineEdit>(form, name))
        e->setText(text);
}

} // namespace plantparamstest
