// The general parameters of the plant (PARAMETRI_GENERALI) and the cell's hardware options
// (CONFIGHW_CELLA), with the time-synchronisation and network-service groups.
#pragma once

#include "plantforge/plantparams/PlainParamForm.h"

#include <QString>

#include <array>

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

class Tform_cell_parm : public PlainParamForm
{
    Q_OBJECT
public:
    // `cidTemplatePath` is the GOOSE CID template that must exist while GOOSE output is on.
    Tform_cell_parm(platform::db::Connection &db, QString cidTemplatePath,
                    QWidget *parent = nullptr);
    ~Tform_cell_parm() override;

    void ButtonOkClick();
    void ButtonCancelClick();

private:
    struct Controls;

    void buildPlantBlock(QWidget *page);
    void buildTimeSync(QWidget *page);
    void buildMulticast(QWidget *page);
    void load();
    void applyIdentificationType();
    // The dependency rules of the plant and time-synchronisation groups; sets the flag.
    void rulesClick();
    void applyRules();
    void applyMulticastRules();
    void deselectClick(bool on);
    int timeSource() const;
    bool gpsSynchronised() const;
    bool runChecks();
    bool save();

    Controls *c;
    QString m_cidTemplatePath;
    int m_identificationType = 0;
    bool m_cpuAtLoad = false, m_powerAtLoad = false, m_gpsAtLoad = false, m_usAtLoad = false;
    bool m_gooseAtLoad = false;
};

} // namespace plantforge
