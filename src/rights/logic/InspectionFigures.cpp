/*
 * Returns a value-initialised InspectionFigures on every call, whatever the session, scope, cutoff
 * or run, and reads nothing from the database.
 */
#include "rights/logic/InspectionFigures.h"

namespace quorin::rights {

InspectionFigures ComputeInspectionFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const QString &cutoff, ScratchRun &run)
{
    Q_UNUSED(db);
    Q_UNUSED(session);
    Q_UNUSED(scope);
    Q_UNUSED(cutoff);
    Q_UNUSED(run);
    return {};
}

}  // namespace quorin::rights
