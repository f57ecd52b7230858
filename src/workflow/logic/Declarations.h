#pragma once
// Disposal declarations: a unit's request to scrap ("报废") or write off ("报损") assets, reviewed by
// the supervising department (主管) and, where the amounts ask for it, approved by the bureau
// (管理局, the finance level). One row of dfixlose per declared asset; the rows sharing the document
// number yl1 form one document, and every transition writes all of them at once.
//
// States of a document (yl3), all rows alike:
//   "待审批"          made in the editor, not reviewed yet
//   "等待主管审核"     declared by a unit (file, platform), waiting for the supervising department
//   "处置申报"         the same role, an older word of the files
//   "等待管理局审批"   agreed by the supervising department and passed on to the bureau
//   "审核通过"         approved (final)
//   "主管审核不通过"   refused by the supervising department (final)
//   "管理局审核不通过" refused by the bureau (final)
// The platform's own words "审批通过", "审批未通过", "审批不通过" arrive only through the exchange; the
// disposal forms and the lists take "审核通过" as approved as well as "审批通过".
//
// Level mark (yl5): "1" received from a unit, no higher approval needed; "待审批" the bureau must
// approve (the finance-level rule); "主管" / "管理局" the level of the last review; empty for a
// document made in the editor.
//
// Amounts: price, jz, pgje and czje are yuan; the lists' "万元" columns divide by 10000.
//
// Every function here owns its transaction and refuses with Refusal; engine failures are
// db::DbError. The reviewer, his right and his name come from the session's login.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

// The state words (yl3) and level marks (yl5).
namespace DeclarationState {
inline const QString Pending = QStringLiteral("待审批");
inline const QString AwaitingSupervisor = QStringLiteral("等待主管审核");
inline const QString Declared = QStringLiteral("处置申报");
inline const QString AwaitingBureau = QStringLiteral("等待管理局审批");
inline const QString Approved = QStringLiteral("审核通过");
inline const QString RefusedBySupervisor = QStringLiteral("主管审核不通过");
inline const QString RefusedByBureau = QStringLiteral("管理局审核不通过");
// The platform's words.
inline const QString PlatformApproved = QStringLiteral("审批通过");
inline const QString PlatformRefused = QStringLiteral("审批未通过");
inline const QString PlatformRefusedToo = QStringLiteral("审批不通过");
}  // namespace DeclarationState

namespace DeclarationLevel {
inline const QString FromUnit = QStringLiteral("1");
inline const QString NeedsBureau = QStringLiteral("待审批");
inline const QString Supervisor = QStringLiteral("主管");
inline const QString Bureau = QStringLiteral("管理局");
}  // namespace DeclarationLevel

// The eleven asset categories a document made in the editor names (code).
const QStringList &DeclarationCategories();
// The units of measure and disposal kinds the detail rows offer.
const QStringList &DeclarationMeasureUnits();
const QStringList &DeclarationDisposalKinds();

// The level text the editor shows for a level mark: "无需上级审核" for "1", the mark otherwise.
QString LevelText(const QString &level);

// True while a document in the state waits for a review: "待审批", "等待主管审核", "处置申报" or
// "等待管理局审批".
bool AwaitsReview(const QString &state);
// True when the result may be sent back to the unit and a review cancelled: neither the state nor the level mark
// is "待审批".
bool MaySendResult(const QString &state, const QString &level);
// True when the state approves the declaration, in this system's word or the platform's.
bool IsApprovedState(const QString &state);

// ---- Documents --------------------------------------------------------------------------------

// One declared asset as the editor's detail row holds it (texts as typed).
struct DeclarationLine {
    QString fixtureno;    // asset number (required)
    QString classifyno;   // national classification code (required)
    QString name;         // asset name (required)
    QString zd1;          // model or type
    QString zd2;          // unit of measure
    QString num;          // quantity (required)
    QString zd3;          // purchase date "YYYY-MM-DD" (required)
    QString price;        // book value, yuan
    QString jz;           // net value
    QString pgje;         // appraised value
    QString czje;         // disposal amount; its sum decides the finance level
    QString state;        // "报废" or "报损"

    // True when asset number, classification code and name are all blank: the row is no asset.
    bool isBlank() const;
};

struct NewDeclaration {
    QString unitCode;     // the declaring unit (dwbm): must lie in the scope
    QString unitName;     // dwname
    QString date;         // declaration date yl2, "YYYY-MM-DD" or empty
    QString dutyman;      // person responsible
    QString optioner;     // person who prepared it
    QString category;     // code: one of DeclarationCategories()
    QString reason;       // yl4
    QList<DeclarationLine> lines;
    QDateTime created;    // the moment the document was started; its number
};

