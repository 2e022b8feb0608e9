// The Yes/No question dialog of AskQuestion.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace plantforge {

class TFormQuestion : public QDialog
{
    Q_OBJECT
public:
    explicit TFormQuestion(QWidget *parent = nullptr);

    void setQuestion(const QString &text);

private:
    QLabel *m_imageQuest;
    QLabel *m_labelQuest;
    QPushButton *m_buttonOk;
    QPushButton *m_button1;
};

} // namespace plantforge
