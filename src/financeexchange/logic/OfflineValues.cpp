#include "financeexchange/logic/OfflineValues.h"

#include "core/data/Refusal.h"
#include "financeexchange/logic/OfflinePackage.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

QString FitText(const QString &text, int) { return text; }
QString CardTypeToClass11(const QString &) { return {}; }
QString UnitKindText(const QString &) { return {}; }
QString UnitClassText(const QString &) { return {}; }
QString UnitLevelText(const QString &) { return {}; }
QString BudgetLevelText(const QString &) { return {}; }
QString AcquireModeText(const QString &) { return {}; }
QString UseDirectionText(const QString &) { return {}; }
QString UseStateText(const QString &) { return {}; }
QString DisposalKindText(const QString &) { return {}; }

ReceiveLookups ReceiveLookups::load(const db::Database &) { throw Refusal(u"尚未完成"_s); }
QString ReceiveLookups::catalogCode(const QString &) const { return {}; }
QString ReceiveLookups::departmentText(const QString &) const { return {}; }
QString ReceiveLookups::dictionaryText(const QString &, const QString &, const QString &) const { return {}; }
UnitStamp ReceiveLookups::unit(const QString &levelCode) const { return unitsByLevelCode.value(levelCode); }

QVariantMap CoverOf(const PackageTableReader &, const ReceiveLookups &) { throw Refusal(u"尚未完成"_s); }

}  // namespace quorin::financeexchange
