// The FCDA names of the IEC 61850 points and their read-only controls.
#include "plantforge/points_auto/Iec61850Fcda.h"

#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace plantforge {

Iec61850Fcda::Iec61850Fcda(platform::db::Connection &db, std::initializer_list<int> tipoPts)
{
    QStringList kinds;
    for (int t : tipoPts)
        kinds << QStringLiteral("EXP_FCDA.TIPO_PT = %1").arg(t);
    platform::db::Statement st = db.prepare(
        ("SELECT EXP_FCDA.ID_TS, FRONTEND_61850.IED_NAME, EXP_FCDA.DATASET, EXP_FCDA.VAR_NAME "
         "FROM FRONTEND_61850, EXP_FCDA WHERE FRONTEND_61850.ID = EXP_FCDA.IED_ID AND "
         "EXP_FCDA.CONTRIB = 0 AND (" +
         kinds.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY EXP_FCDA.ID"))
            .toStdString());
    const auto text = [&st](int i) {
        return st.column(i).isNull() ? QString() : QString::fromStdString(st.column(i).toText());
    };
    while (st.step()) {
        if (st.column(0).isNull())
            continue;
        m_names[st.column(0).toInt()] = {text(1), text(2), text(3)};
    }
}

void Iec61850Fcda::Build(QWidget *parent, QGridLayout *grid, int row, bool withDataset)
{
    BevelSp = makeNamed<QFrame>(parent, "BevelSp");
    BevelSp->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QGridLayout(BevelSp);
    LabelIedName = makeNamed<QLabel>(BevelSp, "LabelIedName", QStringLiteral("IED Name"));
    EditIedName = makeNamed<QLineEdit>(BevelSp, "EditIedName");
    LabelDsetName = makeNamed<QLabel>(BevelSp, "LabelDsetName", QStringLiteral("Dataset Name"));
    EditDatasetName = makeNamed<QLineEdit>(BevelSp, "EditDatasetName");
    LabelFCDA = makeNamed<QLabel>(BevelSp, "LabelFCDA", QStringLiteral("FCDA"));
    EditVarName = makeNamed<QLineEdit>(BevelSp, "EditVarName");
    inner->addWidget(LabelIedName, 0, 0);
    inner->addWidget(EditIedName, 0, 1);
    inner->addWidget(LabelDsetName, 1, 0);
    inner->addWidget(EditDatasetName, 1, 1);
    inner->addWidget(LabelFCDA, 2, 0);
    inner->addWidget(EditVarName, 2, 1);
    LabelDsetName->setVisible(withDataset);
    EditDatasetName->setVisible(withDataset);
    for (QLineEdit *e : {EditIedName, EditDatasetName, EditVarName})
        e->setReadOnly(true);
    Enable(false);
    grid->addWidget(BevelSp, row, 0, 1, grid->columnCount() > 0 ? grid->columnCount() : 1);
}

void Iec61850Fcda::Show(long long point)
{
    const auto it = m_names.find(point);
    const Names names = it == m_names.end() ? Names{} : it->second;
    EditIedName->setText(names.ied);
    EditDatasetName->setText(names.dataset);
    EditVarName->setText(names.var);
}

void Iec61850Fcda::Enable(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelIedName, LabelDsetName, LabelFCDA,
                                                       EditIedName, EditDatasetName, EditVarName})
        w->setEnabled(enable);
}

} // namespace plantforge
