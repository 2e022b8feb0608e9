#include "schema/CentreDiagnosticTypes.h"

namespace schema {
namespace {

const CentreDiagnosticType kTypes[] = {
    {126, "Comm. Centro D"},
    {127, "Coda al 75% Centro D"},
    {128, "Coda al 100% Centro D"},
    {129, "Comm. Centro E"},
    {130, "Coda al 75% Centro E"},
    {131, "Coda al 100% Centro E"},
    {132, "Comm. Centro F"},
    {133, "Coda al 75% Centro F"},
    {134, "Coda al 100% Centro F"},
    {516, "RCE File Ready D"},
    {517, "RCE File Transfer Fail D"},
    {518, "RCE File Overwritten D"},
    {519, "RCE File Ready E"},
    {520, "RCE File Transfer Fail E"},
    {521, "RCE File Overwritten E"},
    {522, "RCE File Ready F"},
    {523, "RCE File Transfer Fail F"},
    {524, "RCE File Overwritten F"},
    {540, "Trasparent File Ready for Centre D"},
    {541, "Comtrade File Ready for Centre D"},
    {542, "Trasparent File Ready for Centre E"},
    {543, "Comtrade File Ready for Centre E"},
    {544, "Trasparent File Ready for Centre F"},
    {545, "Comtrade File Ready for Centre F"},
};

} // namespace

std::span<const CentreDiagnosticType> CentreDToFDiagnosticTypes()
{
    return kTypes;
}

} // namespace schema
