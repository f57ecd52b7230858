#pragma once
// The finance report tables ZCGL_TB74 to ZCGL_TB83: one record per unit of the run in each, every
// field taken from the cell of a finance report sheet (n_czb_hzbb) that the position dictionary
// (dict_tb_hxjq) names for it. A table's field names come from its template file in the program
// folder (lsexcel/data/ZCGL_TB<n>表样.data, its first line, read by LoadTaskTemplate).

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "core/util/ReadBudget.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/TaskRecords.h"

namespace quorin::financeexchange {

inline constexpr int kFirstReportTable = 74;
inline constexpr int kLastReportTable = 83;

// The thirteen finance report sheets (index 1..13): name, report code, the row number (pxl) their
// first data row has.
struct FinanceSheet {
    QString id;       // "BasicQK_XZ"
    QString code;     // "Z1-1"
    int firstRow;     // 7
};
const QList<FinanceSheet> &FinanceSheets();
// The index (1..13) of a sheet name, compared exactly; the last match; 0 for none.
int FinanceSheetIndex(const QString &sheetId);

// A field's cell: the sheet index (0: not mapped), the sheet's column (1..26) and the row counted
// from the sheet's first row (the dictionary's row number less one).
struct ReportPosition {
    int sheet = 0;
    int column = 0;
    int row = 0;
};

// The position dictionary, read once per run; a field's first row decides.
class ReportDictionary {
public:
    // Rows in the table's order.
    void add(const QString &table, const QString &field, const QString &sheetId, int column, int row);
    // True when some row names the table (its number, 74..83).
    bool names(int table) const;
    // The field's position; not mapped when no row names it or its sheet is none of the thirteen.
    // Refuses a mapped column outside 1..26, naming the dictionary's row.
    ReportPosition position(int table, const QString &field) const;

private:
    struct Entry {
        QString table, field, sheetId;
        int column = 0, row = 0;
    };
    QHash<QString, Entry> m_first;   // "<table>\t<field>", folded
    QHash<QString, bool> m_tables;
};
ReportDictionary LoadReportDictionary(const db::Database &db);

// The folder of the table templates (lsexcel/data in the program folder) and a table's file in it.
QString ReportTemplateFolder();
QString ReportTemplatePath(const QString &templateFolder, int table);

// One table's records.
struct ReportTable {
    int number = 0;
    TaskRecords records{{}};
};

// Reports what the run is doing ("正在生成2024年财政报表74").
using ReportProgress = std::function<void(const QString &text)>;

// The records of the ten tables for the base date (ISO, as stored). A table whose template is
// missing is left out when the dictionary names none of its fields, and refused naming the file
// when it does. The fields of table 74 naming the unit and the day take the unit's facts and the
// run's clock; positions 1 to 4 of every record are "1", the base year, "N" and the unit's finance
// identifier.
QList<ReportTable> FinanceReportRecords(const db::Database &db, const ScratchRun &run,
                                        const QHash<QString, UnitFacts> &facts, const QString &baseDate,
                                        const QDateTime &clock, const QString &templateFolder,
                                        const ReportProgress &progress = {});

// Writes the tables into the folder (grid lines, fixed names) and returns their file names in
// table order.
QList<QByteArray> WriteReportTables(const db::Database &db, const ScratchRun &run,
                                    const QHash<QString, UnitFacts> &facts, const QString &baseDate,
                                    const QDateTime &clock, const QString &templateFolder, const QString &folder,
                                    const ReportProgress &progress = {});

}  // namespace quorin::financeexchange
