#pragma once
// The current unit's cards appended to the budget-unit package's card tables under the unit's
// key: equipment and the like in sbzc_0, vehicles in gjzc_0, buildings in fjzc_0.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::verifypackages {

struct FoxProExportRequest {
    QString folder;            // the package folder (holding 200100)
    QString unitCode;          // edtcode: nine characters
    QString reportType;        // cblx: its first character is the report type ("0  单户报表")
    bool equipment = false;    // equipment, furniture, books, clothing, things and relics
    bool vehicles = false;
    bool buildings = false;
    // The operator agreed to add rows under a key that already has rows in a chosen table.
    bool appendToExisting = false;
    QDate today;
    std::function<void(int percent)> progress;
};

// The key of the unit's rows: the trimmed unit code and the report type's first character.
// Refuses "请输入单位代码！" / "输入单位代码应为9位数,与清产核资相对应！" (field edtcode) and
// "请选择报表类型！" (field cblx).
QString PackageMainCode(const QString &unitCode, const QString &reportType);

// The chosen tables that already hold rows under the request's key, as the question before a
// second run names them ("sbzc_0 2条"); empty when none does. Refuses as PackageMainCode does, a
// folder that is no package ("数据设置错误！"), no table chosen, or a table that cannot be read.
QStringList RowsAlreadyUnderKey(const FoxProExportRequest &request);

// Appends the current unit's held cards of the chosen blocks, each table's rows numbered 000001
// on in p_float. The tables change together and only when every block was written; nothing on
// disk changes on a refusal. Refuses when a chosen table already has rows under the key and the
// request does not agree to add to them, when a card's value does not fit its package field, or
// when a date of a card is no date. Returns the rows written. Throws Refusal, db::DbError.
int ExportToFoxPro(const db::Database &db, const Session &session, const FoxProExportRequest &request);

}  // namespace quorin::verifypackages
