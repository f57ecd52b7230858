#include "dalvent/logic/CodeRepair.h"

#include <QSet>
#include <QSqlQuery>

#include "core/data/AssetKinds.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFinestGrade = 4;

// The first code of the list beginning with the prefix; empty when none does.
QString firstWith(const QStringList &codes, const QString &prefix)
{
    for (const QString &code : codes)
        if (code.startsWith(prefix))
            return code;
    return {};
}

}  // namespace

QHash<QString, QStringList> CodeTables()
{
    return {{u"CodeTable"_s, {u"code"_s, u"grade"_s}}};
}

CodeRepairResult RepairClassCodes(const db::Database &main, const db::Database &codes, const UnitScope &scope)
{
    QStringList finest;
    QSqlQuery table = codes.exec(u"select code from CodeTable where grade=? order by code"_s, {kFinestGrade});
    while (table.next())
        finest << table.value(0).toString();
    const QSet<QString> known(finest.cbegin(), finest.cend());

    const AssetKind &k = KindOf(u"equipment"_s);
    const SqlCondition units = scope.condition(k.unitColumn);
    struct Card {
        QString unit, number, code;
    };
    QList<Card> cards;
    // one repair at a time whatever its units, its cards read under the lock; a card whose code
    // changed since it was read keeps the new code (the update names the code it was found with)
    db::Transaction t(main, db::TransactionStart::Writing);
    LockRun(main, {u"设备分类码修复"_s, {}, {}});
    QSqlQuery read = main.exec(u"select %1, %2, %3 from %4 where 1=1%5 order by %1, %2"_s.arg(
                                   k.unitColumn, k.codeColumn, k.nationalClass, k.table, units.text),
                               units.params);
    while (read.next())
        cards.append({read.value(0).toString(), read.value(1).toString(), read.value(2).toString()});

    CodeRepairResult result;
    result.cards = int(cards.size());
    const QString update = u"update %1 set %2=? where %3=? and %4=? and %2=?"_s.arg(k.table, k.nationalClass, k.unitColumn, k.codeColumn);
    for (const Card &card : cards) {
        if (known.contains(card.code))
            continue;
        // a card without a code is no card to guess one for
        QString code;
        if (!card.code.trimmed().isEmpty()) {
            code = firstWith(finest, card.code.left(4));
            if (code.isEmpty())
                code = firstWith(finest, card.code.left(2));
        }
        if (code.isEmpty()) {
            result.unrepaired << card.number;
            continue;
        }
        if (main.execute(update, {code, card.unit, card.number, card.code}) > 0)
            ++result.repaired;
    }
    t.commit();
    return result;
}

}  // namespace quorin::dalvent
