#include "financeexchange/logic/HuaxingTables.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

struct HxRows::Impl {
    QHash<QString, QList<QVariantMap>> rows;
};

const QList<HxTable> &HuaxingTables()
{
    static const QList<HxTable> tables;
    return tables;
}

const QList<QString> &HuaxingOptionalTables()
{
    static const QList<QString> tables;
    return tables;
}

QHash<QString, QStringList> HuaxingRequiredTables()
{
    return {};
}

void CreateHuaxingTables(const db::Database &, const QStringList &)
{
    throw Refusal(u"尚未完成"_s);
}

HxRows::HxRows() : d(std::make_unique<Impl>()) {}
HxRows::~HxRows() = default;
void HxRows::add(const QString &table, QVariantMap row) { d->rows[table].append(std::move(row)); }
void HxRows::checkAgainst(const db::Database &) { throw Refusal(u"尚未完成"_s); }
void HxRows::write(const db::Database &) { throw Refusal(u"尚未完成"_s); }
void HxRows::clear() { d->rows.clear(); }

}  // namespace quorin::financeexchange
