#include "analyses/logic/AllAssetsViews.h"

#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// One kind's part of the view: its 序号 in vrk_allzc2 (the view's own numbering, not the order of
// the union) and the kind whose description gives the table and the columns.
struct ViewSource {
    const char16_t *kind;
    const char16_t *number;
};

constexpr ViewSource kViewSources[] = {
    {u"equipment", u"1"}, {u"furniture", u"2"}, {u"buildings", u"3"}, {u"books", u"4"},
    {u"land", u"5"},      {u"clothing", u"8"},  {u"relics", u"7"},    {u"things", u"6"},
};

// The name of a card's state, by the codes of its kind.
QString StateTextOf(const AssetKind &kind, const QString &column)
{
    QString text = u"case coalesce(%1,'')"_s.arg(column);
    for (const auto &[code, name] : kind.stateNames())
        text += u" when '%1' then '%2'"_s.arg(code, name);
    return text + u" else '' end"_s;
}

QString QuotedName(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

}  // namespace

QStringList AllAssetCategories()
{
    QStringList categories;
    for (const ViewSource &s : kViewSources)
        categories << KindOf(QString::fromUtf16(s.kind)).caption;
    return categories;
}

QList<QPair<int, QString>> AssetStateRows()
{
    // the codes every kind of the view keeps (the description's own)
    QList<QPair<int, QString>> rows;
    for (const auto &[code, name] : AssetKind().stateNames())
        rows << qMakePair(code.toInt(), name);
    return rows;
}

namespace {

// The unions, built once: the card tables are the program's own, so the text never changes.
struct AllAssetsUnions {
    QString all;
    QString held;
    QString byState;
};

const AllAssetsUnions &Unions()
{
    static const AllAssetsUnions unions = [] {
        QStringList all, held, byState;
        for (const ViewSource &s : kViewSources) {
            const AssetKind &kind = KindOf(QString::fromUtf16(s.kind));
            const QString t = kind.table;
            const QString number = QString::fromUtf16(s.number);
            // a column the kind does not have is listed empty
            const auto orEmpty = [](const QString &column) { return column.isEmpty() ? u"''"_s : column; };
            // the unit's name and parent as the unit library holds them, else as the card was stamped
            const QString unitName = u"coalesce((select max(h.a1) from hzfmb h where h.dwdm=%1.dwbm), %1.dwname)"_s.arg(t);
            const QString parent = u"coalesce((select max(h.updwdm) from hzfmb h where h.dwdm=%1.dwbm), %1.updwdm)"_s.arg(t);
            const auto column = [&](const QString &expression) {
                return expression.startsWith(QLatin1Char('\'')) ? expression : t + u"."_s + expression;
            };
            QStringList columns{
                column(kind.unitColumn) + u" as "_s + QuotedName(u"单位代码"_s),
                unitName + u" as "_s + QuotedName(u"单位名称"_s),
                parent + u" as "_s + QuotedName(u"上级单位代码"_s),
                u"'%1' as "_s.arg(kind.caption) + QuotedName(u"资产类型"_s),
                column(kind.codeColumn) + u" as "_s + QuotedName(u"资产编号"_s),
                column(kind.nameColumn) + u" as "_s + QuotedName(u"资产名称"_s),
                column(kind.nationalClass) + u" as "_s + QuotedName(u"国标分类号"_s),
                u"cast("_s + kind.elevenClassOf(t) + u" as varchar(10)) as "_s + QuotedName(u"十一分类"_s),
                u"cast("_s + column(orEmpty(kind.modelColumn)) + u" as varchar(200)) as "_s + QuotedName(u"型号"_s),
                u"cast("_s + column(kind.count) + u" as float) as "_s + QuotedName(u"数量"_s),
                u"cast("_s + column(kind.value) + u" as float) as "_s + QuotedName(u"原值"_s),
                column(kind.dateColumn) + u" as "_s + QuotedName(u"登记日期"_s),
                u"cast("_s + column(u"office"_s) + u" as varchar(200)) as "_s + QuotedName(u"使用部门"_s),
                u"cast("_s + column(orEmpty(kind.placeColumn)) + u" as varchar(200)) as "_s + QuotedName(u"存放地点"_s),
                u"cast("_s + column(orEmpty(kind.keeperColumn)) + u" as varchar(50)) as "_s + QuotedName(u"使用人"_s),
                column(u"abstract"_s) + u" as "_s + QuotedName(u"备注"_s),
                StateTextOf(kind, column(kind.stateColumn)) + u" as "_s + QuotedName(u"现状"_s),
                u"cast(coalesce("_s + column(kind.stateColumn) + u",'') as varchar(10)) as "_s + QuotedName(u"现状标志"_s),
            };
            all << u"select "_s + columns.join(u", "_s) + u" from "_s + t;
            held << all.last() + u" where "_s + kind.stateTest(CardSet::Held, t);
            byState << u"select '%1' as "_s.arg(number) + QuotedName(u"序号"_s) + u", '%1' as "_s.arg(kind.caption) +
                           QuotedName(u"资产类型"_s) + u", cast(coalesce("_s + column(kind.stateColumn) + u",'') as varchar(10)) as "_s +
                           QuotedName(u"现状标志"_s) + u", "_s + StateTextOf(kind, column(kind.stateColumn)) + u" as "_s + QuotedName(u"现状"_s) +
                           u", cast("_s + column(kind.value) + u" as float) as "_s + QuotedName(u"原值"_s) + u", "_s + column(kind.unitColumn) +
                           u" as "_s + QuotedName(u"单位代码"_s) + u" from "_s + t;
        }
        return AllAssetsUnions{all.join(u" union all "_s), held.join(u" union all "_s), byState.join(u" union all "_s)};
    }();
    return unions;
}

}  // namespace

QString AllAssetsTable()
{
    return u"("_s + Unions().all + u") vrk_allzc"_s;
}

QString AssetsByStateTable()
{
    return u"("_s + Unions().byState + u") vrk_allzc2"_s;
}

QString HeldAssetsTable()
{
    return u"("_s + Unions().held + u") vrk_allzc"_s;
}

void DropAllAssetsViews(const db::Database &db)
{
    db.execRaw(u"drop view if exists vrk_allzc2"_s);
    db.execRaw(u"drop view if exists vrk_allzc"_s);
}

void DeclareAllAssetsViews(db::SchemaRegistry &schema)
{
    // Views kept in the database would hold the card tables: PostgreSQL refuses to drop a card
    // table (a restored backup) or change a column's type while a view reads it. The queries
    // carry their unions instead; views an earlier version made are dropped.
    schema.upgrade(u"vrk_allzc views"_s, [](const db::Database &db) { DropAllAssetsViews(db); }, u"analyses"_s);
}

}  // namespace quorin::analyses
