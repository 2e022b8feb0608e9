// The main dialog: "Upgrade !" picks a plant and upgrades it against the installed template.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

namespace dbupgrade {

class CDbupgradeDlg : public QDialog
{
    Q_OBJECT
public:
    // Shows the open-file dialog in the plant folder; empty when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &plantFolder)>;

    // programFolder: the folder of the running program; the plants and the template are found
    // beside it, in ../ImpiantiRTU and ../Template/rtu.mdb.
    explicit CDbupgradeDlg(const QString &programFolder, QWidget *parent = nullptr);

    QString plantFolder() const;
    QString templatePath() const;

    // Seam for tests; the default is the system's open-file dialog.
    FileChooser chooseFile;

    // "Upgrade !": choose a plant, upgrade it and show the result. The dialog stays open.
    void OnOK();
    void showAbout();

protected:
    void accept() override;

private:
    QString m_root;
};

} // namespace dbupgrade
