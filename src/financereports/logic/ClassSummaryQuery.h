#pragma once
// The composite report query over the units' reported rows of class_ss: three lists of the 2007
// state-asset annual report, told apart by the kind word of a9 — the bank accounts and funds
// ("资金帐"), the leases and loans of assets ("出租出借") and the economic contracts ("经济合同").
// A list holds one unit's rows, or the rows of the units in the operator's selection (lsh: a unit
// and the units below it); each kind prints into its sheet of the workbook "清查报表".

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Schema.h"
#include "financereports/logic/InventoryWorkbook.h"

namespace quorin {
struct Session;
}

namespace quorin::financereports {

enum class ClassSummaryKind { Accounts = 1, Leases = 2, Contracts = 3 };

// A column of a kind's list: its field, caption, whether the footer sums it and whether it shows.
struct ClassSummaryColumn {
    QString field;
    QString caption;
    bool summed = false;
    bool shown = true;
};

// A column of the printed sheet: the field written there, and whether it goes in as text (the
// spreadsheet keeps "001" as typed) or as it comes (a figure becomes a number).
struct ClassSummaryPrintColumn {
    int column = 0;   // from 1; column 1 holds the row's number
    QString field;
    bool asText = true;
};

struct ClassSummaryDesign {
    ClassSummaryKind kind = ClassSummaryKind::Accounts;
    QString title;      // "单位账户开设及资金情况表" ...
    QString kindWord;   // a9
    QString sheet;      // "1-1", "1-4", "3-1"
    QList<ClassSummaryColumn> columns;
    QStringList numberColumns;   // the a<n> read as figures, listed as num_a<n>
    QList<ClassSummaryPrintColumn> printColumns;
    int lastPrintColumn = 0;     // G, N, I
    // The columns of "主管部门：", "负责人：", "复核人：", "制表人：" below the rows.
    QList<int> signatureColumns;
};

// The kind's design; the kind given by a number 1..3 (the commands' "kind" argument), nullptr for
// any other number.
const ClassSummaryDesign &ClassSummaryDesignOf(ClassSummaryKind kind);
const ClassSummaryDesign *ClassSummaryDesignOf(int kind);

// class_ss: the rows the units report, all columns text.
void DeclareClassSummaryTable(db::SchemaRegistry &schema);

// One unit's rows of the kind, by unit name; the figures read as numbers beside them (num_a<n>:
// "1,234.50" is 1234.5, a text that is no figure 0, an empty one empty). Refuses a unit outside the
// scope.
ListQuery UnitClassSummaryList(const UnitScope &scope, const ClassSummaryDesign &design, const QString &unitCode);
// The rows of the kind of every unit in the window's choice (a run of lsh) within the scope.
ListQuery SelectedClassSummaryList(const UnitScope &scope, const ScratchRun &chosen, const ClassSummaryDesign &design);

// A click on a unit: the window's choice `chosen` becomes the unit and every unit below it that the
// operator may see (FillSelectedUnits); the list is the unit's own rows. Refuses a unit outside the
// scope.
ListQuery ChooseClassSummaryUnit(const db::Database &db, const Session &session, const UnitScope &scope,
                                 const ClassSummaryDesign &design, const QString &unitCode, ScratchRun &chosen);
// "统  计": the same choice, and the list of every unit in it. Refuses a unit outside the scope.
ListQuery SumClassSummary(const db::Database &db, const Session &session, const UnitScope &scope,
                          const ClassSummaryDesign &design, const QString &unitCode, ScratchRun &chosen);

// The printed sheet of the listed rows: "编制单位：" and the unit whose rows they are in (3,1), the
// k-th row on row 5 + k with k in column 1, the bordered range A5 to the kind's last column of row
// n + 5 and the signature captions on row n + 6.
InventorySheetFill ClassSummarySheet(const ClassSummaryDesign &design, const QString &unitName,
                                     const QList<QVariantMap> &rows);
// The workbook "清查报表" at `path` with the kind's sheet filled by the rows of the list, labelled
// with the unit whose rows they are (the unit listed, not the operator's current unit). Refuses a
// unit outside the scope; throws office::OfficeError when the file cannot be written.
void WriteClassSummaryWorkbook(const db::Database &db, const UnitScope &scope, const QString &path,
                               const ClassSummaryDesign &design, const QString &unitCode, const ListQuery &list);

}  // namespace quorin::financereports
