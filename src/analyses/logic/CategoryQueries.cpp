/*
 * Builds the detail and summary queries over the card table of one category tab, and supplies the
 * entries and trees from which a class is picked. A tab is first turned into its table, base
 * filter and summed columns; CategoryWhere then adds the chosen units, the scope, the panel's
 * conditions and, for vehicles, further limits. Detail and summary both go through CategoryWhere,
 * so they cover the same cards. The queries are returned as text with their parameters in the
 * order of the question marks, and the caller runs them.
 */
#include "analyses/logic/CategoryQueries.h"

#include "analyses/logic/StateSummary.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/UnitScope.h"
#include "core/db/Dialect.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// The names of the summed columns differ by tab (num and price, buildarea and total), so code
// reading the summary rows has to know which tab they came from.
struct TabSource {
    QString table;
    QString where;     // the cards held (and the tab's class)
    QString summary;   // the summed columns
};

// The tab's cards: those its kind's description holds on the books (in use or idle).
TabSource tabSource(const QString &kind, const QString &classes, const QString &summary)
{
    const AssetKind &k = KindOf(kind);
    // The 1=1 gives the tests after it, which bring their own leading " and ", something to
    // follow.
    return {k.table, u"1=1"_s + k.heldCondition({}) + classes, summary};
}

TabSource CategorySourceOf(CategoryTab tab)
{
    // Books leaves the switch by its break and takes the return below, so the function ends in a
    // return for every value. Its recno counts the cards, while num adds up their num column.
    switch (tab) {
    case CategoryTab::Equipment:
        return tabSource(u"equipment"_s, {}, u"sum(num) as num, sum(price) as price"_s);
    case CategoryTab::Vehicles:
        return tabSource(u"equipment"_s, u" and class11='05'"_s, u"sum(num) as num, sum(price) as price"_s);
    case CategoryTab::Buildings:
        return tabSource(u"buildings"_s, {}, u"sum(buildarea) as buildarea, sum(total) as total"_s);
    case CategoryTab::Land:
        return tabSource(u"land"_s, {}, u"sum(area) as area, sum(total) as total"_s);
    case CategoryTab::Furniture:
        return tabSource(u"furniture"_s, {}, u"sum(num) as num, sum(price) as price"_s);
    case CategoryTab::Books:
        break;
    }
    return tabSource(u"books"_s, {}, u"count(*) as recno, sum(num) as num, sum(total) as total"_s);
}

// The tab's filter, the chosen units, the scope, the panel's condition and, for vehicles, their
// value limit and codes.
SqlCondition CategoryWhere(const ScratchRun &chosen, const UnitScope &scope, CategoryTab tab, const CategoryConditions &conditions)
{
    const TabSource source = CategorySourceOf(tab);
    SqlCondition where{u" where "_s + source.where, {}};
    where += assets::SelectedUnitsCondition(chosen, source.table + u".dwbm"_s);
    where += scope.condition(u"dwbm"_s);
    where += CategoryCondition(tab, conditions);
    // Only text is added here, so the parameters gathered above still match their question marks.
    // The class11='05' test already came with the source; these limits narrow it further, and a
    // price of exactly 5000 is left out.
    if (tab == CategoryTab::Vehicles)
        where.text += u" and price>5000"_s + VehicleCodesCondition();
    return where;
}

ClassPickNode PickNode(const QString &text, int number, const QList<ClassPickNode> &children = {})
{
    return {text, number, children};
}

// Children whose number is the two digits their text begins with.
QList<ClassPickNode> NumberedNodes(const QStringList &texts)
{
    // The number comes from the text itself, so each text must begin with its two-digit code.
    // toInt drops a leading zero: "06锅炉及构筑物" gets 6, while "12泵" gets 12.
    QList<ClassPickNode> nodes;
    for (const QString &t : texts)
        nodes << PickNode(t, t.left(2).toInt());
    return nodes;
}

}  // namespace

