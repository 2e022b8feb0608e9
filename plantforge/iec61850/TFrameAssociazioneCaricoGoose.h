// One row of the load-to-GOOSE association: whether the arming row's load is published by
// GOOSE, through which control block, and the load and load-shedding point beside it.
#pragma once

#include <QFrame>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace plantforge {

class TFrameAssociazioneCaricoGoose : public QFrame
{
    Q_OBJECT
public:
    // The block texts of the test load: its block exists, or it does not (never enabled).
    static constexpr const char *kTestBlock = "GCBP";
    static constexpr const char *kNoTestBlock = "NOGCBP";

    // `name` names the frame; its parts keep their own names within it.
    explicit TFrameAssociazioneCaricoGoose(const QString &name, QWidget *parent = nullptr);

    void SetRow(bool enabled, const QString &block, const QString &loadIndex, const QString &loadDescr,
                const QString &tsIndex, const QString &tsDescr, const QStringList &blocks);
    std::pair<bool, QString> GetRow() const;

    QFrame *PanelData;
    QCheckBox *CheckBoxAbil;
    QComboBox *ComboBoxGCB;
    QLineEdit *EditIdCmd, *EditDescrCmd, *EditIdTS, *EditDescrTS;

public slots:
    void CheckBoxAbilClick();

private:
    QString m_block;
};

} // namespace plantforge
