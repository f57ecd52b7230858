/*
 * Proposes the next card number, builds the query for the register's card lists and saves a plot's
 * depreciation base. Table names come in as text and are joined into the SQL, so both functions
 * that take one check it first.
 */
#include "assets/other/logic/OtherRegister.h"

#include <QRegularExpression>
#include <limits>

#include "core/data/Refusal.h"
#include "core/db/Schema.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

QString ProposeOtherNumber(const db::Database &db, const UnitScope &scope, const QString &table, const QDate &today)
{
    // A table name cannot be bound as a parameter, so it has to pass this check before it is
    // joined into the query.
    db::requireKnown(table, u"code"_s);
    const QString year = today.toString(u"yyyy"_s);
    const SqlCondition unit = scope.currentCondition();
    const QString highest =
        db.scalar(u"select max(code) as maxcode from "_s + table + u" where code like ?"_s + unit.text,
                  QVariantList{db::likePrefix(year)} + unit.params)
            .toString()
            .trimmed();
    // For 2024 the first number is 20240001; with 20240017 as the highest, the proposal is
    // 20240018.
    if (highest.isEmpty())
        return year + u"0001"_s;
    // Read as a whole number, as the numbers are made; one that is not cannot be counted on.
    bool ok = false;
    const qlonglong number = highest.toLongLong(&ok);
    // The limit test keeps the addition below from overflowing.
    if (!ok || highest.contains(QRegularExpression(u"[^0-9]"_s)) || number >= std::numeric_limits<qlonglong>::max())
        throw Refusal(u"本单位本年度最大的编号“%1”不是数字编号，无法推算下一个编号，请直接输入编号。"_s.arg(highest), u"code"_s);
    return QString::number(number + 1);
}

ListQuery OtherCardList(const QString &table, const UnitScope &scope)
{
    db::requireKnown(table, u"state"_s);
    const SqlCondition unit = scope.condition(u"dwbm"_s);
    return {u"select id, code, name from "_s + table + u" where coalesce(state,'')<>'1'"_s + unit.text + u" order by code"_s,
            unit.params};
}

assets::DepreciationFormats LandDepreciationFormats()
{
    assets::DepreciationFormats f;
    f.residual = 2;
    f.rate = 2;
    f.amount = 2;
    f.stored = 2;
    f.storedMonthly = 2;
    return f;
}

QString SaveLandDepreciation(const db::Database &db, const assets::DepreciationKey &key,
                             const assets::DepreciationBase &base, bool replaceStored, const QString &classCode,
                             assets::LoadedBase *loaded)
{
    // The kit runs the callback as part of its save, so the life in years is stored together with
    // the base. A blank class code skips the catalogue and saves the base alone.
    return assets::SaveDepreciationBase(db, key, base, replaceStored, LandDepreciationFormats(), loaded, [&] {
        if (!classCode.trimmed().isEmpty())
            db.execute(u"update classname set fathercode=? where classifyno=?"_s,
                       {QString::number(base.zjns), classCode.trimmed()});
    });
}

}  // namespace quorin::other
