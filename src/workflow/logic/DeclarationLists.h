#pragma once
// The lists of disposal declaration documents the supervising department and the bureau work
// from: four pages of documents by review state over the units the operator picked (kept as the
// operator's rows of lsh), the finance-level pass run when the lists open, and the approval query
// of every declared row of the picked units.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::workflow {

// The approved page looks up the annual report's disposals (n_yearbbmxb, declared before) by their
// approval number for every document it lists: an index on it.
void DeclareDeclarationListIndexes(db::SchemaRegistry &schema);

// The pages of the declaration lists, in their order on the form.
enum class DeclarationPage { AwaitingSupervisor, AwaitingBureau, Approved, Refused };

// The page's caption ("等待主管审核", "等待管理局审批", "已通过申请", "已驳回申请").
QString DeclarationPageCaption(DeclarationPage page);
// The review states (yl3) whose documents the page lists. A document made in the editor and not
// reviewed yet ("待审批") waits for the supervising department like a declared one, so it is on
// the first page too.
QStringList DeclarationPageStates(DeclarationPage page);

// What a page's filters hold. Texts are matched anywhere in the column; the dates, when set, keep
// the documents whose latest review date lies between them (both ends included).
struct DeclarationFilter {
    QString category;         // 设备类别 (code)
    QString unitName;         // 查询单位 (dwname)
    QString kind;             // 查询类别: "报损" or "报废" (state)
    std::optional<QDate> from;
    QDate to;                 // read only when from is set
    QString approvalNumber;   // 批准文号 (wh), read on "已通过申请" only
};

// The documents of a page: one row per document of the operator's picked units within the scope,
// every page with the same fields in the grid's order: dwname, yl1, code, sh ("审核" on the first
// two pages, "反审" on the others), xxc ("详细"), yl2, yl3, optiondate, znum (the quantities' sum),
// zje (the book values' sum in ten thousands of yuan), nnum, nprice, ce, wh, yl4, zgspyj, czspyj,
// optioner (empty), dwbm, yl5. Filled on "已通过申请" only: nnum and nprice (the annual report's disposal details of the same approval
// number, the amount in ten thousands of yuan; an approval number of 5 bytes or fewer in the
// Chinese code page finds none) and ce (zje less nprice, rounded to cents).
ListQuery DeclarationPageList(const ScratchRun &chosen, const UnitScope &scope, DeclarationPage page,
                              const DeclarationFilter &filter);

// Every declared row (dfixlose, all its fields) of the operator's picked units within the scope,
// by document number.
ListQuery ApprovalQueryList(const ScratchRun &chosen, const UnitScope &scope);

// Makes the unit and every unit below it the window's pick `chosen` (a run of lsh), barred units
// left out, in one transaction. Throws db::DbError.
void PickDeclarationUnits(const db::Database &db, const Session &session, const QString &unitCode, ScratchRun &chosen);

// The finance-level pass run when the lists open: every document of the scope's units received
// from a unit (yl5 "1") whose disposal amounts (czje) add up to more than the unit self-approval
// limit (ApprovalLimits: the first key row's DwTotal, 0 when missing) is marked as needing the
// bureau (yl5 "待审批"). Returns the documents marked. One transaction; throws db::DbError.
int RunFinanceLevelPass(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::workflow
