// The "Plant Documentation" form: writes the card wiring workbook beside the plant and opens it.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QProgressBar;
class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFormGenPlantDoc : public QWidget
{
    Q_OBJECT

public:
    TFormGenPlantDoc(platform::db::Connection &db, const QString &plantPath,
                     QWidget *parent = nullptr);

    const QString &workbookPath() const { return m_workbookPath; }

    // How a finished workbook is opened: with the program the desktop associates with it.
    // Tests put a recorder here.
    using Opener = std::function<void(const QString &path)>;
    static void setOpener(Opener opener);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ButtonGenClick();
    void ButtonCancelClick();
    void ButtonDoneClick();
    // Runs the generation; true when a complete workbook was written.
    bool generate();

    platform::db::Connection &m_db;
    QString m_workbookPath;
    bool m_cancel = false;
    bool m_generating = false;
    QPushButton *m_buttonGen = nullptr;
    QPushButton *m_buttonCancel = nullptr;
    QPushButton *m_buttonDone = nullptr;
    QProgressBar *m_progress = nullptr;
};

} // namespace plantforge
