// CPU card form: 43 diagnostic frames on 15 pages, one treatment beside them.
#include "plantforge/cardparams/Tform_Ilvar_parms.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QBoxLayout>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace plantforge {

namespace {

// The settings that hide a frame (its point stays stored, loaded and saved unchanged).
enum class ShownWhen { Always, RedundantCpu, RedundantPower, UsPresent, TimeSync };

struct CpuFault
{
    Tframe_generic_fault::Fault fault;
    ShownWhen shown = ShownWhen::Always;
};

struct CpuPage
{
    const char16_t *caption;
    std::vector<CpuFault> faults;
};

using F = Tframe_generic_fault::Fault;

const std::vector<CpuPage> &pages()
{
    static const std::vector<CpuPage> all = {
        {u"Master",
         {{F{"frame_generic_fault5", u"Master CPU A State", 5, u"Master CPU A State"}},
          {F{"frame_generic_fault6", u"Slave CPU B State", 11, u"Slave CPU State"},
           ShownWhen::RedundantCpu},
          {F{"frame_generic_fault34", u"DataBase Identity Flag", 125, u"DataBase Identity Flag",
             false}}}},
        {u"CPU Anomaly",
         {{F{"frame_generic_fault3", u"CPU A Anomaly", 6, u"CPU A Anomaly"}},
          {F{"frame_generic_fault4", u"CPU B Anomaly", 12, u"CPU B Anomaly"},
           ShownWhen::RedundantCpu},
          {F{"frame_generic_fault32", u"RTU Active", 123, u"RTU Active"}}}},
        {u"US/GPS/CAN Anomaly",
         {{F{"frame_generic_fault19", u"US Anomaly", 7, u"US Anomaly"}, ShownWhen::UsPresent},
          {F{"frame_generic_fault20", u"GPS Anomaly", 13, u"GPS Anomaly"}, ShownWhen::TimeSync},
          {F{"frame_generic_fault21", u"Bus CAN Anomaly", 112, u"BUS CAN Anomaly"}},
          {F{"frame_generic_fault33", u"Synchronization Present", 124, u"RTU is Synchronized"}}}},
        {u"Printer",
         {{F{"frame_generic_fault7", u"Local Printer State", 9, u"Local Printer State"}}}},
        {u"Power Supply",
         {{F{"frame_generic_fault8", u"Power Supply 1", 14, u"Fault Power Supply 1"}},
          {F{"frame_generic_fault9", u"Power Supply 2", 15, u"Fault Power Supply 2"},
           ShownWhen::RedundantPower}}},
        {u"Automation",
         {{F{"frame_generic_fault1", u"Automation CPU A", 109, u"Automation CPU A"}},
          {F{"frame_generic_fault2", u"Automation CPU B", 110, u"Automation CPU B"},
           ShownWhen::RedundantCpu}}},
        {u"Center A",
         {{F{"frame_generic_fault10", u"Comm. Diagnostic", 100, u"Comm. Diagnostic Center A"}},
          {F{"frame_generic_fault11", u"Queue Level > 75%", 103, u"Queue Level > 75% on Center A"}},
          {F{"frame_generic_fault12", u"Queue Level > 100%", 106,
             u"Queue Level > 100% on Center A"}}}},
        {u"Center B",
         {{F{"frame_generic_fault13", u"Comm. Diagnostic", 101, u"Comm. Diagnostic Center B"}},
          {F{"frame_generic_fault14", u"Queue Level > 75%", 104, u"Queue Level > 75% on Center B"}},
          {F{"frame_generic_fault15", u"Queue Level > 100%", 107,
             u"Queue Level > 100% on Center B"}}}},
        {u"Center C",
         {{F{"frame_generic_fault16", u"Comm. Diagnostic", 102, u"Comm. Diagnostic Center C"}},
          {F{"frame_generic_fault17", u"Queue Level > 75%", 105, u"Queue Level > 75% on Center C"}},
          {F{"frame_generic_fault18", u"Queue Level > 100%", 108,
             u"Queue Level > 100% on Center C"}}}},
        {u"Center D",
         {{F{"frame_generic_fault35", u"Comm. Diagnostic", 126, u"Comm. Diagnostic Center D"}},
          {F{"frame_generic_fault36", u"Queue Level > 100%", 128,
             u"Queue Level > 100% on Center D"}},
          {F{"frame_generic_fault37", u"Queue Level > 75%", 127,
             u"Queue Level > 75% on Center D"}}}},
        {u"Center E",
         {{F{"frame_generic_fault38", u"Comm. Diagnostic", 129, u"Comm. Diagnostic Center E"}},
          {F{"frame_generic_fault39", u"Queue Level > 100%", 131,
             u"Queue Level > 100% on Center E"}},
          {F{"frame_generic_fault40", u"Queue Level > 75%", 130,
             u"Queue Level > 75% on Center E"}}}},
        {u"Center F",
         {{F{"frame_generic_fault42", u"Comm. Diagnostic", 132, u"Comm. Diagnostic Center F"}},
          {F{"frame_generic_fault43", u"Queue Level > 100%", 134,
             u"Queue Level > 100% on Center F"}},
          {F{"frame_generic_fault44", u"Queue Level > 75%", 133,
             u"Queue Level > 75% on Center F"}}}},
        {u"At Least One ... (1)",
         {{F{"frame_generic_fault22", u"Haspel Anomaly", 113, u"Haspel Anomaly"}},
          {F{"frame_generic_fault23", u"Rostig Anomaly", 114, u"Rostig Anomaly"}},
          {F{"frame_generic_fault24", u"Velmar  Anomaly", 115, u"Velmar Anomaly"}}}},
        {u"At Least One ... (2)",
         {{F{"frame_generic_fault25", u"Dunsel Anomaly", 116, u"Dunsel Anomaly"}},
          {F{"frame_generic_fault26", u"Sallem Anomaly", 117, u"Sallem Anomaly"}},
          {F{"frame_generic_fault27", u"Yorvel Anomaly", 118, u"Yorvel Anomaly"}}}},
        {u"At Least One ... (3)",
         {{F{"frame_generic_fault28", u"Tumbek Anomaly", 119, u"Tumbek Anomaly"}},
          {F{"frame_generic_fault29", u"Zamrel", 120, u"Zamrel Anomaly"}},
          {F{"frame_generic_fault30", u"Elkan Anomaly", 121, u"Elkan Anomaly"}},
          {F{"frame_generic_fault31", u"Frenn+ETH Anomaly", 122, u"Frenn+ETH Anomaly"}}}},
    };
    return all;
}

} // namespace

