#pragma once
// The older approval of disposal declarations: a unit's equipment (`yq_cx`) and furniture
// (`jg_cx`) declarations are received from its Paradox tables `yqczsb` and `jgczsb`, loaded into
// the work table `tempsjsh` as a run the window keeps (so that two windows of one operator, on one
// workstation or two, never mix their rows), marked there and approved with one approval number,
// date and opinion; the approval query lists the approved ones.
//
// Every function owns its transaction and refuses with Refusal; engine failures are db::DbError,
// a file that cannot be read an office::OfficeError naming it. The unit scope given decides which
// units' declarations may be loaded, approved, received and listed.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "core/util/ReadBudget.h"

namespace quorin {
class UnitScope;
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::workflow {

void DeclareDeclarationApprovalTables(db::SchemaRegistry &schema, const QString &owner);

// The two kinds of declaration: their table, card-number column and offline table.
enum class DeclarationKind { Equipment, Furniture };
QString DeclarationTable(DeclarationKind kind);        // yq_cx / jg_cx
// The column of a declared card's number: its register's card number, from the asset kind's description.
QString DeclarationKeyColumn(DeclarationKind kind);
QString DeclarationFileTable(DeclarationKind kind);    // yqczsb / jgczsb

// The approval state of an approved declaration row (`zgsh`).
inline const QString ApprovedMark = QStringLiteral("通过审核");

// Loads the unit's declarations as a new run of work rows, which replaces the window's `work` once
// it commits: the equipment form loads the rows not yet approved, the furniture form every row of
// the unit (approved ones too). Refuses a unit outside the scope. Returns the work rows.
QList<QVariantMap> LoadWorkRows(const db::Database &db, const Session &session, const UnitScope &scope,
                                DeclarationKind kind, const QString &unit, ScratchRun &work);
// The run's work rows in their declaration order (fields as the work table's columns).
QList<QVariantMap> WorkRows(const db::Database &db, const ScratchRun &work);
// The operator marks a work row of the run (its `zgsh`, "通过审核" marking it for approval; any
// other text takes the mark back).
void MarkWorkRow(const db::Database &db, const ScratchRun &work, qint64 workId, const QString &zgsh);

struct ApprovalAnswers {
    QString fileno;     // approval document number (may be empty)
    QString opinion;    // approval opinion, kept in the declaration's `spyj`
    QDate date;         // approval date, kept in `ps_data` as "yyyy-MM-dd"
};
// What an approval needs before its number and opinion are asked: the operator's
// supervising-department right (RequireReviewRight), then a unit under approval
// ("请先选择要审批的单位！") within the scope.
void RequireApprovalAllowed(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unit);
// Approves the marked work rows (all: every loaded row) of the unit under approval, each by its
// declaration row's id within that unit: `zgsh` "通过审核", `sign` "0", `fileno`, `ps_data`,
// `spyj`. The marked rows are those the operator marked since the load (a row loaded approved is
// not approved again unless marked anew). The run's work rows go with the approval (`work`
// becomes empty once it commits). Checks RequireApprovalAllowed first; refuses an invalid date, and a number over 100 or an opinion over
// 200 characters (CheckLength), and no row to approve ("没有要审批的数据，请重新调出单位的申报数据！",
// or "请先标记要审批的数据！" for the marked rows). Returns the number of declarations approved.
int ApproveWorkRows(const db::Database &db, const Session &session, const UnitScope &scope, DeclarationKind kind,
                    const QString &unit, const ApprovalAnswers &answers, bool all, ScratchRun &work);

// A unit's declaration table read from its Paradox file: the values to insert, in the order of
// DeclarationColumns(kind), and the unit the first row names.
struct ReceivedDeclarations {
    QString unit;
    QList<QVariantList> rows;
};
QStringList DeclarationColumns(DeclarationKind kind);
// The declaration file of the kind in the folder (its name in any case); empty when there is none.
QString DeclarationFileIn(const QString &folder, DeclarationKind kind);
// Reads and checks the file: equipment and furniture quantities as whole numbers (an empty
// equipment quantity reads 1), amounts as numbers, dates as dates. A row that fails is refused
// with "接收文件失败！" naming the file, the row and the column. Throws office::OfficeError for a
// file that is no Paradox table or passes the read budget. The rows read are checked by
// CheckDeclarationRows.
ReceivedDeclarations ReadDeclarationFile(const QString &path, DeclarationKind kind);
// Every row names the first row's unit and fits the declaration table's columns (CheckReceivedRow),
// or "接收文件失败！" naming the file (`fileName`), the row and what is wrong.
void CheckDeclarationRows(const ReceivedDeclarations &received, DeclarationKind kind, const QString &fileName);

// Receives the kind's table from the folder for the receiving unit (the unit list's current row),
// in one transaction serialised per unit: refuses "找不到设备处置申报表!" ("找不到家具处置申报表!")
// when the folder has none, "设备数据----你所选的单位与将导入单位不一致!" ("家具数据----…") when the
// first row names another unit, and a unit outside the scope. With `deleteExisting` the unit's
// declarations go first; otherwise a declaration received again replaces the unit's rows of the
// same card number not yet approved (an approved one is kept, and the file's row skipped unless a
// row of its number not yet approved was replaced).
// Returns the number of rows inserted. `progress`, where given, hears each step as it begins
// (reading the file, writing its rows).
int ReceiveDeclarations(const db::Database &db, const UnitScope &scope, DeclarationKind kind, const QString &folder,
                        const QString &unit, bool deleteExisting,
                        const std::function<void(const QString &step)> &progress = {});

// The approval query: the approved declarations of the scope's units, optionally within an
// approval-date range (`ps_data`), a declaration-date range (`sb_data`), both inclusive, and with
// an approval number containing a text.
struct ApprovalQuery {
    std::optional<std::pair<QDate, QDate>> approvedBetween;
    std::optional<std::pair<QDate, QDate>> declaredBetween;
    std::optional<QString> fileno;
};
QList<QVariantMap> ApprovedDeclarations(const db::Database &db, const UnitScope &scope, DeclarationKind kind,
                                        const ApprovalQuery &query);

}  // namespace quorin::workflow
