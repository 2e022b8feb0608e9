// The plant's identification header (PARAMETRIGENERALI_IDENTIFICAZIONE).
#pragma once

#include "plantforge/plantparams/PlainParamForm.h"

#include <vector>

class QLineEdit;
class QTextEdit;

namespace plantforge {

class Tform_intestazione : public PlainParamForm
{
    Q_OBJECT
public:
    Tform_intestazione(platform::db::Connection &db, QWidget *parent = nullptr);

    void ButtonOkClick();
    void ButtonCancelClick();
    void ButtonTodayClick();

private:
    std::vector<QLineEdit *> m_edits; // in the order of the column table
    QLineEdit *m_date = nullptr;
    QTextEdit *m_notes = nullptr;
};

} // namespace plantforge