// CategoryCondition compares the first two characters of a checked entry with class11, so every
// text must keep its code in front: "05 .交通运输设备" is matched as 05.
QStringList ElevenClassEntries()
{
    return {u"01 土地"_s,        u"021.房屋"_s,          u"022.室外构筑物"_s,       u"03 .通用设备"_s,
            u"04 .专用设备"_s,   u"05 .交通运输设备"_s,  u"06 .电气设备"_s,         u"07 .电子产品及通讯设备"_s,
            u"08 .仪器仪表及量具衡器类"_s, u"09 .文化体育设备类"_s, u"10 .图书文物及陈列品"_s, u"11 .家具用具及其他"_s};
}

SqlCondition CategoryCondition(CategoryTab tab, const CategoryConditions &c)
{
    // Each part brings its own leading " and " and each list of alternatives its own parentheses,
    // so the result can be appended to a where clause as it stands. With nothing switched on it is
    // empty and filters nothing.
    SqlCondition where;
    // Spaces around the code are cut because they would otherwise become part of the pattern.
    if (c.codeOn) {
        where.text += u" and classifyno like ?"_s;
        where.params << db::likePrefix(c.code.trimmed());
    }
    if (c.namesOn) {
        where.text += u" and (1=2"_s;
        // With no names the bare 1=2 remains and no card is listed.
        for (const QString &n : c.names) {
            where.text += u" or name like ?"_s;
            where.params << db::likeContaining(n);
        }
        where.text += u")"_s;
    }
    if (c.excludedOn)
        for (const QString &n : c.excluded) {
            where.text += u" and name not like ?"_s;
            where.params << db::likeContaining(n);
        }
    // Unlike the names, classes switched on with none checked filter nothing, and the tabs of
    // other kinds ignore them. On the vehicles tab the source already demands class 05, so
    // checking only class 03 there finds no card.
    if (c.classesOn && (tab == CategoryTab::Equipment || tab == CategoryTab::Vehicles) && !c.classEntries.isEmpty()) {
        // a card of any checked class: the class code's two characters
        QStringList tests;
        // The patterns are bound before the tests are joined into the text; the order still holds
        // because no other parameter is added in between.
        for (const QString &entry : c.classEntries) {
            tests << u"class11 like ?"_s;
            where.params << db::likePrefix(entry.left(2));
        }
        where.text += u" and ("_s + tests.join(u" or "_s) + u")"_s;
    }
    // Both ends of the period are included, and an empty date is refused rather than taken as an
    // open end.
    if (c.datesOn) {
        where.text += u" and optiondate>=? and optiondate<=?"_s;
        where.params << CheckedDate(c.start, {u"startdate"_s, u"登记时间"_s}, EmptyDate::Refused)
                     << CheckedDate(c.end, {u"enddate"_s, u"登记时间"_s}, EmptyDate::Refused);
    }
    return where;
}

ListQuery CategoryDetail(const ScratchRun &chosen, const UnitScope &scope, CategoryTab tab, const CategoryConditions &conditions)
{
    const SqlCondition where = CategoryWhere(chosen, scope, tab, conditions);
    // The id settles the order of cards under the same unit name, so the list comes out the same
    // way each time.
    return {u"select * from "_s + CategorySourceOf(tab).table + where.text + u" order by dwname, id"_s, where.params};
}

ListQuery CategorySummary(const ScratchRun &chosen, const UnitScope &scope, CategoryTab tab, const CategoryConditions &conditions)
{
    const TabSource source = CategorySourceOf(tab);
    const SqlCondition where = CategoryWhere(chosen, scope, tab, conditions);
    // Rows are grouped by the unit's name, not its code, so units that share a name fall into one
    // row.
    return {u"select dwname, "_s + source.summary + u" from "_s + source.table + where.text + u" group by dwname order by dwname"_s,
            where.params};
}

