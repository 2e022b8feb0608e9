// The File menu: open, create, save as, delete and close a plant, and exit.
#pragma once

#include "plantforge/shell/PlantChoices.h"

#include <QString>

namespace plantforge {

class TFormMain;

class FileMenuHandler
{
public:
    explicit FileMenuHandler(TFormMain &main);

    void MnuOpenClick();
    void MnuNewPlantClick();
    void SaveAs1Click();
    void DeletePlantClick();
    void MnuCloseClick();
    void Exit1Click();

    // Creates `newPath` from `templatePath` after the creation dialog; false when it was
    // cancelled or the creation failed (which is reported).
    bool CreatePlantFromTemplate(const QString &templatePath, const QString &newPath);

private:
    TFormMain &m_main;
};

} // namespace plantforge
