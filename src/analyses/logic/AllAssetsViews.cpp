#include "analyses/logic/AllAssetsViews.h"

#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// One card table's part of the view: the expressions of its columns.
struct ViewSource {
    QString table;
    QString number;      // 序号 of vrk_allzc2
    QString category;
    QString code;
    QString class11;     // an expression
    QString model;
    QString quantity;
    QString value;
    QString place;
    QString user;
    QString stateColumn;
};

QList<ViewSource> ViewSources()
{
    return {
        {u"apparatus"_s, u"1"_s, u"设备"_s, u"fixtureno"_s, u"class11"_s, u"specify"_s, u"num"_s, u"price"_s, u"field2"_s,
         u"dutyman"_s, u"sign"_s},
        {u"fitment"_s, u"2"_s, u"家具"_s, u"fitmentno"_s, u"'11'"_s, u"specify"_s, u"num"_s, u"price"_s, u"field2"_s,
         u"dutyman"_s, u"sign"_s},
        {u"house"_s, u"3"_s, u"房屋"_s, u"code"_s, u"'02'"_s, u"structure"_s, u"buildarea"_s, u"total"_s, u"field2"_s,
         u"dutyman"_s, u"state"_s},
        {u"books"_s, u"4"_s, u"图书"_s, u"code"_s, u"'10'"_s, u"version"_s, u"num"_s, u"total"_s, u"field2"_s,
         u"dutyman"_s, u"state"_s},
        {u"earth"_s, u"5"_s, u"土地"_s, u"code"_s, u"'01'"_s, u"''"_s, u"area"_s, u"total"_s, u"address"_s, u"''"_s,
         u"state"_s},
        {u"clothing"_s, u"8"_s, u"被服"_s, u"code"_s, u"'11'"_s, u"''"_s, u"num"_s, u"total"_s, u"cfdd"_s, u"''"_s,
         u"state"_s},
        {u"relic"_s, u"7"_s, u"文物及陈列品"_s, u"code"_s, u"'10'"_s, u"''"_s, u"num"_s, u"total"_s, u"cfdd"_s, u"''"_s,
         u"state"_s},
        {u"things"_s, u"6"_s, u"牲畜"_s, u"code"_s, u"'11'"_s, u"''"_s, u"num"_s, u"total"_s, u"cfdd"_s, u"''"_s,
         u"state"_s},
    };
}

QString StateTextOf(const QString &column)
{
    QString text = u"case coalesce(%1,'')"_s.arg(column);
    const QStringList names = AssetStateNames();
    for (int i = 0; i < names.size(); ++i)
        text += u" when '%1' then '%2'"_s.arg(i).arg(names.at(i));
    return text + u" else '' end"_s;
}

QString QuotedName(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

}  // namespace

QStringList AllAssetCategories()
{
    return {u"设备"_s, u"家具"_s, u"房屋"_s, u"图书"_s, u"土地"_s, u"被服"_s, u"文物及陈列品"_s, u"牲畜"_s};
}

QStringList AssetStateNames()
{
    return {u"在用"_s, u"已处置"_s, u"盘亏"_s, u"盘盈"_s, u"未验收"_s};
}

namespace {

// Both unions, built once: the card tables are the program's own, so the text never changes.
struct AllAssetsUnions {
    QString all;
    QString byState;
};

const AllAssetsUnions &Unions()
{
    static const AllAssetsUnions unions = [] {
        QStringList all, byState;
        for (const ViewSource &s : ViewSources()) {
            const QString t = s.table;
            // the unit's name and parent as the unit library holds them, else as the card was stamped
            const QString unitName = u"coalesce((select max(h.a1) from hzfmb h where h.dwdm=%1.dwbm), %1.dwname)"_s.arg(t);
            const QString parent = u"coalesce((select max(h.updwdm) from hzfmb h where h.dwdm=%1.dwbm), %1.updwdm)"_s.arg(t);
            const auto column = [&](const QString &expression) {
                return expression.startsWith(QLatin1Char('\'')) ? expression : t + u"."_s + expression;
            };
            QStringList columns{
                column(u"dwbm"_s) + u" as "_s + QuotedName(u"单位代码"_s),
                unitName + u" as "_s + QuotedName(u"单位名称"_s),
                parent + u" as "_s + QuotedName(u"上级单位代码"_s),
                u"'%1' as "_s.arg(s.category) + QuotedName(u"资产类型"_s),
                column(s.code) + u" as "_s + QuotedName(u"资产编号"_s),
                column(u"name"_s) + u" as "_s + QuotedName(u"资产名称"_s),
                column(u"classifyno"_s) + u" as "_s + QuotedName(u"国标分类号"_s),
                u"cast("_s + column(s.class11) + u" as varchar(10)) as "_s + QuotedName(u"十一分类"_s),
                u"cast("_s + column(s.model) + u" as varchar(200)) as "_s + QuotedName(u"型号"_s),
                u"cast("_s + column(s.quantity) + u" as float) as "_s + QuotedName(u"数量"_s),
                u"cast("_s + column(s.value) + u" as float) as "_s + QuotedName(u"原值"_s),
                column(u"optiondate"_s) + u" as "_s + QuotedName(u"登记日期"_s),
                u"cast("_s + column(u"office"_s) + u" as varchar(200)) as "_s + QuotedName(u"使用部门"_s),
                u"cast("_s + column(s.place) + u" as varchar(200)) as "_s + QuotedName(u"存放地点"_s),
                u"cast("_s + column(s.user) + u" as varchar(50)) as "_s + QuotedName(u"使用人"_s),
                column(u"abstract"_s) + u" as "_s + QuotedName(u"备注"_s),
                StateTextOf(column(s.stateColumn)) + u" as "_s + QuotedName(u"现状"_s),
                u"cast(coalesce("_s + column(s.stateColumn) + u",'') as varchar(10)) as "_s + QuotedName(u"现状标志"_s),
            };
            all << u"select "_s + columns.join(u", "_s) + u" from "_s + t;
            byState << u"select '%1' as "_s.arg(s.number) + QuotedName(u"序号"_s) + u", '%1' as "_s.arg(s.category) +
                           QuotedName(u"资产类型"_s) + u", cast(coalesce("_s + column(s.stateColumn) + u",'') as varchar(10)) as "_s +
                           QuotedName(u"现状标志"_s) + u", "_s + StateTextOf(column(s.stateColumn)) + u" as "_s + QuotedName(u"现状"_s) +
                           u", cast("_s + column(s.value) + u" as float) as "_s + QuotedName(u"原值"_s) + u", "_s + column(u"dwbm"_s) +
                           u" as "_s + QuotedName(u"单位代码"_s) + u" from "_s + t;
        }
        return AllAssetsUnions{all.join(u" union all "_s), byState.join(u" union all "_s)};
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
