#include "annualworkbench/logic/SubordinateSummary.h"

namespace quorin::annualworkbench {

void SumSubordinateUnits(const db::Database &db, const Session &session, const SubordinateSummaryRequest &request,
                         const std::function<void(const QString &)> &step)
{
    Q_UNUSED(db);
    Q_UNUSED(session);
    Q_UNUSED(request);
    Q_UNUSED(step);
}

}  // namespace quorin::annualworkbench