struct CreatedDeclaration {
    QString number;          // the document number given (the next free second when taken)
    QStringList skipped;     // a message per row left out for a blank required cell
    int saved = 0;           // the rows written
};

// The document number of a moment: "yyyy-MM-dd hh:mm:ss" (19 characters, the day and the time
// apart, so that the clerk reads both). Numbers given before, and those of files and the platform,
// are kept as they were written.
QString DeclarationNumberOf(const QDateTime &moment);

// "新增"/"保  存": writes one row per asset line with yl3 "待审批" and empty yl5, in one
// transaction. Blank lines (isBlank) are passed over; a line lacking number, class code, name,
// quantity or purchase date is left out with "第n行中资产编号不能为空！" (… 资产分类号 / 资产名称 /
// 资产数量 / 资产购置日期), n counting the lines from 1, and reported in `skipped`. Empty amounts
// count 0. The number is the moment's; when another document already carries it, the next free
// second is taken (two documents never merge). Refused: a unit outside the scope; an amount, date
// or text that does not fit its column (named by its caption); "没有添加数据！" when no line is left, followed
// by the messages of the lines passed over, one a line.
CreatedDeclaration CreateDeclaration(const db::Database &db, const UnitScope &scope, const NewDeclaration &request);

// A document as loaded: its rows (select *, ordered as stored: rowid on SQLite, ctid order on
// PostgreSQL is not kept, so by fixtureno), and its head from the first row.
struct DeclarationDocument {
    QString number;
    QString state;       // yl3
    QString level;       // yl5
    QString unitCode;    // dwbm
    QList<QVariantMap> rows;
    bool isEmpty() const { return rows.isEmpty(); }
    QString head(const QString &column) const;   // the column of the first row, as text
};

// Loads the document of the number among the scope's units (empty when there is none).
DeclarationDocument LoadDeclaration(const db::Database &db, const UnitScope &scope, const QString &number);

// The sums of the four amount columns over every row given (price, jz, pgje, czje; a text that is
// no number counts 0), for the editor's total cells.
struct DeclarationTotals {
    double price = 0, jz = 0, pgje = 0, czje = 0;
};
DeclarationTotals SumDeclarationAmounts(const QList<QStringList> &amountsByRow);

// The side list's state filter: "全部", "待审批", "审批通过" (the platform's and this system's approved
// words), "审批未通过" (every refusal). Documents of one unit (a unit of the scope), one row per
// document: yl1, yl2, yl3, yl4, yl5.
const QStringList &DeclarationFilters();
ListQuery DeclarationDocumentList(const UnitScope &scope, const QString &unitCode, const QString &filter);
// The same list read whole, for the editor's side list.
QList<QVariantMap> DeclarationDocuments(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                        const QString &filter);
// The side list holding the one document of the number (yl1, yl2, yl3, yl4, yl5, dwbm), as the editor
// shows it when opened on a document, after a save and after a review; empty outside the scope.
QList<QVariantMap> DeclarationDocumentEntry(const db::Database &db, const UnitScope &scope, const QString &number);

// ---- The asset lookup ----------------------------------------------------------------------------

// The kind of card a category's assets are read from ("equipment" for the seven equipment
// categories, "buildings", "land", "books", "furniture"); empty for no category.
QString DeclarationAssetKind(const QString &category);

// A card the editor's lookup offers, as it fills a detail row: number, class code, name, model and
// unit of measure (books "册", buildings and land "平方米", shown in the list only: the row keeps what
// it had), count (the area of buildings and land) and value in yuan.
struct DeclarableAsset {
    QString code, classifyno, name, model, measure, registered;
    double count = 0;
    double value = 0;
    bool keepsModel = false;   // the kind fills model and unit of measure (equipment, furniture)
};

// The cards of the category of a unit of the scope, by number (an equipment category's cards are
// those of its class of the eleven); with a search text, those whose number followed by name
// contains it. Refused "请选择设备类别！" without a category.
QList<DeclarableAsset> DeclarableAssets(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                        const QString &category, const QString &search = {});

// "打印": the document's rows (number, name, model, quantity, book value, net value, appraised
// value, disposal amount, kind) and a total row, with the head (unit, date, state, reviewers and
// opinions) above them. Empty rows for a document outside the scope.
report::LaidOutDocument DeclarationPrint(const db::Database &db, const UnitScope &scope, const QString &number);

// ---- Reviews ----------------------------------------------------------------------------------

enum class ReviewLevel { Supervisor, Bureau };
enum class ReviewDecision { Agree, Refuse };

// The level a document in the state is reviewed at: the bureau for "等待管理局审批", else the
// supervising department.
ReviewLevel ReviewLevelOf(const QString &state);

