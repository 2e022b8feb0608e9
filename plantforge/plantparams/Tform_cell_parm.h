// The general parameters of the plant (PARAMETRI_GENERALI) and the cell's hardware options
// (CONFIGHW_CELLA), with the time-synchronisation and network-service groups.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace plantforge {

class IpAddressFrame;
class TGestRange;
class TimeZoneEditor;

class Tform_cell_parm : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    // `cidTemplatePath` is the GOOSE CID template that must exist while GOOSE output is on.
    Tform_cell_parm(platform::db::Connection &db, QString cidTemplatePath,
                    QWidget *parent = nullptr);
    ~Tform_cell_parm() override;

protected:
    void AfterLoadRecord() override;
    // The checks, then the range editors read with their warnings: all before any write.
    bool Validate() override;
    void AfterSave() override;

private:
    struct Controls;

    // The columns whose value follows a rule of the form as well as its control.
    void bindRuledColumns(const QString &table);
    QString TimeZoneText();
    void ShowTimeZone(const QString &t);
    QString DeselectText();
    void ShowDeselect(const QString &t);
    QString IedNameText();
    void KeepIedName(const QString &t);
    QString ApNameText();
    void KeepApName(const QString &t);
    void buildPlantBlock(QWidget *page);
    void buildTimeSync(QWidget *page);
    void buildMulticast(QWidget *page);
    // A change of a control by the engineer, not by the load.
    void markModified();
    void applyIdentificationType();
    // The dependency rules of the plant and time-synchronisation groups; sets the flag.
    void rulesClick();
    void applyRules();
    void applyMulticastRules();
    void deselectClick(bool on);
    bool gpsSynchronised() const;
    bool runChecks();

    Controls *c;
    QString m_cidTemplatePath;
    int m_identificationType = 0;
    bool m_cpuAtLoad = false, m_powerAtLoad = false, m_gpsAtLoad = false, m_usAtLoad = false;
    bool m_gooseAtLoad = false;
    // What Validate read for the save.
    int m_deselect = 0;
    // The GOOSE names as loaded: kept while GOOSE output stays off.
    std::map<QLineEdit *, QString> m_gooseNames;
};

} // namespace plantforge
