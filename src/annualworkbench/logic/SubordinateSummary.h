#pragma once
// The summary of subordinate units: a summary unit's annual tables of the report year become the
// sums of the units below it.

#include <QString>
#include <functional>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualworkbench {

struct SubordinateSummaryRequest {
    QString code;     // the summary unit's dwdm
    QString name;     // its a1
    QString parent;   // its updwdm
    QString year;     // the report year, four digits
};

// Replaces the summary unit's rows of the year by the sums of the units listed in the operator's
// lsh rows (annual tables) and of the finance-format sets whose updwdm is the unit; one
// transaction, serialised per unit. `step` hears each step's text for the progress form.
void SumSubordinateUnits(const db::Database &db, const Session &session, const SubordinateSummaryRequest &request,
                         const std::function<void(const QString &)> &step = {});

}  // namespace quorin::annualworkbench
