// A private copy of the built template per test, with helpers to add cards and count rows.
#pragma once

#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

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
        if (!m_plant)
            m_plant = std::make_unique<support::TemplateCopy>();
        else
            m_plant->fresh();
        m_db = &m_plant->db();
    }

    platform::db::Connection &db() { return *m_db; }
    QString dir() const { return QString::fromStdString(m_plant->dir().string()); }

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
    std::unique_ptr<support::TemplateCopy> m_plant;
    platform::db::Connection *m_db = nullptr;
};

template <typename T> T *find(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

} // namespace hardwaretest
