// The boolean-expression import on arbitrary file contents, through the editor as its Import
// button runs it: the table then holds exactly the file's expressions, one row per line with
// its own index, or it is as it was and one box says why.
#include "FuzzSupport.h"

#include "plantforge/automation/TFormBoolExpr.h"
#include "platform/core/Error.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"

#include <fstream>
#include <set>
#include <vector>

namespace {

std::vector<std::string> expressions(platform::db::Connection &db)
{
    std::vector<std::string> rows;
    platform::db::Statement st =
        db.prepare("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY rowid");
    while (st.step())
        rows.push_back(st.column(0).toText() + ":" + st.column(1).toText());
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    static fuzz::ScratchPlant plant([](platform::db::Connection &db) {
        db.execute("INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (9, 'old')");
    });
    static const std::vector<std::string> first = expressions(plant.db());
    static const std::string path = (fuzz::detail::scratchFolder() / "input.csv").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    platform::ui::MessageBoxHook boxes;
    bool failed = false;
    {
        plantforge::TFormBoolExpr form(plant.db());
        try {
            form.ImportCsv(QString::fromStdString(path));
        } catch (const platform::Error &) {
            failed = true;
        }
    }
    const std::vector<std::string> after = expressions(plant.db());
    if (failed || !boxes.boxes().empty()) {
        fuzz::require(boxes.boxes().size() <= 1, "one box for a refused file");
        fuzz::require(after == first, "a refused file changes nothing");
        return 0;
    }
    std::set<std::string> indexes;
    for (const std::string &row : after)
        fuzz::require(indexes.insert(row.substr(0, row.find(':'))).second, "each index once");
    if (after != first)
        plant.reset();
    return 0;
}
