/*
 * Lists and realigns the class codes of one unit's equipment. Both entry points first pass the
 * unit through the same gate, which yields the trimmed code that every statement binds as dwbm.
 * The check runs one select per rule and table and only reads. The repair does not consult the
 * rules: it loads the unit's cards into a map by number, then copies codes from that map into the
 * disposals and accessories.
 */
#include "summary/logic/SummaryRepair.h"

#include <QHash>

#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The condition is SQL text true for a breaking row; it is pasted into the where clause, so it
// must hold no placeholder.
struct ClassRule {
    QString condition;
    QString reason;
};

const QList<ClassRule> &ClassRules()
{
    // The rules are tested separately: classifyno 1201 passes the first, while class11 12 fails
    // the second. A null column makes its condition null, so that rule does not list the row.
    static const QList<ClassRule> rules{
        {u"not(left(classifyno,2) in ('03','04','05','06','07','08','09','10','12','14'))"_s,
         u"设备里面只能录：\"03\",\"04\",\"05\",\"06\",\"07\",\"08\",\"09\",\"10\",\"12\",\"14\"开头的分类号"_s},
        {u"not(class11 in ('03','04','05','06','07','08','09','10'))"_s,
         u"设备里面只能录十一类分类为：\"03\",\"04\",\"05\",\"06\",\"07\",\"08\",\"09\",\"10\"的数据"_s},
        {u"not(class6 in ('03','02'))"_s, u"设备里面只能录六类分类为：\"02\",\"03\"的数据"_s},
    };
    return rules;
}

QString UnitOf(const UnitScope &scope, const QString &unit)
{
    // Trimming comes first, so a unit of blanks is refused like an empty one, before the scope is
    // asked.
    const QString code = unit.trimmed();
    if (code.isEmpty())
        throw Refusal(u"请先选择单位！"_s, u"DBGrid3"_s);
    scope.require(code);
    return code;
}

}  // namespace

QList<ClassCodeFault> CheckClassCodes(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    const QString code = UnitOf(scope, unit);
    QList<ClassCodeFault> faults;
    for (const ClassRule &rule : ClassRules()) {
        for (const auto &[table, state] : {std::pair{u"apparatus"_s, u"设备在用数据"_s}, std::pair{u"fixlose"_s, u"设备处置数据"_s}}) {
            for (const QVariantMap &row :
                 db.rows(u"select classifyno, fixtureno, name, class11, class6 from "_s + table + u" where dwbm=? and "_s +
                             rule.condition + u" order by fixtureno"_s,
                         {code})) {
                faults << ClassCodeFault{state,
                                         SqlText(row.value(u"classifyno"_s)),
                                         SqlText(row.value(u"fixtureno"_s)),
                                         SqlText(row.value(u"name"_s)),
                                         SqlText(row.value(u"class11"_s)),
                                         SqlText(row.value(u"class6"_s)),
                                         rule.reason};
            }
        }
    }
    return faults;
}

int RepairClassCodes(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    const QString code = UnitOf(scope, unit);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // the unit's cards by number; of two cards with one number the first found stands
    QHash<QString, QVariantMap> cards;
    // Ordering by id makes the card with the lowest id the one that stands.
    for (const QVariantMap &row :
         db.rows(u"select fixtureno, class11, classifyno from apparatus where dwbm=? order by id"_s, {code})) {
        const QString number = SqlText(row.value(u"fixtureno"_s));
        if (!cards.contains(number))
            cards.insert(number, row);
    }
    int changed = 0;
    // Cards are never written here, so a card that breaks a rule passes its codes on unchanged.
    for (const QString &table : {u"fixlose"_s, u"accessory"_s}) {
        QStringList numbers;
        for (const QVariantMap &row : db.rows(u"select distinct fixtureno from "_s + table + u" where dwbm=?"_s, {code}))
            numbers << SqlText(row.value(u"fixtureno"_s));
        for (const QString &number : numbers) {
            const auto card = cards.constFind(number);
            // Rows whose number has no card keep their codes.
            if (card == cards.constEnd())
                continue;
            // One update covers all rows sharing the number: three disposals and two accessories
            // of one card add 5.
            changed += db.execute(u"update "_s + table + u" set class11=?, classifyno=? where dwbm=? and fixtureno=?"_s,
                                  {card->value(u"class11"_s), card->value(u"classifyno"_s), code, number});
        }
    }
    tx.commit();
    return changed;
}

}  // namespace quorin::summary