QList<ClassPickNode> NationalClassTree()
{
    // The headings with children all carry 99, and their children take their numbers from their
    // texts; the first three nodes have no children and carry 1 to 3.
    return {PickNode(u"土地"_s, 1), PickNode(u"房屋"_s, 2), PickNode(u"室外构筑物"_s, 3),
            PickNode(u"通用设备"_s, 99,
                 NumberedNodes({u"06锅炉及构筑物"_s, u"07金属加工设备"_s, u"08起重设备"_s, u"09输送设备"_s, u"10给料设备"_s,
                           u"11装卸设备"_s, u"12泵"_s, u"13风机"_s, u"14气体压缩机"_s, u"15气体分离及液化设备"_s,
                           u"16制冷空调设备"_s, u"17真空获得及其应用设备"_s, u"18分离及干燥设备"_s, u"19减速机及传动装置"_s,
                           u"20金属表面处理设备"_s, u"21包装、气动工具等"_s})),
            PickNode(u"专用设备"_s, 99,
                 NumberedNodes({u"25探矿、采矿、选矿和造团设备"_s, u"26炼油和金属冶炼轧制设备"_s, u"27炼油、化工、橡胶及塑料设备"_s,
                           u"28电力工业专用设备"_s, u"29非金属矿物制品工业专用设备"_s, u"30核工业专用设备"_s,
                           u"31航空航天工业设备"_s, u"32兵器工业专用设备"_s, u"33工程机械"_s, u"34农业和林业机械"_s,
                           u"35畜牧业和渔业机械"_s, u"36木材采集和加工设备"_s, u"37食品工业专用设备"_s, u"38饮料加工设备"_s,
                           u"39烟草加工设备"_s, u"40粮油作物和饲料加工设备"_s, u"41纺织设备"_s,
                           u"42缝纫、服饰、制革和毛皮加工设备"_s, u"43造纸和印刷机械"_s, u"44化学药品和中成药制炼设备"_s,
                           u"45医疗器械"_s, u"46其他行业专用设备"_s, u"47武器装备"_s})),
            PickNode(u"交通运输设备"_s, 99,
                 NumberedNodes({u"52铁路运输设备"_s, u"53汽车、电车（含地铁车辆）、摩托车及非机动车辆"_s, u"54水上交通运输设备"_s,
                           u"55飞机及其配套设备"_s, u"56工矿车辆"_s})),
            PickNode(u"电气设备"_s, 99,
                 NumberedNodes({u"60电机"_s, u"61变压器、整流器、电抗器和电容器"_s, u"62生产辅助用电器"_s,
                           u"63生活用电器和照明设备"_s, u"64电器机械设备"_s, u"65电工、电子专用生产设备"_s})),
            PickNode(u"电子产品及通信设备"_s, 99,
                 NumberedNodes({u"68雷达和无线电导航设备"_s, u"69通信设备"_s, u"70广播电视设备"_s, u"71电子计算机及其外围设备"_s})),
            PickNode(u"仪器仪表、计量标准器具及量具、衡器"_s, 99,
                 NumberedNodes({u"74仪器仪表"_s, u"75电子和通信测量仪器"_s, u"76专用仪器仪表"_s, u"77计量标准器具及量具、衡器"_s})),
            PickNode(u"文体育设备"_s, 99, NumberedNodes({u"80文艺设备"_s, u"81体育设备"_s, u"82娱乐设备"_s}))};
}

QList<ClassPickNode> EducationClassTree()
{
    // The numbers are written out here because some texts begin with a four-digit code, of which
    // NumberedNodes would read just two digits: "0202植物" would get 2 instead of 202.
    return {PickNode(u"仪器设备类"_s, 3,
                 {PickNode(u"01房屋及构筑物"_s, 0, {PickNode(u"0101房屋"_s, 0), PickNode(u"0102室外构筑物"_s, 0)}),
                  PickNode(u"02土地及植物"_s, 0, {PickNode(u"0201土地"_s, 201), PickNode(u"0202植物"_s, 202)}),
                  PickNode(u"03.仪器仪表"_s, 3), PickNode(u"04.机电设备"_s, 4), PickNode(u"05.电子设备"_s, 5), PickNode(u"06.印刷设备"_s, 6),
                  PickNode(u"07.卫生医疗设备"_s, 7), PickNode(u"08.文体设备"_s, 8), PickNode(u"09.标本设备"_s, 9),
                  PickNode(u"10.文物及陈列品"_s, 10), PickNode(u"12.工具量具和器皿"_s, 12), PickNode(u"14.行政办公设备"_s, 14)})};
}

QString PickedClassCode(int number)
{
    // Puts back the leading zero that a number cannot hold: 6 gives "06", while 53 stays "53".
    const QString digits = QString::number(number);
    return digits.size() == 1 ? u"0"_s + digits : digits;
}

}  // namespace quorin::analyses
