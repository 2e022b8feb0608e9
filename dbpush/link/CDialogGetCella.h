// Dialog 141: the cell of a distributed RTU that a download is for.
#pragma once

#include <QDialog>

class QLineEdit;

namespace dbpush {

class CDialogGetCella : public QDialog
{
    Q_OBJECT
public:
    // cellIndex: shown at start, and set on OK; numCelle: the plant's number of cells.
    CDialogGetCella(int &cellIndex, int numCelle, QWidget *parent = nullptr);

    void accept() override;

private:
    int &m_cellIndex;
    int m_numCelle;
    QLineEdit *m_edit;
};

} // namespace dbpush