// The lock of one document for the rest of the caller's writing transaction: every write of a
// document's decision, level or rows (a decision, a replacement by a received file, the
// platform's states and documents, the finance-level pass) takes it before it reads the rows it
// writes by, so that two workstations doing two of them at once never both succeed on what the
// other changed. A run that writes several documents takes their locks in the order of their
// numbers (LockDeclarationDocuments), so that two such runs never each hold one the other waits for.
void LockDeclarationDocument(const db::Database &db, const QString &number);
// The locks of the documents, in the order of their numbers (each once).
void LockDeclarationDocuments(const db::Database &db, QStringList numbers);

// "单据<number>已被其他操作员修改，请重新调出后再修改。": a decision on a document that changed since
// it was loaded (another decision, or a file received again).
QString ChangedDeclarationText(const QString &number);

// Whether the supervising department may approve the document of the rows (as stored, or as a
// window loaded them) itself, without passing it on: not one marked for the bureau ("待审批"), nor
// one received from a unit ("1") whose czje total lies above the unit's self-approval limit
// (UnitSelfApprovalLimit; compared in fen, a total equal to the limit stays), whether or not a
// finance-level pass has marked it yet. Without a limit a received document is the supervising
// department's whatever its total. The decision holds this, and the review panel offers what it
// accepts.
bool SupervisorMayFinish(const db::Database &db, const QList<QVariantMap> &rows);
// "该单据需要管理局审批，主管部门同意后只能提交上级审批！": such a document approved by the supervisor.
QString NeedsBureauText();

// Refuses unless the session's operator may decide at the level, agreeing or refusing alike: the
// supervising department needs groups "主管审核组" in users (or the reserved operator "00000"),
// "您没有主管审核的权限，请与系统管理员联系开通！"; the bureau "财政审批组",
// "您没有财政审批的权限，请与系统管理员联系开通！".
void RequireReviewRight(const db::Database &db, const Session &session, ReviewLevel level);

struct ReviewRequest {
    QString number;            // the document
    ReviewDecision decision = ReviewDecision::Agree;
    bool passOn = true;        // supervising department agreeing: pass on to the bureau
    QString approvalNumber;    // Wh
    QString date;              // review date "YYYY-MM-DD"
    QString opinion;           // O
    QString bureauOpinion;     // the editor's bureau-opinion cell: czspyj of a supervisor's agreement
    QList<QVariantMap> loaded; // the document's rows as loaded (LoadDeclaration)
};

struct ReviewOutcome {
    DeclarationDocument document;   // as now stored
    QString message;                // "该单据已提交上级部门审核！" or "该单据审核完毕！"
};

// "审核" ▸ "同意"/"不同意" then "确定": in one writing transaction, under the document's lock
// (LockDeclarationDocument), refuses "请先选择要处理的单据" for
// no number, refuses a document of a unit outside the scope or one changed since it was loaded
// (ChangedDeclarationText), checks the operator's right at the document's level
// (RequireReviewRight), refuses a document no longer awaiting review, a supervisor's agreement not passing on a document he may not finish
// (SupervisorMayFinish over the stored rows: NeedsBureauText), and an agreement that approves ("审核通过": the bureau, or the
// supervising department not passing on) whose approval number has 5 GBK bytes or fewer
// ("批文号不能为空！", field "wh"); then writes the transition to every row of the document:
//   supervisor agrees: yl3 "等待管理局审批" (passing on) or "审核通过"; zgspyj, Wh, czspyj (the
//     bureau-opinion cell), OptionDate, Spr, yl5 "主管", zgshdate;
//   supervisor refuses: yl3 "主管审核不通过"; zgspyj, Wh, OptionDate, Spr, yl5 "主管", zgshdate;
//   bureau agrees / refuses: yl3 "审核通过" / "管理局审核不通过"; czspyj and sjgspidea (the
//     opinion), Wh, OptionDate, Czspr, yl5 "管理局", sjgspdate.
// The reviewer's name (Spr, Czspr) is the operator's display name from the login.
ReviewOutcome ReviewDeclaration(const db::Database &db, const Session &session, const UnitScope &scope,
                                const ReviewRequest &request);

// ---- The finance level ------------------------------------------------------------------------

// The finance-level pass when the declaration lists open: every document of the scope's units with
// yl5 "1" whose total czje exceeds the unit's self-approval limit (UnitSelfApprovalLimit, yuan) gets
// yl5 "待审批" on its rows still so marked. Compared in fen: a total equal to the limit stays, one
// cent more goes. Without a limit (no parameters saved, or a limit that is no number) the pass
// marks nothing. Serialised with other passes; each document is marked under its lock
// (LockDeclarationDocument), taken in the order of the numbers, by its rows read again there, so a
// file received again or a decision made meanwhile counts as it then stands. Returns the
// documents marked.
QStringList MarkDeclarationsForFinanceLevel(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::workflow
