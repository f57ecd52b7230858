#pragma once
// The offline disposal declarations: a unit that is not connected hands in its declaration as a
// declaration file, the supervising department takes it into dfixlose and hands the outcome back
// as a result file.
//
// Both are GBK text, one declared asset a line, lines ended by CR LF, fields separated by TAB.
// A declaration line has 23 fields (classifyno, code, name, fixtureno, num, price, dutyman,
// abstract, optioner, state, office, zd1, zd2, zd3, pgje, czje, dwbm, dwname, yl1, yl2, yl3, yl4,
// fileno); a result line has the same 23 with the document's state now, the supervising
// department's opinion as field 24, and every field followed by a TAB. A file carries one document.
//
// A file cannot approve: a declaration enters pending (its own "等待主管审核" or "处置申报", any
// other word "待审批"), without approver, opinion or number, and never replaces a document decided
// here. A file that brings a decision is a result: it is taken only for a document of the own unit
// that was sent up from here ("等待主管审核", "处置申报", or "等待管理局审批" passed on) and waits
// for that decision, and the decision keeps the file's name, the day and who received it.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/util/ReadBudget.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

// The fields a declaration line must have; a longer line's further fields are ignored, but for
// the result file's opinion (field 24).
inline constexpr int kDeclarationFields = 23;

// A declaration file's price above which the document needs the bureau's approval (yuan).
inline constexpr double kBureauPriceLimit = 10000;

// One asset line: its number in the file (from 1) and its fields, trimmed (24 of them, the last
// empty unless the file is a result file).
struct DeclarationFileLine {
    int line = 0;
    QStringList fields;
};

struct DeclarationFile {
    QString file;     // the file's name, as messages name it
    QString number;   // the document number (yl1), the same on every line
    QList<DeclarationFileLine> lines;
    // The declaring units (dwbm) in the order they first appear.
    QStringList units() const;
};

// The read budget of a declaration file: a few MB for a unit's declaration, the lines counted as
// elements, a line as one text.
ReadLimits DeclarationFileLimits();

// "接收文件失败！请确认格式是否正确!": what every bad line is refused with, followed by the file,
// the line and what is wrong with it.
QString DeclarationFileFailedText();

// Reads a declaration (or result) file's lines: blank lines are passed over; a line of fewer than
// 23 fields, a book value (field 6) that is no number, another number field that is no number, a
// second document number or a file of no line at all is refused with a Refusal naming the file and
// the line; a file past its budget with the budget's sentence; every refusal after
// DeclarationFileFailedText().
DeclarationFile ParseDeclarationFile(const QByteArray &bytes, ReadBudget &budget);
// The same from the file on disk (its size is counted before it is read).
DeclarationFile ReadDeclarationFile(const QString &path);

// The rows the file's lines give dfixlose, in the file's 23 columns and the opinion (zgspyj). The
// purchase date must be a date (or empty); the declaration date is kept as the unit wrote it; each
// value must fit its column. The state stays when it is a declaration's waiting word, or, for the
// result of the own unit's document (decisionTaken), "审核通过", "主管审核不通过", "管理局审核不通过"
// or "等待管理局审批", which bring their opinion too; any other word becomes "待审批". A bad line
// refuses the file, naming the file and the line. Reads no database.
QList<QVariantList> DeclarationFileRows(const DeclarationFile &file, bool decisionTaken);

// Whether a document of that number is held already among the scope's units (the import then
// replaces it, once the operator said so); a document of a unit outside the scope is not told.
bool DeclarationHeld(const db::Database &db, const UnitScope &scope, const QString &number);

struct DeclarationImport {
    DeclarationFile file;
    bool replace = false;   // the operator's answer to "该单据已经存在，是否替换该单据"
};

struct DeclarationImported {
    QString number;
    int rows = 0;
    bool needsBureau = false;   // yl5 "待审批": some book value above kBureauPriceLimit
    bool decisionTaken = false; // a result of the own unit's document: its state and opinion taken
};

// "接   收": the file's rows into dfixlose in one transaction, serialised per declaring unit and,
// with every decision on it, per document (LockDeclarationDocument). Each
// unit must be in the unit library and not barred for the operator ("找不到该单据对应的单位信息，
// 或您没有权限处理该单位的业务！"); a document of that number is replaced only on the operator's
// Yes, never when it is another unit's, and never when it was decided ("单据<n>已经审核，不能用申报
// 文件替换！"); a decision the file brings for any document but one awaiting it is refused ("单据<n>
// 不是本单位上报后正在等待该审核结果的单据，不能接收该审核结果！"), and one taken is stored with
// ResultReceiptText in sjgshpw. Each row gets yl5 "1", or "待审批" for the whole
// document when a book value is above 10000. Every row is checked against its columns first; a bad
// row refuses the whole file, naming its line, and nothing is written.
DeclarationImported ImportDeclarationFile(const db::Database &db, const Session &session, const DeclarationImport &request);

// Where a received decision came from: "结果文件<file>，<day>由<operator>接收", within 100 characters.
QString ResultReceiptText(const QString &file, const QDate &day, const QString &operatorName);

// The result file's name the save dialog suggests: the document's unit name, the declaration date
// as shown and "处置审批".
QString ResultFileSuggestedName(const db::Database &db, const UnitScope &scope, const QString &number,
                                 const QString &declarationDate);

// The result file's bytes: one line per row of the document, in asset-number order.
QByteArray ResultFileBytes(const db::Database &db, const UnitScope &scope, const QString &number);

// "审核下发": writes the result file (a temporary file renamed over the target) and gives the
// path written: the chosen one, with ".data" added when it does not end so. "请先选择要下发的
// 记录单号！" without a number; a document outside the scope is refused. Nothing in the database
// changes.
QString WriteResultFile(const db::Database &db, const UnitScope &scope, const QString &number, const QString &path);

}  // namespace quorin::workflow
