#include "workbench/logic/BasicSituationStatistics.h"

namespace quorin::workbench {

BasicSituationFigures ComputeBasicSituationTable(const db::Database &, const Session &, const UnitScope &,
                                                 const BasicSituationRequest &)
{
    return {};
}

}  // namespace quorin::workbench
