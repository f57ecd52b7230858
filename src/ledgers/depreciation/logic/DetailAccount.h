#pragma once
// The detail account of value and accumulated depreciation (zjmx): for one kind of card, the
// cards on the books up to a date, each with a debit line of its value (with its accessories or
// expansions) and the depreciation accumulated up to the date, a credit line per disposal record
// of the card, a credit line per card lost at a stocktaking, running balances of value,
// depreciation, net value and quantity, and the total line.
//
// Depreciation comes from the depreciation data of the card's kind, read as the account knows
// them (bh, zjff, yjsynf, yzje, rzyz, yjjcz, ljzj) from the depreciation base: the workload method
// gives what has accrued; any other method the months from the card's entry to the date times the
// monthly amount, or the whole depreciable amount once the life is reached. A card leaves the
// quantity once, with its last disposal record, which also credits its depreciation, so the net
// value stays that of the cards left.

#include <optional>

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"

namespace quorin {
struct Session;
namespace db {
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::ledgers {

inline const QString kDetailAccountScratchTable = QStringLiteral("zjmx");
void DeclareDetailAccountTable(db::SchemaRegistry &schema, const QString &owner);

enum class AccountKind { Equipment, Furniture, Buildings };
enum class AccountOrder { DateAndNumber, ClassNumber, Number };

struct DetailAccountRequest {
    AccountKind kind = AccountKind::Equipment;
    QString date;                          // zzsj, "YYYY-MM-DD"
    std::optional<QString> office;         // the department code the office begins with
    std::optional<QString> classifyno;     // the classification code it begins with
    std::optional<QString> priceFloor;     // the unit price (amount) at least, as typed
    std::optional<QString> name;           // contained in the name
    std::optional<QString> voucher;        // the voucher number
    AccountOrder order = AccountOrder::DateAndNumber;
};

ScratchRun ComputeDetailAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                                const DetailAccountRequest &request, const ScratchRun &replaced = {});
QStringList DetailAccountColumns();

// Calendar months from the first date text to the second ("YYYY-MM-DD", by year and month);
// a text whose year or month is no number refuses with "日期格式有误,正确格式为YYYY-MM-DD!".
int MonthsFromText(const QString &first, const QString &second);

namespace detailmsg {
inline QString badDate() { return QStringLiteral("日期格式有误,正确格式为YYYY-MM-DD!"); }
}

}  // namespace quorin::ledgers
