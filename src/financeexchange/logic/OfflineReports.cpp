#include "financeexchange/logic/OfflineReceive.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

ReceiveResult ReceiveReportTable(const db::Database &, const Session &, const OfflinePackage &, ReportKind,
                                 const ReceiveProgressFn &)
{
    throw Refusal(u"尚未完成"_s);
}

}  // namespace quorin::financeexchange
