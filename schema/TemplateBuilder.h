// Builds the template database: the schema, its triggers and the rows a new plant starts from.
#pragma once

namespace platform::db {
class Connection;
}

namespace schema {

class TemplateBuilder
{
public:
    explicit TemplateBuilder(platform::db::Connection &db);

    // Tables, Yes/No triggers, saved queries with their write triggers, then the rows; all in
    // one transaction.
    void build();

private:
    void createTables();
    void createViews();
    void insertRows();

    platform::db::Connection &m_db;
};

} // namespace schema
