// The digital telemeasure editor and, with the time tag, its twin.
#include "plantforge/points_local/Tfrm_telemis_digit.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/points_local/DetailPanels.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/SpinControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace plantforge {
namespace {

constexpr char kPoints[] = "MEASUREDNORMALIZEDVALUE";
constexpr char kDetail[] = "TELEMISURADIGITALE";

} // namespace

Tfrm_telemis_digit::Tfrm_telemis_digit(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_telemis_digit(db, mdiParent, false)
{}

Tfrm_telemis_digit::Tfrm_telemis_digit(platform::db::Connection &db, QWidget *mdiParent,
                                       bool timeTagged)
    : Tfrm_telemis_ana(db, mdiParent, timeTagged, DigitalKind{})
{
    setObjectName(timeTagged ? QStringLiteral("frm_telemis_digit_wtt")
                             : QStringLiteral("frm_telemis_digit"));
    setWindowTitle(timeTagged
                       ? QStringLiteral("Digital Telemeasurement - Measured Value with Time-Tag")
                       : QStringLiteral("Digital Telemeasurement - Measured Value"));
    buildDigitalPage(MeasurePage());
    bindDigitalColumns();
    EnableDetailControls(false);
    CompactLayouts(DetailArea());
}

void Tfrm_telemis_digit::buildDigitalPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    RadioGroupSigType = new RadioGroup(page, QStringLiteral("RadioGroupSigType"),
                                       QStringLiteral("Signal Type"),
                                       {QStringLiteral("BCD"), QStringLiteral("GRAY"),
                                        QStringLiteral("BINARY")},
                                       3);
    grid->addWidget(RadioGroupSigType, 0, 0, 1, 2);
    const auto countPanel = [&](const char *name, const QString &caption, const char *e,
                                const char *up, const char *down, SpinControl &spin) {
        QGroupBox *box = MakePanel(page, name, caption);
        auto *g = new QGridLayout(box);
        spin = MakeSpinControl(box, g, 0, 0, e, up, down);
        grid->addWidget(box, 0, 2, 1, 2);
        return box;
    };
    SpinControl bcd, gray, bin;
    PanelBCD = countPanel("PanelBCD", QStringLiteral(" N Digits"), "EditNumCifreBCD",
                          "BtnUpNumCifreBCD", "BtnDwNumCifreBCD", bcd);
    PanelGray = countPanel("PanelGray", QStringLiteral(" N Bits"), "EditNumCifreGray",
                           "BtnUpNumCifreGray", "BtnDwNumCifreGray", gray);
    PanelBinary = countPanel("PanelBinary", QStringLiteral(" N Bits"), "EditNumCifreBin",
                             "BtnUpNumCifreBin", "BtnDwNumCifreBin", bin);
    EditNumCifreBCD = bcd.edit;
    EditNumCifreGray = gray.edit;
    EditNumCifreBin = bin.edit;

    RadioGroupMovDev = new RadioGroup(page, QStringLiteral("RadioGroupMovDev"),
                                      QStringLiteral("Moving device criterion format"),
                                      {QStringLiteral("State"), QStringLiteral("Pulse"),
                                       QStringLiteral("Time-out")},
                                      3);
    grid->addWidget(RadioGroupMovDev, 1, 0, 1, 2);
    PanelDevState = MakePanel(page, "PanelDevState", QStringLiteral("Rest State"));
    auto *state = new QGridLayout(PanelDevState);
    MakeOpClPair(PanelDevState, state, RBStateOpen, "RBStateOpen", RBStateClose, "RBStateClose");
    PanelDevPulse = MakePanel(page, "PanelDevPulse", QStringLiteral("Rest State"));
    auto *pulse = new QGridLayout(PanelDevPulse);
    MakeOpClPair(PanelDevPulse, pulse, RBPulseOpen, "RBPulseOpen", RBPulseClose, "RBPulseClose");
    pulse->addWidget(
        makeNamed<QLabel>(PanelDevPulse, "Label11", QStringLiteral("Min.Pulse Dur. (ms)")), 0, 2);
    const SpinControl p =
        MakeSpinControl(PanelDevPulse, pulse, 0, 3, "EditPulsDur", "BtnUpPulsDur", "BtnDwPulsDur");
    EditPulsDur = p.edit;
    PanelDevTmo = MakePanel(page, "PanelDevTmo", QStringLiteral("Idle time (ms)"));
    auto *tmo = new QGridLayout(PanelDevTmo);
    const SpinControl i =
        MakeSpinControl(PanelDevTmo, tmo, 0, 0, "EditIdle", "BtnUpIdle", "BtnDwIdle");
    EditIdle = i.edit;
    for (QGroupBox *box : {PanelDevState, PanelDevPulse, PanelDevTmo})
        grid->addWidget(box, 1, 2, 1, 2);

    Panelbit = MakePanel(page, "Panelbit", QStringLiteral("Input State Associated to Bit 1"));
    auto *bit = new QGridLayout(Panelbit);
    MakeOpClPair(Panelbit, bit, RBInpOpen, "RBInpOpen", RBInpClose, "RBInpClose");
    bit->addWidget(makeNamed<QLabel>(Panelbit, "Label12", QStringLiteral("Bumpless Filter (ms)")),
                   0, 2);
    const SpinControl b =
        MakeSpinControl(Panelbit, bit, 0, 3, "EditBumpless", "BtnUpBumpless", "BtnDwBumpless");
    EditBumpless = b.edit;
    grid->addWidget(Panelbit, 2, 0, 1, 4);

    // The thresholds on the left with the disabled groups beside, as in the analog editor.
    const auto spin = [&](int row, int column, const char *caption, const char *e,
                          const char *up, const char *down) {
        return MakeLabelledSpinControl(page, grid, row, column, caption, e, up, down);
    };
    const SpinControl hh = spin(3, 0, "HH (%)", "EditHH", "BtnUpHH", "BtnDwHH");
    const SpinControl h = spin(4, 0, "H (%)", "EditH", "BtnUpH", "BtnDwH");
    const SpinControl g3 = spin(4, 2, "Group", "Edit3", "BtnUp3", "BtnDw3");
    const SpinControl l = spin(5, 0, "L (%)", "EditL", "BtnUpL", "BtnDwL");
    const SpinControl g2 = spin(5, 2, "Group", "Edit2", "BtnUp2", "BtnDw2");
    const SpinControl ll = spin(6, 0, "LL (%)", "EditLL", "BtnUpLL", "BtnDwLL");
    const SpinControl hist = spin(7, 0, "Histeresys (%)", "EditHist", "BtnUpHist", "BtnDwHist");
    const SpinControl filt =
        spin(7, 2, "Alarm filter (s)", "EditAlFilt", "BtnUpAlFilt", "BtnDwAlFilt");
    const SpinControl red =
        spin(8, 0, "Data Reduction (%)", "EditDataRed", "BtnUpDataRed", "BtnDwDataRed");
    const SpinControl g8 = spin(8, 2, "Group", "Edit8", "BtnUp8", "BtnDw8");
    grid->setRowStretch(9, 1);
    EditHH = hh.edit;
    EditH = h.edit;
    EditL = l.edit;
    EditLL = ll.edit;
    EditHist = hist.edit;
    EditAlFilt = filt.edit;
    EditDataRed = red.edit;
    Edit3 = g3.edit;
    Edit2 = g2.edit;
    Edit8 = g8.edit;
    // The groups beside H, L and the data reduction are bound to nothing.
    for (const SpinControl &g : {g3, g2, g8})
        for (QWidget *w : std::initializer_list<QWidget *>{g.edit, g.up, g.down})
            w->setEnabled(false);

    RadioGroupSigType->SetItemIndex(0);
    RadioGroupMovDev->SetItemIndex(0);
    for (QLineEdit *e : {EditPulsDur, EditIdle})
        e->setText(QStringLiteral("50"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{PanelGray, PanelBinary, PanelDevPulse, PanelDevTmo})
        w->hide();

    BcdDigitsRange = new TGestRange(EditNumCifreBCD, bcd.up, bcd.down, 1, 4, 1, 1);
    GrayBitsRange = new TGestRange(EditNumCifreGray, gray.up, gray.down, 7, 14, 1, 1);
    BinBitsRange = new TGestRange(EditNumCifreBin, bin.up, bin.down, 8, 16, 1, 1);
    PulseRange = new TGestRange(EditPulsDur, p.up, p.down, 50, 300, 50, 1);
    IdleRange = new TGestRange(EditIdle, i.up, i.down, 50, 12750, 50, 1);
    FilterRange = new TGestRange(EditBumpless, b.up, b.down, 10, 60, 10, 1);
    const auto threshold = [](const SpinControl &s) {
        return new TGestRange(s.edit, s.up, s.down, -5, 1000, 5, 10, -5, QStringLiteral("-1"),
                              QString());
    };
    HHRange = threshold(hh);
    HRange = threshold(h);
    LRange = threshold(l);
    LLRange = threshold(ll);
    HystRange = new TGestRange(hist.edit, hist.up, hist.down, 0, 127, 1, 10, 0,
                               QStringLiteral("-1"), QString());
    AlarmFilterRange =
        new TGestRange(filt.edit, filt.up, filt.down, 0, 2550, 1, 10, 0, QString(), QString());
    DataRedRange = new TGestRange(red.edit, red.up, red.down, 0, 127, 1, 10);

    m_pageControls = {RadioGroupSigType, RadioGroupMovDev, PanelBCD,  PanelGray,
                      PanelBinary,       PanelDevState,    PanelDevPulse, PanelDevTmo,
                      Panelbit};
    for (const SpinControl &s : {hh, h, l, ll, hist, filt, red})
        for (QWidget *w : std::initializer_list<QWidget *>{s.edit, s.up, s.down})
            m_pageControls.push_back(w);
}

void Tfrm_telemis_digit::bindDigitalColumns()
{
    const QString points = QLatin1String(kPoints);
    const QString detail = QLatin1String(kDetail);
    AddDetailsTable(detail, points, QStringLiteral("INDICEMNV"), QStringLiteral("ID"));
    static const Binding kBound[] = {
        {"RadioGroupSigType", u"", withDefault(itemIndex("TMD_Tipo"), "0")},
        {"RadioGroupMovDev", u"", withDefault(itemIndex("TMD_CriterioOrgMoto"), "0")},
        {"RBStateOpen", u"", withDefault(statePair("TMD_StatoRiposoStato", "RBStateClose"), "0")},
        {"RBPulseOpen", u"", withDefault(statePair("TMD_StatoRiposoImpulso", "RBPulseClose"), "0")},
        {"EditPulsDur", u"", steppedRange("TMD_DurMinImpulso")},
        {"EditIdle", u"", steppedRange("TMD_DurTempoAttesa")},
        {"RBInpOpen", u"", statePair("TMD_StatoIngressi", "RBInpClose")},
        {"EditBumpless", u"", steppedRange("TMD_FiltroAntiR")},
        {nullptr, u"",
         withDefault(
             member<&Tfrm_telemis_digit::GetCount, &Tfrm_telemis_digit::SetCount>("NumCifreOrBit"),
             "4")},
        // Percent values as shown (95.5), an empty threshold as -1.
        {"EditHH", u"", range("TMD_AllarmeAltoValore")},
        {"EditH", u"", range("TMD_PreAllarmeAltoValore")},
        {"EditL", u"", range("TMD_PreAllarmeBassoValore")},
        {"EditLL", u"", range("TMD_AllarmeBassoValore")},
        {"EditHist", u"", withDefault(range("TMD_Isteresi"), "0.1")},
        {"EditAlFilt", u"", range("TMD_FiltroAll")},
        {"EditDataRed", u"", range("TMD_DataReduction")},
        {nullptr, u"", occupation("Id_OccupazioneC1")},
    };
    BindControls(detail, kBound);
    for (QLineEdit *e : {EditNumCifreBCD, EditNumCifreGray, EditNumCifreBin})
        WatchForChanges(e);
    connect(RadioGroupSigType, &RadioGroup::Selected, this,
            &Tfrm_telemis_digit::RadioGroupSigTypeClick);
    connect(RadioGroupMovDev, &RadioGroup::Selected, this,
            &Tfrm_telemis_digit::RadioGroupMovDevClick);
}

QString Tfrm_telemis_digit::GetCount()
{
    switch (RadioGroupSigType->ItemIndex()) {
    case 0:
        return QString::number(BcdDigitsRange->GetValue(true));
    case 1:
        return QString::number(GrayBitsRange->GetValue(true));
    case 2:
        return QString::number(BinBitsRange->GetValue(true));
    default:
        return {};
    }
}

void Tfrm_telemis_digit::SetCount(const QString &text)
{
    const int n = text.trimmed().toInt();
    for (TGestRange *r : {BcdDigitsRange, GrayBitsRange, BinBitsRange})
        r->SetValue(n);
}

int Tfrm_telemis_digit::GetPositionCount() const
{
    switch (RadioGroupSigType->ItemIndex()) {
    case 0:
        return 4 * BcdDigitsRange->GetValue(false) + 1;
    case 1:
        return GrayBitsRange->GetValue(false) + 1;
    case 2:
        return BinBitsRange->GetValue(false) + 1;
    default:
        return 0;
    }
}

void Tfrm_telemis_digit::RadioGroupSigTypeClick()
{
    const int item = RadioGroupSigType->ItemIndex();
    PanelBCD->setVisible(item == 0);
    PanelGray->setVisible(item == 1);
    PanelBinary->setVisible(item == 2);
    ChangedByUser();
}

void Tfrm_telemis_digit::RadioGroupMovDevClick()
{
    const int item = RadioGroupMovDev->ItemIndex();
    PanelDevState->setVisible(item == 0);
    PanelDevPulse->setVisible(item == 1);
    PanelDevTmo->setVisible(item == 2);
    ChangedByUser();
}

QString Tfrm_telemis_digit::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT A.ID, A.INDICEMNV AS INDICEMNV, A.WTT, A.Descrizione, A.GRUPPO, "
               "A.TIPOPUNTO, A.DescrUnitTecno, A.FondoScalaSupUnitTecno, "
               "A.FondoScalaInfUnitTecno, A.ValCampoIngSup, A.ValCampoIngInf, "
               "A.CifreDaStamparePrima, A.CifreDaStampareDopo, A.StatoLogLocale, "
               "A.StatoStampaLocale, A.INVIODELTA, A.INVIOCICLICO, A.NUMCICLI, "
               "A.IEC_Measure_Type, A.IEC_Normalized_Type, A.STATOCENTROA, A.STATOCENTROB, "
               "A.STATOCENTROC, A.DATASET_ID_A, A.DATASET_ID_B, A.DATASET_ID_C, B.TMD_Tipo, "
               "B.NumCifreOrBit, B.TMD_CriterioOrgMoto, B.TMD_StatoRiposoStato, "
               "B.TMD_StatoRiposoImpulso, B.TMD_DurMinImpulso, B.TMD_DurTempoAttesa, "
               "B.TMD_StatoIngressi, B.TMD_FiltroAntiR, B.TMD_AllarmeAltoValore, "
               "B.TMD_PreAllarmeAltoValore, B.TMD_PreAllarmeBassoValore, "
               "B.TMD_AllarmeBassoValore, B.TMD_Isteresi, B.TMD_FiltroAll, B.TMD_DataReduction, "
               "B.Id_OccupazioneC1 FROM MEASUREDNORMALIZEDVALUE AS A, TELEMISURADIGITALE AS B "
               "WHERE B.INDICEMNV = A.ID AND A.WTT = ") +
           WttLiteral();
}

bool Tfrm_telemis_digit::AcceptsBoardType(int boardType) const
{
    return IsDigitalInputBoard(boardType);
}

int Tfrm_telemis_digit::GetMixedSection(int boardType) const
{
    return DigitalInputSection(boardType);
}

void Tfrm_telemis_digit::EnableDetailControls(bool enable)
{
    for (QWidget *w : m_generalControls)
        w->setEnabled(enable);
    for (QWidget *w : m_pageControls)
        w->setEnabled(enable);
}

bool Tfrm_telemis_digit::ValidateDetails()
{
    // Equal scaled ranges pass here; the local boxes without event boxes store 0 unchecked.
    return Tform_ts_loca_base::ValidateDetails() && ConversionLineIsNumeric() &&
           RangesAccepted(true) && ThresholdsInOrder({HHRange, HRange, LRange, LLRange}, -5);
}

void Tfrm_telemis_digit::DeleteRows()
{
    DeleteRowsByOccupationLink(QStringLiteral("TELEMISURADIGITALE"));
}

} // namespace plantforge
