// schema_generate <output.mdb>: writes the template database, replacing the file only when the
// new one is complete and passes SQLite's integrity check.
#include "schema/TemplateBuilder.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: schema_generate <output.mdb>\n");
        return 2;
    }
    const std::filesystem::path target = argv[1];
    const std::filesystem::path temp = target.string() + ".tmp";
    try {
        std::filesystem::remove(temp);
        {
            platform::db::Connection db = platform::db::Connection::create(temp.string());
            schema::TemplateBuilder(db).build();
            const std::string check = db.scalar("PRAGMA integrity_check").toText();
            if (check != "ok")
                throw platform::Error("integrity check failed: " + check);
            db.close();
        }
        std::filesystem::rename(temp, target);
    } catch (const std::exception &e) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        std::fprintf(stderr, "schema_generate: %s\n", e.what());
        return 1;
    }
    return 0;
}
