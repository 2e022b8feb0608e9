// A private copy of the built template per test, with helpers to find controls and read rows.
#pragma once

#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

namespace plantparamstest {

class PlantFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_plant = std::make_unique<support::TemplateCopy>();
        m_path = QString::fromStdString(m_plant->path().string());
    }

    platform::db::Connection &db() { return m_plant->db(); }
    const QString &path() const { return m_path; }
    QString dir() const { return QString::fromStdString(m_plant->dir().string()); }

    // A value read through a connection of its own, as another program would see it.
    platform::db::Value read(const std::string &sql) { return m_plant->other().scalar(sql); }
    long long count(const std::string &sql) { return read(sql).toInt(); }

private:
    std::unique_ptr<support::TemplateCopy> m_plant;
    QString m_path;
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
