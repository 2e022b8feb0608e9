// "IED to import": which IEDs of one SCL file the import takes into the IED list, and with
// which IPv4 address and OSI selectors. IEDs already in the list start chosen (bold) with their
// configured addresses, except for a CID file, of which at most one IED is chosen.
#pragma once

#include "plantforge/iec61850/TCnfIEDRec.h"
#include "plantforge/iec61850/scl/SclModel.h"

#include <QDialog>

#include <map>
#include <string>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plantforge {
class TFrameEditIp;
}

namespace plantforge::iec61850 {

using AddressMap = std::map<std::string, scl::TIedAddInfo>;

class TFormIedImport : public QDialog
{
    Q_OBJECT
public:
    explicit TFormIedImport(QWidget *owner = nullptr);
    ~TFormIedImport() override;

    // `addresses` (the file's IEDs) takes the configured addresses of the IEDs in the list.
    void Setup(AddressMap &addresses, const IedMap &currentIeds, bool cidMode);
    void GetSelection(AddressMap &out) const { out = Selection; }

    // "%08X" for width 8, "%04X" for width 4, "%0X" for any other.
    static QString FormatSelector(std::int32_t value, int width);

    QTreeWidget *ListViewIED;
    QLineEdit *EditIEDName;
    TFrameEditIp *FrameEditIEDIpAddr;
    QLineEdit *EditPSEL, *EditSSEL, *EditTSEL;
    QPushButton *ButtonImport, *ButtonOk, *ButtonCanc;

public slots:
    void ListViewIEDSelectItem(QTreeWidgetItem *item);
    void ButtonImportClick();
    void ButtonOkClick();
    void ButtonCancClick();

private:
    static void setState(QTreeWidgetItem *item, int state);
    scl::TIedAddInfo shownAddress() const;

    AddressMap Selection;
    bool CidMode = false;
    bool Closing = false;
};

// The dialog while it exists, else null.
extern TFormIedImport *FormIedImport;

} // namespace plantforge::iec61850
