/*
 * Compares declared assets with the asset cards of their unit and words the outcome as a notice.
 * CheckDeclaredCards first settles which registers count, then looks each numbered asset up in
 * them; an asset goes to the missing list, to the differing list, or to neither when its card
 * agrees. CardCheckText turns that result into the text shown. Only selects are run, so a check
 * changes no card and no declaration.
 */
#include "workflow/logic/DeclarationCardCheck.h"

#include <cmath>
#include <optional>

#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The kinds whose cards stand for assets of their own (an accessory or an expansion is part of
// another kind's card).
QList<const AssetKind *> CheckedCardKinds()
{
    // Kinds named as an addition of any kind are gathered first, over the whole list, since an
    // addition may be described before or after the kind that owns it.
    QStringList additions;
    for (const AssetKind &kind : AssetKinds::instance().all())
        for (const AssetAddition &addition : kind.additions)
            additions << addition.kind;
    QList<const AssetKind *> kinds;
    for (const AssetKind &kind : AssetKinds::instance().all())
        if (!additions.contains(kind.key) && !kind.codeColumn.isEmpty() && !kind.value.isEmpty())
            kinds << &kind;
    return kinds;
}

// The value of the unit's card of that number and name, in the first register that has one.
std::optional<double> CheckedCardValue(const db::Database &db, const QList<const AssetKind *> &kinds, const QString &unit,
                                const QString &number, const QString &name)
{
    // The order of the kinds decides: when two registers hold the same number and name, the later
    // one is never asked. An empty card value reads as 0, which still counts as a card found.
    for (const AssetKind *kind : kinds) {
        const QList<QVariantMap> rows =
            db.rows(u"select %1 as v from %2 where %3=? and %4=? and %5=?"_s.arg(kind->value, kind->table, kind->unitColumn,
                                                                            kind->codeColumn, kind->nameColumn),
                    {unit, number, name});
        if (!rows.isEmpty())
            return rows.first().value(u"v"_s).toDouble();
    }
    return std::nullopt;
}

QString CardCheckEntry(const DeclaredAsset &asset)
{
    // The leading \r starts a new line for each entry, so the lists can be joined without a
    // separator.
    return u"\r    编号："_s + asset.number.trimmed().leftJustified(16, u' ') + u"     名称："_s + asset.name;
}

QString InTenThousands(double yuan)
{
    return DecimalText(yuan / 10000, 2);
}

}  // namespace

CardCheckResult CheckDeclaredCards(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                   const QList<DeclaredAsset> &assets)
{
    scope.require(unitCode);
    const QList<const AssetKind *> kinds = CheckedCardKinds();
    CardCheckResult result;
    for (const DeclaredAsset &asset : assets) {
        const QString number = asset.number.trimmed();
        // A row without a number is skipped silently and appears in neither list.
        if (number.isEmpty())
            continue;
        const std::optional<double> card = CheckedCardValue(db, kinds, unitCode, number, asset.name);
        if (!card) {
            result.missing << CardCheckEntry(asset);
            continue;
        }
        // Text without a figure counts as 0, so a card of 5000 is listed as differing while one of
        // 800 passes. A card of 12000 against 11000 differs by exactly 1000 and is listed, as 1.20
        // and 1.10.
        const double declared = FigureOrZero(asset.price);
        // 0.1 万, with room for the binary fractions of the two figures
        if (std::fabs(*card - declared) >= 1000 - 1e-6)
            result.differing << CardCheckEntry(asset) + u"(卡片价值："_s + InTenThousands(*card) + u"万。申报价值："_s
                                    + InTenThousands(declared) + u"万)"_s;
    }
    return result;
}

QString CardCheckText(const CardCheckResult &result)
{
    if (result.passed())
        return u"卡片数据审核全部通过！"_s;
    QString text = u"卡片数据审核不通过通过！"_s;
    if (!result.missing.isEmpty())
        text += u"\r\r以下处置数据不存在卡片记录："_s + result.missing.join(QString());
    if (!result.differing.isEmpty())
        text += u"\r\r以下处置数据与卡片数据的价格不一致："_s + result.differing.join(QString());
    return text;
}

}  // namespace quorin::workflow