Tform_Ilvar_parms::Tform_Ilvar_parms(platform::db::Connection &db, long long cardId,
                                     QWidget *parent)
    : CardParamForm(db, cardId,
                    Design{"Tform_Ilvar_parms", QStringLiteral("Orvek Parameters"), nullptr, false},
                    parent)
{
    // A missing settings row reads as false or 0: those frames are hidden.
    bool cpu = false, power = false, us = false, sync = false;
    {
        auto st = db.prepare(
            "SELECT CPU_ridondata, Alimentazione_ridondata, US_Presente FROM CONFIGHW_CELLA");
        if (st.step()) {
            cpu = st.column(0).toBool();
            power = st.column(1).toBool();
            us = st.column(2).toBool();
        }
        auto pg = db.prepare("SELECT Sincr_orario FROM PARAMETRI_GENERALI");
        if (pg.step())
            sync = pg.column(0).toInt() != 0;
    }
    auto shown = [&](ShownWhen when) {
        switch (when) {
        case ShownWhen::Always:
            return true;
        case ShownWhen::RedundantCpu:
            return cpu;
        case ShownWhen::RedundantPower:
            return power;
        case ShownWhen::UsPresent:
            return us;
        case ShownWhen::TimeSync:
            return sync;
        }
        return true;
    };
    auto *tabs = new QTabWidget(ClientArea());
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->setUsesScrollButtons(true);
    tabs->tabBar()->setExpanding(false);
    for (const CpuPage &page : pages()) {
        auto *w = new QWidget(tabs);
        auto *layout = cardlayout::stackFrames(w, {});
        int at = 0;
        for (const CpuFault &f : page.faults) {
            Tframe_generic_fault *frame = addFault(w, f.fault);
            frame->setVisible(shown(f.shown));
            layout->insertWidget(at++, frame);
        }
        tabs->addTab(w, QString::fromUtf16(page.caption));
    }
    cardlayout::besideTreatment(ClientArea(), tabs,
                                addTreatment(ClientArea(), "frame_dig_diag_treat1", false));
    LoadParams();
}

} // namespace plantforge
