// A private copy of the built template per test, with helpers to add cards and count rows.
#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

namespace hardwaretest {

class HardwareFixture : public testing::Test
{
protected:
    void SetUp() override { freshPlant(); }

    // A new copy of the template, for each case of a table.
    void freshPlant()
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db.reset();
        m_path = m_dir.filePath(QStringLiteral("plant%1.mdb").arg(++m_copies));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRNO_BINARY_DIR "/stage/Template/rtu.mdb"), m_path))
            << "template not built";
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        m_db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(m_path.toStdString()));
    }

    platform::db::Connection &db() { return *m_db; }
    QString dir() const { return m_dir.path(); }

    long long count(const std::string &sql) { return m_db->scalar(sql).toInt(); }

    // A card row written directly, as an existing plant would hold it.
    long long addCard(int rack, int slot, int type)
    {
        m_db->execute("INSERT INTO EQUIPAGGIAMENTO (INDICESUBTELAIO, POSTOCARTA, IDTIPOSCHEDA) "
                      "VALUES (?, ?, ?)",
                      {rack, slot, type});
        return m_db->lastInsertId();
    }

    long long cardsAt(int rack, int slot)
    {
        return m_db
            ->scalar("SELECT COUNT(*) FROM EQUIPAGGIAMENTO WHERE INDICESUBTELAIO = ? AND "
                     "POSTOCARTA = ?",
                     {rack, slot})
            .toInt();
    }

    // Rows of every table, to show that something changed nothing.
    std::string tableCounts()
    {
        std::string all;
        for (const std::string &table : m_db->tables())
            all +=
                table + "=" + std::to_string(count("SELECT COUNT(*) FROM [" + table + "]")) + "\n";
        return all;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_copies = 0;
    std::unique_ptr<platform::db::Connection> m_db;
};

template <typename T> T *find(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

} // namespace hardwaretest
