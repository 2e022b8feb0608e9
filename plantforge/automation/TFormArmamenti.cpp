// The summary reads its descriptions and rows once, when it opens.
#include "plantforge/automation/TFormArmamenti.h"

#include "plantforge/automation/ArmingCandidates.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace plantforge {

TFormArmamenti::TFormArmamenti(platform::db::Connection &db, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormArmamenti"));
    setWindowTitle(QStringLiteral("Armamenti"));
    auto candidates = std::make_shared<ArmingCandidates>(ArmingCandidates::readForSummary(db));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    const char *const heads[][2] = {{"LabelBitStr", "Bit String"},
                                    {"LabelCmd", "Carico Corrispondente"},
                                    {"LabelAlarm", "SP Carico Armato"}};
    for (int g = 0; g < 3; ++g) {
        grid->addWidget(makeNamed<QLabel>(this, QLatin1String(heads[g][0]),
                                          QLatin1String(heads[g][1])),
                        0, 1 + 2 * g, 1, 2);
        grid->addWidget(makeNamed<QLabel>(this, QLatin1String(heads[g][0]) + "AutInd",
                                          QStringLiteral("Aut. Ind.")),
                        1, 1 + 2 * g);
        grid->addWidget(makeNamed<QLabel>(this, QLatin1String(heads[g][0]) + "Desc",
                                          QStringLiteral("Desc.")),
                        1, 2 + 2 * g);
    }
    std::array<QLineEdit *, kRows> bitstrings{}, loads{};
    for (int n = 1; n <= kRows; ++n) {
        const QString k = QString::number(n);
        grid->addWidget(makeNamed<QLabel>(this, QStringLiteral("LabelRow") + k, k), n + 1, 0);
        const char *const names[] = {"EditBitStr", "EditBitStrdescr", "EditCmd",
                                     "EditDescr",  "EditAlarm",       "EditAlarmDesc"};
        std::array<QLineEdit *, 6> row{};
        for (int c = 0; c < 6; ++c) {
            row[c] = makeNamed<QLineEdit>(this, QLatin1String(names[c]) + k);
            row[c]->setReadOnly(true);
            if (c % 2 == 1)
                row[c]->setMaxLength(34);
            grid->addWidget(row[c], n + 1, 1 + c);
        }
        bitstrings[n - 1] = row[0];
        loads[n - 1] = row[2];
        const auto describe = [candidates](QLineEdit *descr, const AutomationPoints *points) {
            return [descr, points](const QString &t) {
                descr->setText(t.isEmpty() ? QString() : points->descriptionOfNumber(t));
            };
        };
        connect(row[0], &QLineEdit::textChanged, this, describe(row[1], &candidates->bitstrings));
        connect(row[2], &QLineEdit::textChanged, this, describe(row[3], &candidates->loads));
    }
    auto *buttons = new QHBoxLayout;
    auto *ok = makeNamed<QPushButton>(this, "ButtonOk", QStringLiteral("&Ok"));
    auto *cancel = makeNamed<QPushButton>(this, "ButtonCancel", QStringLiteral("&Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Rows beyond the twentieth have no place here; the editor shows them.
    platform::db::Statement st =
        db.prepare("SELECT OBJ_NUM_BITSTRING, OBJ_NUM_CARICO FROM ARMAMENTI ORDER BY ID");
    for (int k = 0; k < kRows && st.step(); ++k) {
        bitstrings[k]->setText(QString::number(st.column(0).isNull() ? 0 : st.column(0).toInt()));
        loads[k]->setText(QString::number(st.column(1).isNull() ? 0 : st.column(1).toInt()));
    }
}

} // namespace plantforge
