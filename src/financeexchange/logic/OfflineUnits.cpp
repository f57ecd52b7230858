#include "financeexchange/logic/OfflineReceive.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

ReceiveResult ReceiveUnitCovers(const db::Database &, const Session &, const OfflinePackage &,
                                const ReceiveProgressFn &)
{
    throw Refusal(u"尚未完成"_s);
}

ReceiveResult ReceiveCodeList(const db::Database &, const Session &, const OfflinePackage &, OfflineCodeList)
{
    throw Refusal(u"尚未完成"_s);
}

}  // namespace quorin::financeexchange
