#pragma once
// The report package's inventory tables (bond investments, debtors and creditors, the buildings of
// sheet 34, service and economic entities, outside investments, guarantees, receivables and
// payables) into the annual report tables of the target database, each package unit's rows
// replacing that unit's rows.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "dalvent/logic/ReportData.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// The code tables of the report cells: code -> text, compared exactly ("1" is not "01").
enum class ReportCode {
    DebtChange,      // A: why a debt changed (steps 1 to 3)
    Relation,        // B: the debtor's relation to the unit
    InvestmentForm,  // C: how an investment is held
    Control,         // D: whether the investment is controlled
    InvestmentChange,// E: why an investment changed
    GuaranteeForm,   // F: what a guarantee is given in
    SheetTitle,      // G: the title of a receivables or payables sheet by its number
    AccountChange,   // H: why a receivable or payable changed
};
// The text of the code; none when the table has no such code.
std::optional<QString> ReportCodeText(ReportCode table, const QString &code);

// How a target column is filled from a report row.
struct ReportTableColumn {
    enum class From { Cell, Code, Constant, SheetTitle, SheetNumber, YesNo };
    QString column;
    From from = From::Cell;
    QString cell;              // the report cell ("str2", "num4")
    ReportCode codes = ReportCode::DebtChange;
    QString text;              // Code: the text of any other code; Constant: the value
};

// One step: the rows of a report set and sheets into one table.
struct ReportTableStep {
    int number = 0;
    int rsid = 0;
    QList<int> sheets;
    QString table;
    QList<ReportTableColumn> columns;
};
// The ten steps in the order they run.
const QList<ReportTableStep> &ReportTableSteps();
// The tables the steps fill (nine), in the order of the steps.
QStringList ReportFilledTables();

// The row a report row gives in the step's table: column -> text, the unit stamp and the report
// year (dwbm, dwname, updwdm, nd) included.
QVariantMap ReportTableRow(const ReportTableStep &step, const ReportRow &row, const ReportStamp &stamp,
                           const QString &year);

struct ReportTablesRequest {
    QString year;   // the report year stamped as nd; empty: none
    std::function<void(int step, int steps)> progress;
};
struct ReportTablesResult {
    int rows = 0;
    QStringList units;   // the package units whose rows were replaced
};
// Reads every step's rows from the package first, then, in one writing transaction of the target
// database under the run lock of the package's units, removes those units' rows of the nine
// tables and writes the new ones (every row checked against its table before the first write).
// Rows of other units, and the report tables the package does not fill, stay. A package unit
// outside the scope refuses the run; so does a package without rows. Throws Refusal, db::DbError.
ReportTablesResult ConvertReportTables(const db::Database &target, const db::Database &package, const UnitScope &scope,
                                       const ReportTablesRequest &request);

}  // namespace quorin::dalvent
