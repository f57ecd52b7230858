#include "financeexchange/logic/HuaxingValues.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

QString GetBmbm(const QString &code) { return code; }
QString ParseCardDate(const QString &) { return u"2000-01-01"_s; }
QString DateNumber(const QString &) { return u"0"_s; }
QString HxCardCode(HxCardKind, const QString &, const QString &, const QString &, int) { return {}; }
QString PlateText(const QString &plate) { return plate; }
QString TenThousandText(const QString &) { return u"0.00"_s; }
QString HyRowCode(const QString &, int) { return {}; }

HxDictionaries HxDictionaries::load(const db::Database &) { throw Refusal(u"尚未完成"_s); }
QString HxDictionaries::changeMode(const QString &name) const { return m_changeModes.value(name); }
QString HxDictionaries::use(const QString &name) const { return m_uses.value(name); }
QString HxDictionaries::condition(const QString &name) const { return m_conditions.value(name); }

}  // namespace quorin::financeexchange
