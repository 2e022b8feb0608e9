// Rack windows: pictures of the positions by state, and what a click on a position opens.
#include "linkwatch/ui/CRackDlg.h"

#include "linkwatch/core/CardTypes.h"
#include "linkwatch/ui/CIncongruenceDlg.h"
#include "linkwatch/ui/CLinkwatchDlg.h"
#include "linkwatch/ui/LinkwatchStrings.h"
#include "linkwatch/ui/RackArt.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace linkwatch {

namespace {

// Dialog units to pixels, as the dialog font of the resources lays them out.
QRect du(int x, int y, int w, int h)
{
    return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

// The position buttons in position order.
constexpr int kPositionControls[14] = {1001, 1003, 1004, 1005, 1006, 1007, 1008,
                                       1009, 1010, 1011, 1012, 1013, 1014, 1015};

struct Family
{
    int ok;
    int fault;
    int mismatch;
};

Family familyOf(std::uint8_t configuredType)
{
    switch (configuredType) {
    case 11: case 17: return {184, 185, 186};
    case 5: return {181, 182, 183};
    case 22: return {193, 192, 191};
    default: return {162, 169, 168};
    }
}

// Base rack geometry: x and width of the controls 1001, 1003..1015.
struct BaseSlot
{
    int x;
    int width;
};
constexpr BaseSlot kBaseSlots[14] = {{42, 37},  {80, 37},  {118, 37}, {156, 37}, {194, 37},
                                     {232, 37}, {270, 37}, {383, 60}, {307, 37}, {345, 37},
                                     {444, 58}, {502, 55}, {590, 6},  {593, 6}};

} // namespace

CRackDlg::CRackDlg(CLinkwatchDlg *owner, bool baseRack)
    : QDialog(owner), m_owner(owner), m_base(baseRack)
{
    setObjectName(baseRack ? QStringLiteral("CRackDlg162") : QStringLiteral("CRackDlg136"));
    setModal(false);
    setWindowTitle(QStringLiteral("Subtelaio"));
    // The positions in dialog units assume the dialogs' small font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(du(0, 0, baseRack ? 610 : 609, 377).size());

    auto *left = new QLabel(this);
    left->setObjectName(QStringLiteral("1000"));
    left->setGeometry(du(8, 7, 32, 295));
    left->setPixmap(Picture(152, left->size()));
    auto *right = new QLabel(this);
    right->setObjectName(QStringLiteral("1002"));
    right->setGeometry(du(baseRack ? 562 : 570, 7, 32, 295));
    right->setPixmap(Picture(153, right->size()));

    for (int k = 0; k < 14; ++k) {
        const int id = kPositionControls[k];
        const int x = baseRack ? kBaseSlots[k].x : 42 + 38 * k;
        const int w = baseRack ? kBaseSlots[k].width : 37;
        auto *button = new QPushButton(this);
        button->setObjectName(QString::number(id));
        button->setGeometry(du(x, 10, w, 290));
        button->setIconSize(button->size() - QSize(4, 4));
        button->setFlat(true);
        m_positions[static_cast<std::size_t>(k)] = button;
        const int position = k + 1;
        connect(button, &QPushButton::clicked, this, [this, id, position] {
            if (m_base && id == 1010)
                OnCpuClicked('A');
            else if (m_base && id == 1011)
                OnCpuClicked('B');
            else if (!m_base || position <= 7)
                OnPositionClicked(position);
        });
        auto *name = new QLabel(this);
        name->setObjectName(QString::number(1310 + k));
        name->setGeometry(du(x, 305, std::max(w, 37), 30));
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setWordWrap(true);
        auto *number = new QLabel(this);
        number->setObjectName(QString::number(1016 + k));
        number->setGeometry(du(x, 340, std::max(w, 37), 13));
        number->setAlignment(Qt::AlignHCenter);
    }
    if (baseRack) {
        // The numbers run left to right, while the controls run in resource order.
        const int numberX[] = {42, 80, 118, 156, 194, 232, 270, 307, 345, 383, 444, 502};
        const int numberW[] = {37, 37, 37, 37, 37, 37, 37, 37, 37, 60, 58, 55};
        for (int i = 0; i < 12; ++i)
            label(1016 + i)->setGeometry(du(numberX[i], 340, numberW[i], 13));
        label(1322)->setGeometry(du(590, 305, 8, 9));
        label(1323)->setGeometry(du(593, 305, 8, 9));
    }
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setGeometry(du(281, 356, 50, 14));
    connect(close, &QPushButton::clicked, this, &CRackDlg::reject);
    OnInitDialog();
}

QLabel *CRackDlg::label(int id) const
{
    return findChild<QLabel *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QPushButton *CRackDlg::Control(int id) const
{
    return findChild<QPushButton *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CRackDlg::OnInitDialog()
{
    for (QPushButton *b : m_positions)
        b->hide();
    for (int i = 10; i <= 23; ++i)
        m_paintedStates[static_cast<std::size_t>(i)] = 1;
    m_paintedStates[0] = m_paintedStates[1] = m_paintedStates[3] = 1;
    m_paintedStates[8] = m_paintedStates[9] = 0;
    m_force = true;
}

void CRackDlg::SetRack(int rack)
{
    m_rack = rack;
    if (rack == 0) {
        m_firstCard = 0;
        setWindowTitle(LoadString(105).arg(QStringLiteral("Base")));
    } else {
        m_firstCard = static_cast<std::uint16_t>(14 * rack - 7);
        setWindowTitle(LoadString(105).arg(QStringLiteral("Extension %1").arg(rack)));
    }
    for (int i = 0; i < 12; ++i)
        label(1016 + i)->setText(QString::number(i + 1));
    if (rack == 0) {
        label(1028)->hide();
        label(1029)->hide();
    } else {
        label(1028)->setText(QStringLiteral("13"));
        label(1029)->setText(QStringLiteral("14"));
    }
}

void CRackDlg::FillCardLabels()
{
    const CRtuStatusStore &store = m_owner->Store();
    const int positions = m_base ? 7 : 14;
    for (int p = 0; p < positions; ++p) {
        const int card = m_firstCard + p;
        QLabel *name = label(1310 + p);
        name->setText(CardTypeName(store.ConfiguredType(card), store.SlotFlags(card)).left(50));
        // Long names are drawn smaller rather than cut.
        QFont f = name->font();
        while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(name->text()) > name->width()) {
            f.setPixelSize(f.pixelSize() - 1);
            name->setFont(f);
        }
    }
    if (m_base) {
        label(1317)->setText(QString());
        label(1318)->setText(m_owner->IsCpuMaster('A') ? QStringLiteral("Master")
                                                       : QStringLiteral("Slave"));
        label(1319)->setText(m_owner->IsCpuMaster('B') ? QStringLiteral("Master")
                                                       : QStringLiteral("Slave"));
        for (int id = 1320; id <= 1323; ++id)
            label(id)->setText(QString());
    }
}

void CRackDlg::paint(QPushButton *button, int picture)
{
    if (picture == 0) {
        button->hide();
        button->setProperty("picture", 0);
        return;
    }
    button->setIcon(Picture(picture, button->iconSize()));
    button->setProperty("picture", picture);
    button->show();
}

int CRackDlg::ShownPicture(int control) const
{
    QPushButton *b = Control(control);
    return b && b->isVisible() ? b->property("picture").toInt() : 0;
}

void CRackDlg::Refresh()
{
    const CRtuStatusStore &store = m_owner->Store();
    auto changed = [this](int slot, std::int16_t s) {
        std::int16_t &painted = m_paintedStates[static_cast<std::size_t>(slot)];
        if (s == painted && !m_force)
            return false;
        painted = s;
        return true;
    };
    const int positions = m_base ? 7 : 14;
    for (int k = 0; k < positions; ++k) {
        const int card = m_firstCard + k;
        const std::int16_t s = store.State(StateIndex::FirstCard + card);
        if (!changed(10 + k, s))
            continue;
        const Family f = familyOf(store.ConfiguredType(card));
        int picture = 0;
        if (s == UnitState::Ok)
            picture = f.ok;
        else if (s == UnitState::Fault || s == UnitState::NotConfigured)
            picture = f.fault;
        else if (s == UnitState::Mismatch)
            picture = f.mismatch;
        paint(m_positions[static_cast<std::size_t>(k)], picture);
    }
    if (m_base) {
        auto threeState = [](std::int16_t s, int ok, int fault, int mismatch) {
            return s == UnitState::Ok ? ok
                   : s == UnitState::Fault ? fault
                   : s == UnitState::Mismatch ? mismatch
                                              : 0;
        };
        const std::int16_t time = store.State(StateIndex::TimeGps);
        if (changed(3, time))
            paint(Control(1009), threeState(time, 163, 173, 172));
        const std::int16_t cpuA = store.State(StateIndex::CpuA);
        if (changed(0, cpuA))
            paint(Control(1010), threeState(cpuA, 164, 171, 170));
        const std::int16_t cpuB = store.State(StateIndex::CpuB);
        if (changed(1, cpuB))
            paint(Control(1011), threeState(cpuB, 164, 171, 170));
        const int supplies[2][2] = {{StateIndex::PowerSupply1, 1012}, {StateIndex::PowerSupply2, 1013}};
        for (int i = 0; i < 2; ++i) {
            const std::int16_t s = store.State(supplies[i][0]);
            if (!changed(8 + i, s))
                continue;
            // A supply state other than these leaves the button as it was painted.
            if (s == UnitState::Absent)
                paint(Control(supplies[i][1]), 0);
            else if (s == UnitState::Ok)
                paint(Control(supplies[i][1]), 165);
            else if (s == UnitState::Fault)
                paint(Control(supplies[i][1]), 167);
        }
    }
    m_force = false;
}

void CRackDlg::OnPositionClicked(int p)
{
    const int card = m_base ? p - 1 : 14 * m_rack + p - 8;
    const CRtuStatusStore &store = m_owner->Store();
    const std::uint8_t t = store.ConfiguredType(card);
    const std::uint8_t e = store.EquippedType(card);
    const std::int16_t s = store.State(StateIndex::FirstCard + card);
    if (s == UnitState::Mismatch) {
        CIncongruenceDlg dialog(this);
        dialog.SetCardTypes(t, e);
        dialog.exec();
        return;
    }
    if (s == UnitState::NotConfigured) {
        platform::ui::infoBox(this, windowTitle(), LoadString(109).arg(card + 1));
        return;
    }
    if (e == 0) {
        if (!m_owner->FocusCardWindow(card))
            platform::ui::infoBox(this, windowTitle(), LoadString(126).arg(card + 1));
        return;
    }
    if (t != 19 && t != 20)
        m_owner->OpenCardWindow(card);
}

void CRackDlg::OnCpuClicked(char letter)
{
    if (m_owner->IsCpuMissing(letter)) {
        platform::ui::infoBox(this, windowTitle(),
                              LoadString(126).arg(letter == 'A' ? QStringLiteral("Cpu A")
                                                                : QStringLiteral("Cpu B")));
        return;
    }
    m_owner->OpenCpuWindow(letter);
}

void CRackDlg::done(int result)
{
    if (!m_removed) {
        m_removed = true;
        m_owner->RemoveRackWindow(this);
    }
    QDialog::done(result);
    deleteLater();
}

void CRackDlg::closeEvent(QCloseEvent *event)
{
    if (!m_removed) {
        m_removed = true;
        m_owner->RemoveRackWindow(this);
    }
    event->accept();
    deleteLater();
}

} // namespace linkwatch
