// The line forms, one row per catalogue form (plant/LineTypes.h); the catalogue says which line
// TYPEs each form edits.
#include "plantforge/lines/LineForms.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFrmCnfProt101.h"
#include "plantforge/lines/TFrmCnfProt101Mst.h"
#include "plantforge/lines/TFrmCnfProt104.h"
#include "plantforge/lines/TFrmCnfProt104_GPRS_Pass.h"
#include "plantforge/lines/TFrmCnfProt104_Mst.h"
#include "plantforge/lines/TFrmCnfProtBrax.h"
#include "plantforge/lines/TFrmCnfProtBrix.h"
#include "plantforge/lines/TFrmCnfProtModbus.h"
#include "plantforge/lines/TFrmCnfProtModbusEth.h"
#include "plantforge/lines/TFrmCnfProtVolpen.h"
#include "plant/LineTypes.h"

namespace plantforge {

namespace {
template <class Form> LineFormFactory dialogOf(LineFormDialog::Frame frame = {})
{
    return [frame](platform::db::Connection &db, LineFormHost &, QWidget *owner) -> LineForm * {
        return new LineFormDialog(new Form(db, nullptr), owner, frame);
    };
}

struct FormRow
{
    plant::LineForm form;
    LineFormFactory (*make)();
};

// clang-format off
const FormRow kForms[] = {
    {plant::LineForm::Iec101Slave,  [] { return dialogOf<TFrmCnfProt101>(); }},
    {plant::LineForm::Iec104Gprs,   [] { return dialogOf<TFrmCnfProt104_GPRS_Pass>(); }},
    {plant::LineForm::Brix,         [] { return dialogOf<TFrmCnfProtBrix>(); }},
    {plant::LineForm::Brax,         [] { return dialogOf<TFrmCnfProtBrax>(); }},
    {plant::LineForm::Volpen,       [] { return dialogOf<TFrmCnfProtVolpen>(); }},
    // Its window has a close button and no others.
    {plant::LineForm::SerialMaster, [] {
         return dialogOf<TFrmCnfProt101Mst>(
             {.titleBar = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint});
     }},
    {plant::LineForm::Iec104Slave,  [] { return dialogOf<TFrmCnfProt104>(); }},
    {plant::LineForm::Iec104Master, [] { return dialogOf<TFrmCnfProt104_Mst>({.fixedSize = true}); }},
    // It keeps the hub's close pass off the alarm registers it writes.
    {plant::LineForm::Modbus, []() -> LineFormFactory {
         return [](platform::db::Connection &db, LineFormHost &host, QWidget *owner) -> LineForm * {
             return new LineFormDialog(new TFrmCnfProtModbus(db, host, nullptr), owner,
                                       {.fixedSize = true});
         };
     }},
    {plant::LineForm::ModbusTcp,    [] { return dialogOf<TFrmCnfProtModbusEth>({.fixedSize = true}); }},
};
// clang-format on

} // namespace

std::vector<int> LineFormCodes()
{
    std::vector<int> codes;
    for (const FormRow &r : kForms)
        codes.push_back(static_cast<int>(r.form));
    return codes;
}

void registerLineForms(LineFormRegistry &registry)
{
    for (const FormRow &r : kForms) {
        const LineFormFactory factory = r.make();
        for (const plant::LineType &t : plant::kLineTypes)
            if (t.form == r.form)
                registry.add(t.type, factory);
    }
}

} // namespace plantforge
