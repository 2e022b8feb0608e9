// The file transfer form: general parameters on the record editor's single row, the six
// centres' rows, the CPU card's file-transfer points and the sub-RTU ranges, saved together.
#include "plantforge/cardparams/TfrmFileTransf.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/SubRtuFilesPage.h"
#include "plantforge/cardparams/TFrameFileTransfer.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/cardparams/Tframe_generic_fault.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kSectionNotMultiple = 75;
constexpr int kRangeNotConfigured = 1093;
constexpr int kRangeStartAfterEnd = 1094;
constexpr int kRangeStartEven = 1095;
constexpr int kRangeEndOdd = 1096;
constexpr int kRangeOutsideFiles = 1097;
constexpr int kCpuCardType = 1;

const char *const kFaultNames[] = {"Transparent File Ready", "Comtrade File Ready",
                                   "RCE File Ready", "RCE Transfer Fail", "RCE File Overwritten"};
// TIPOGUASTO of the five points of each centre, in the order of kFaultNames.
constexpr int kFaultKinds[6][5] = {{501, 502, 507, 508, 509}, {503, 504, 510, 511, 512},
                                   {505, 506, 513, 514, 515}, {540, 541, 516, 517, 518},
                                   {542, 543, 519, 520, 521}, {544, 545, 522, 523, 524}};

QLineEdit *digits(QWidget *parent, const char *name, int maxLength)
{
    auto *e = makeNamed<QLineEdit>(parent, QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setFixedWidth(90);
    // Only digits and backspace reach the edit.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QString centreLetter(int centre)
{
    return QString(QChar(u'A' + centre));
}

} // namespace

TfrmFileTransf::TfrmFileTransf(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("FileTransfer_GenParms")}, parent)
{
    setObjectName(QStringLiteral("frmFileTransf"));
    setWindowTitle(QStringLiteral("File Transfer"));
    m_cpuCard =
        db.scalar("SELECT ID_SCHEDA FROM EQUIPAGGIAMENTO WHERE IDTIPOSCHEDA = ?", {kCpuCardType})
            .toInt();

    PageControl1 = makeNamed<QTabWidget>(ClientArea(), QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(true);
    PageControl1->tabBar()->setExpanding(false);
    frame_dig_diag_treat1 =
        new Tframe_dig_diag_treat(db, m_frames, "frame_dig_diag_treat1", false, ClientArea());
    frame_dig_diag_treat1->OnChange = [this] { changed(); };
    m_general = buildGeneral();
    PageControl1->addTab(m_general, QStringLiteral("General"));
    for (int c = 0; c < kCentres; ++c)
        PageControl1->addTab(buildCentre(c), QStringLiteral("Center ") + centreLetter(c));
    m_subRtus = new SubRtuFilesPage(db, PageControl1);
    m_subRtus->OnModified = [this] { changed(); };
    PageControl1->addTab(m_subRtus, QStringLiteral("Files from SubRtus"));
    PageControl1->addTab(buildFaultRecorder(), QStringLiteral("Fault Recorder Index"));
    cardlayout::besideTreatment(ClientArea(), PageControl1, frame_dig_diag_treat1);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmFileTransf::PageControl1Change);

    bindGeneral();
    for (TFrameFileTransfer *f : CentreFrames)
        f->Load();
    for (std::size_t i = 0; i < m_frames.faults.size(); ++i)
        m_frames.faults[i]->LoadPoint(m_cpuCard, static_cast<int>(i));
    frame_dig_diag_treat1->LoadCard(m_cpuCard, true);
    m_subRtus->LoadSubRtuRanges();
    LoadSingleRow();
    PageControl1Change();
}

TfrmFileTransf::~TfrmFileTransf() = default;

