#pragma once
// The direct report into the web edition of the asset system: for a unit of the operator's tree,
// its unit in the web edition's unit library is found, that unit's classification lists, cards,
// disposals and finance-format report rows there are replaced by the local unit's, and the
// web edition's own disposal rows are derived from the copied cards that are disposed of. The
// copies run in the program: read here with bound values, written there in batches.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::networkexchange {

// A unit as the operator's tree names it: code "." name "[" level code.
struct ReportedUnit {
    QString localCode, name;
};
// The code before the first "." and the name between it and the "[" (or the end), trimmed.
ReportedUnit ReportedUnitOfNode(const QString &nodeText);

// The web edition's code of the unit: the reporting unit whose code without dashes is the local
// code without dashes, else the one reporting unit carrying exactly the name; nothing when neither
// finds it (two reporting units of that name find none). Throws db::DbError.
std::optional<QString> MatchWebUnit(const db::Database &web, const ReportedUnit &unit);

struct DirectReportOutcome {
    QString webCode;    // the web edition's code the unit was written under
    bool skipped = false;   // no unit of the web edition matched: nothing written
    QString failure;        // why the unit's report failed (nothing of it written); empty: done
    bool done() const { return !skipped && failure.isEmpty(); }
};

// What the log of a unit's report says before the step it runs: the date, the time and the text.
QString ReportLogLine(const QString &text);

// Reports one unit: refuses a unit outside the operator's visible units, skips one that does not
// match, adds the disposal-date and current-value columns to the web edition's tables that lack
// them, then replaces the unit's rows there in one transaction of the web edition (a failure
// rolls it back and is returned, not thrown). Each step's line goes to `log` just before it runs.
DirectReportOutcome ReportUnitToWeb(const db::Database &local, const db::Database &web, const Session &session,
                                    const ReportedUnit &unit, const std::function<void(const QString &)> &log);

// The messages of the run.
QString NoReportedUnitText();          // "请先登入后在进行数据上报！"
QString ReportFailedText(const QString &unitName, const QString &failure);   // name " 数据上传失败！" failure
// "数据处理完成！", and the units that failed and those skipped.
QString ReportFinishedText(const QStringList &failed, const QStringList &skipped);
QString UnitSkippedText();             // the log line of a unit the web edition does not know

}  // namespace quorin::networkexchange
