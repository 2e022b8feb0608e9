// The entry points through which a host program drives plantforge as a library.
#pragma once

#include "plantforge/shell/ShellOptions.h"

#include <functional>

class QMenuBar;
class QString;
class QWidget;

namespace plantforge {
class TFormMain;

// Writes the CID file of the open plant (provided by the IEC 61850 engineering); without one,
// _GenerateCid writes nothing and returns false.
using CidGenerator = std::function<bool(TFormMain &main, const QString &cidPath)>;
void setCidGenerator(CidGenerator generator);
// Asks the RTU's IED and access point names and stores them in the open plant; true when the
// user confirmed. _GenerateCid runs it, when its caller asks, before it checks the names.
using IedParametersDialog = std::function<bool(TFormMain &main)>;
void setIedParametersDialog(IedParametersDialog dialog);

// What _CfgDllInit builds the main window with (by default the program's own folders).
void setHostedShellOptions(ShellOptions options);

// The main window the entry points created, or nullptr before _CfgDllInit.
TFormMain *hostedMainWindow();
// Ends the hosted session (for hosts and tests).
void releaseHostedMainWindow();
} // namespace plantforge

extern "C" {
// Creates the invisible main window owned by the host's main form; later calls do nothing.
// The message catalogue is compiled into the program, so no message module is loaded.
void _CfgDllInit(QWidget *hostMainForm);
// Opens the plant, runs the menu item `itemName` with the SCD archive set, waits until the
// editor it opened is closed, then closes the plant. Always 0; an unknown name does nothing.
int _EditAction(const char *plantPath, const char *scdArchivePath, const char *itemName);
QMenuBar *_GetMainMenuPtr();
// Creates a plant from the template after the creation dialog, then closes it.
bool _CreatePlant(const char *templatePath, const char *newPlantPath, const char *cidPath);
bool _GenerateCid(const char *plantPath, const char *cidPath, bool askIedParameters);
}
