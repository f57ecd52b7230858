#pragma once
// "岚曜系统导卡片系统": the own unit's departments and cards into the card package, one package row
// per card in nine selections (general equipment class by class, equipment of class 10,
// furniture, buildings, vehicles, books, relics, bedding and clothing, land). Equipment and
// furniture go when held on the books (in use or idle) or found at a stocktaking, which the
// package marks; buildings and vehicles when held; books, relics, bedding and clothing and land
// while still on the register (every state but disposed of).

#include <QDate>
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

namespace quorin::dalvent {

struct CardExportRequest {
    // "是否先删除原有数据！" answered 是: the package's cards go first.
    bool clearCards = false;
    // "截止时间：" ticked: the equipment and furniture held on the day (with those disposed of after it)
    // and the vehicles, books and relics registered by then; none: every card held now.
    std::optional<QDate> cutOff;
    // "二级部门": only the cards of this second-level department; empty: every department.
    QString department;
    // What the package records as the holder of a building's and a plot's rights and a vehicle's
    // manager.
    QString holder;
    // Where the steps are shown ("正在导设备数据。。。。。" ...).
    std::function<void(const QString &)> step;
};

// The cut-off day the option offers first.
QDate DefaultCutOff();   // 2007-12-31

struct CardExportResult {
    int cards = 0;           // package rows written
    int departments = 0;
    // The lines for the form's memo: cards the package refused ("设备出错编号：<number>   分类号为：
    // <code>") and cards whose day is no date ("<prefix><number>   日期无效：<text>"), which were passed over.
    QStringList memoLines;
};

// Runs the export: the package's cards removed first when asked, its departments replaced by the
// unit's, the equipment class 990000 corrected to 46 in the main database, then the nine
// selections of the session's own unit. One transaction on each database: a failure that is not a
// refused card leaves both as they were. Throws Refusal, db::DbError.
CardExportResult ExportCardsToPackage(const db::Database &main, const db::Database &package, const Session &session,
                                      const CardExportRequest &request);

}  // namespace quorin::dalvent
