#include "dbpush/points/MonitorCompileContext.h"

namespace dbpush {

EquationNumbers NoEquations()
{
    EquationNumbers none;
    none.fill(0xFFFF);
    return none;
}

} // namespace dbpush
