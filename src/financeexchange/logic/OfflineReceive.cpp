#include "financeexchange/logic/OfflineReceive.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

ReceiveResult &ReceiveResult::operator+=(const ReceiveResult &other)
{
    units += other.units;
    cards += other.cards;
    disposals += other.disposals;
    confirmations += other.confirmations;
    reportRows += other.reportRows;
    codes += other.codes;
    notes += other.notes;
    return *this;
}

ReceiveResult ReceiveOfflinePackage(const db::Database &, const Session &, const OfflinePackage &,
                                    const ReceiveProgressFn &)
{
    throw Refusal(u"尚未完成"_s);
}

QStringList UnitsHoldingRows(const db::Database &, const Session &, const OfflinePackage &)
{
    throw Refusal(u"尚未完成"_s);
}

}  // namespace quorin::financeexchange