QWidget *TfrmFileTransf::buildGeneral()
{
    auto *page = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheetGeneral"));
    auto spin = [&](const char *name, int maxLength, QLineEdit *&edit) {
        edit = digits(page, name, maxLength);
        edit->setFixedWidth(70);
        QPushButton *up =
            makeSpinButton(page, QLatin1String(name) + QStringLiteral("Up"), QStringLiteral("+"));
        QPushButton *down =
            makeSpinButton(page, QLatin1String(name) + QStringLiteral("Down"), QStringLiteral("-"));
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(edit);
        row->addWidget(up);
        row->addWidget(down);
        row->addStretch();
        return std::tuple{row, up, down};
    };
    auto [interRow, interUp, interDown] = spin("EditInterFrame", 4, EditInterFrame);
    auto [sectionRow, sectionUp, sectionDown] = spin("EditLenOfSection", 5, EditLenOfSection);
    auto [segmentRow, segmentUp, segmentDown] = spin("EditLenOfSegment", 4, EditLenOfSegment);
    m_interframe = new TGestRange(EditInterFrame, interUp, interDown, 1, 10, 1, 1);
    m_section = new TGestRange(EditLenOfSection, sectionUp, sectionDown, 1, 65535, 1, 1);
    m_segment = new TGestRange(EditLenOfSegment, segmentUp, segmentDown, 1, 234, 1, 1);
    CBOverWrite = makeNamed<QCheckBox>(page, QStringLiteral("CBOverWrite"),
                                       QStringLiteral("Over Write Enable"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Interframe Time (s)"), page), 0, 0);
    grid->addLayout(interRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Length On Section (Bytes)"), page), 1, 0);
    grid->addLayout(sectionRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Length of Segment (bytes)"), page), 2, 0);
    grid->addLayout(segmentRow, 2, 1);
    grid->addWidget(CBOverWrite, 3, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget *TfrmFileTransf::buildCentre(int centre)
{
    auto *page = makeNamed<QWidget>(PageControl1,
                                    QStringLiteral("TabSheetCenter%1").arg(centreLetter(centre)));
    CentrePages[centre] = page;
    const QByteArray frameName = "FrameFileTransfer" + QByteArray::number(centre + 1);
    CentreFrames[centre] = new TFrameFileTransfer(Database(), frameName.constData(), centre, page);
    for (QLineEdit *e : CentreFrames[centre]->findChildren<QLineEdit *>())
        WatchForChanges(e);
    for (QCheckBox *b : CentreFrames[centre]->findChildren<QCheckBox *>())
        WatchForChanges(b);
    // The intervals and the centre's points on pages of their own, so that each fits a small
    // screen with the treatment beside it.
    auto *inner = makeNamed<QTabWidget>(
        page, QStringLiteral("PageControlCenter%1").arg(centreLetter(centre)));
    const char *innerPages[] = {"Files", "File Ready Signals", "RCE Signals"};
    QWidget *sheets[3];
    for (int i = 0; i < 3; ++i) {
        sheets[i] = makeNamed<QWidget>(
            inner, QStringLiteral("TabSheet%1%2").arg(i).arg(centreLetter(centre)));
        inner->addTab(sheets[i], QString::fromLatin1(innerPages[i]));
    }
    CentreFrames[centre]->setParent(sheets[0]);
    cardlayout::stackFrames(sheets[0], {CentreFrames[centre]});
    QVBoxLayout *column[2] = {new QVBoxLayout(sheets[1]), new QVBoxLayout(sheets[2])};
    for (int k = 0; k < 5; ++k) {
        const QString name = QString::fromLatin1(kFaultNames[k]);
        const QByteArray object = "frame_generic_fault" + QByteArray::number(centre * 5 + k + 1);
        // The descriptions live as long as the frame: the frame copies them at once.
        const std::u16string description =
            (name + QStringLiteral(" Center ") + centreLetter(centre)).toStdU16String();
        const std::u16string caption = name.toStdU16String();
        auto *frame = new Tframe_generic_fault(
            Database(), m_frames,
            Tframe_generic_fault::Fault{object.constData(), caption.c_str(), kFaultKinds[centre][k],
                                        description.c_str()},
            sheets[k < 2 ? 1 : 2]);
        frame->OnChange = [this] { changed(); };
        if (k == 0)
            m_fileReady[centre] = frame;
        if (k == 1)
            m_comtradeReady[centre] = frame;
        column[k < 2 ? 0 : 1]->addWidget(frame);
    }
    for (QVBoxLayout *c : column)
        c->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(inner);
    return page;
}

QWidget *TfrmFileTransf::buildFaultRecorder()
{
    auto *page = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheetFaultRec"));
    auto *group = makeNamed<QGroupBox>(page, QStringLiteral("GroupBoxFaultRec"));
    group->setTitle(QStringLiteral("Transparent File"));
    EditStartFaultRec = digits(group, "EditStartFaultRec", 8);
    EditEndFaultRec = digits(group, "EditEndFaultRec", 8);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Iec Interval Start"), group), 0, 0);
    grid->addWidget(EditStartFaultRec, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Iec Interval End"), group), 1, 0);
    grid->addWidget(EditEndFaultRec, 1, 1);
    grid->addWidget(
        new QLabel(QStringLiteral("Note: CFG file index always ODD, DAT file index always EVEN"),
                   group),
        2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

void TfrmFileTransf::bindGeneral()
{
    const QString table = QStringLiteral("FileTransfer_GenParms");
    // The spins are read with their warning by the checks, before anything is written.
    static constexpr Binding kGeneral[] = {
        {"EditInterFrame", u"", withDefault(range("Interframe", false), "10")},
        {"EditLenOfSection", u"", withDefault(range("LenOfSection", false), "1024")},
        {"EditLenOfSegment", u"", withDefault(range("LenOfSegment", false), "128")},
        {"CBOverWrite", u"", yesNo("OverwriteEnable")},
        // A range of 0 is no range: the edit stays empty, and an empty edit stores 0.
        {"EditStartFaultRec", u"", blankZero("FAULT_REC_INDEX_START")},
        {"EditEndFaultRec", u"", blankZero("FAULT_REC_INDEX_END")},
    };
    BindControls(table, kGeneral);
}

void TfrmFileTransf::changed()
{
    if (!IsFilling())
        SetModified();
}

// --- checks ---------------------------------------------------------------------------------

bool TfrmFileTransf::Validate()
{
    if (!m_subRtus->CheckSubRtuRecord())
        return false;
    m_subRtus->StoreSubRtuRecord();
    const int section = m_section->GetValue(true), segment = m_segment->GetValue(true);
    m_interframe->GetValue(true);
    if (section % segment != 0) {
        PageControl1->setCurrentWidget(m_general);
        EditLenOfSection->setFocus();
        ShowErrorMessage(kSectionNotMultiple, this);
        return false;
    }
    for (int c = 0; c < kCentres; ++c)
        if (!CentreFrames[c]->Validate(PageControl1, CentrePages[c]))
            return false;
    if (!CheckIntervalOverlaps())
        return false;
    // Every point here belongs to the CPU card: without one they would belong to no card.
    if (m_cpuCard == 0 && m_frames.anyFaultUsed()) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("The plant has no CPU card: the file transfer "
                                              "points cannot be saved. Equip the CPU card "
                                              "first or set the points to \"Not Used\"."));
        return false;
    }
    for (Tframe_generic_fault *f : m_frames.faults)
        if (!f->Validate())
            return false;
    if (!ValidateFaultRecorderRange())
        return false;
    if (!m_subRtus->CheckCommonAddresses(CentreFrames))
        return false;
    m_kept.clear();
    for (Tframe_generic_fault *f : m_frames.faults)
        m_kept.push_back(f->snapshot());
    return true;
}

bool TfrmFileTransf::CheckIntervalOverlaps()
{
    for (TFrameFileTransfer *p : CentreFrames) {
        for (TFrameFileTransfer *q : CentreFrames) {
            const struct
            {
                TFrameFileTransfer::Interval a, b;
                QLineEdit *focus;
            } pairs[] = {{p->Transparent(), q->Rce(), p->EditStartTrasparent},
                         {p->Transparent(), q->RceElkan(), p->EditStartTrasparent},
                         {p->Rce(), q->RceElkan(), p->EditStartRCE}};
            for (const auto &pair : pairs) {
                if (!TFrameFileTransfer::CheckOverlap(pair.a.start, pair.a.end, pair.b.start,
                                                      pair.b.end)) {
                    ShowCentrePage(p->Centre());
                    pair.focus->setFocus();
                    return false;
                }
            }
        }
    }
    return true;
}

bool TfrmFileTransf::ValidateFaultRecorderRange()
{
    // An index is all of its text: one followed by a pasted NUL would pass as that number
    // and be stored as the raw text.
    for (QLineEdit *edit : {EditStartFaultRec, EditEndFaultRec}) {
        if (!edit->text().isEmpty() && !WholeNumber::parse(edit->text(), 0)) {
            for (QWidget *w = edit; w; w = w->parentWidget())
                if (PageControl1->indexOf(w) >= 0)
                    PageControl1->setCurrentWidget(w);
            edit->setFocus();
            platform::ui::errorBox(this, ProgramFileName(), WholeNumber::notANumber(edit->text()));
            return false;
        }
    }
    const long long start = WholeNumber::parse(EditStartFaultRec->text(), 0).value_or(0);
    const long long end = WholeNumber::parse(EditEndFaultRec->text(), 0).value_or(0);
    if (start == 0 && end == 0)
        return true;
    int message = 0;
    if (start == 0 || end == 0)
        message = kRangeNotConfigured;
    else if (start > end)
        message = kRangeStartAfterEnd;
    else if (start % 2 == 0)
        message = kRangeStartEven;
    else if (end % 2 != 0)
        message = kRangeEndOdd;
    for (int c = 0; c < kCentres && message == 0; ++c) {
        const TFrameFileTransfer::Interval t = CentreFrames[c]->Transparent();
        if (t.start != 0 && (start < t.start || end > t.end))
            message = kRangeOutsideFiles;
    }
    if (message == 0)
        return true;
    ShowErrorMessage(message, this);
    return false;
}

void TfrmFileTransf::ShowCentrePage(int centre)
{
    PageControl1->setCurrentWidget(CentrePages[centre]);
}

// --- saving ---------------------------------------------------------------------------------

void TfrmFileTransf::AfterSave()
{
    for (TFrameFileTransfer *f : CentreFrames)
        f->Save();
    for (Tframe_generic_fault *f : m_frames.faults)
        f->Save();
    frame_dig_diag_treat1->SaveCard();
    SaveFileReadyPoints();
    // The sub-RTU ranges go with the rest, so nothing edited is left unsaved by Apply.
    m_subRtus->SaveSubRtuRanges();
}

void TfrmFileTransf::SaveFileReadyPoints()
{
    auto update = Database().prepare(
        "UPDATE FileTransfer_Parms SET ID_PT_FileReady = ?, ID_PT_ComTrade = ? WHERE Center = ?");
    for (int c = 0; c < kCentres; ++c) {
        update.reset();
        update.bindAll({m_fileReady[c]->PointId(), m_comtradeReady[c]->PointId(), c});
        update.step();
    }
}

void TfrmFileTransf::AfterCommit()
{
    for (TFrameFileTransfer *f : CentreFrames)
        f->AfterCommit();
    m_subRtus->AfterCommit();
}

void TfrmFileTransf::restoreFrames()
{
    // The transaction is rolled back: the frames hold again what is stored.
    for (std::size_t i = 0; i < m_frames.faults.size() && i < m_kept.size(); ++i)
        m_frames.faults[i]->restore(m_kept[i]);
}

void TfrmFileTransf::ReportMainWriteError(const platform::DbError &error)
{
    restoreFrames();
    Tfrm_base_db_table::ReportMainWriteError(error);
}

void TfrmFileTransf::ReportDetailWriteError(const platform::DbError &error)
{
    restoreFrames();
    Tfrm_base_db_table::ReportDetailWriteError(error);
}

void TfrmFileTransf::closeEvent(QCloseEvent *event)
{
    // Edits of the shown sub-RTU count as changes the close question protects.
    m_subRtus->StoreSubRtuRecord();
    Tfrm_base_db_table::closeEvent(event);
}

void TfrmFileTransf::PageControl1Change()
{
    QWidget *page = PageControl1->currentWidget();
    frame_dig_diag_treat1->setVisible(page != m_general && page != m_subRtus);
}

} // namespace plantforge
