// Opening a plant database.
#include "dbpush/link/CDbpushDoc.h"

#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/PlantCompiler.h"
#include "dbpush/link/ShellStrings.h"
#include "platform/ui/MessageBox.h"

namespace dbpush {

CDbpushDoc::CDbpushDoc(CDbpushApp &app, CMainFrame &frame) : m_app(app), m_frame(frame) {}

void CDbpushDoc::OnOpenDb()
{
    m_frame.view().clear();
    const QString path = m_app.chooseFile(&m_frame, CDbpushApp::FileDialog::OpenDb,
                                          m_app.GetRtuConfDb().plantFolder());
    if (path.isEmpty())
        return;
    openDb(path);
}

bool CDbpushDoc::openDb(const QString &path)
{
    PlantCompiler &db = m_app.GetRtuConfDb();
    if (!db.openDatabase(path)) {
        db.closeDatabase();
        platform::ui::errorBox(&m_frame, ShellStrings::appTitle(), ShellStrings::text(132));
        return false;
    }
    m_frame.setWindowTitle(ShellStrings::format(156, path));
    QStringList messages;
    if (!db.loadPlant(messages)) {
        db.closeDatabase();
        platform::ui::errorBox(&m_frame, ShellStrings::appTitle(), ShellStrings::text(133));
        return false;
    }
    m_app.SetDbState(1);
    m_frame.updateCommands();
    return true;
}

} // namespace dbpush
