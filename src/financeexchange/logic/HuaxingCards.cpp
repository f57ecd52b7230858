#include "financeexchange/logic/HuaxingCards.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

void CollectUnitCards(const db::Database &, const UnitScope &, const HxUnit &, const HxCardRun &, HxRows &,
                      const std::function<void(const QString &)> &)
{
    throw Refusal(u"尚未完成"_s);
}

}  // namespace quorin::financeexchange
