// The building register as the card kit knows it: the house rows that are no structures, their
// columns by kind, the rows that hang on a card and the disposal record.
#include "assets/buildings/logic/HouseCards.h"

namespace quorin::buildings {

using assets::ChangeEffect;
using assets::CompareAs;

namespace {

using assets::AmountColumn;
using assets::AreaColumn;
using assets::CodeListColumn;
using assets::CountColumn;
using assets::DateColumn;
using assets::Recorded;
using assets::TextColumn;

// A figure the operator must give (an empty one is refused, not stored as 0).
assets::CardColumn required(assets::CardColumn c)
{
    // The column arrives by value, so only this copy loses the flag. The call has to sit inside
    // Recorded(), around the bare count, area or amount column. Columns left unwrapped, such as
    // ts, service_nx or jz_bangsmj, keep the setting their builder gave them.
    c.emptyIsZero = false;
    return c;
}

// The columns the fields carry, in the order of the basic page and its panels, then those of the
// grid cells.
QList<assets::CardColumn> houseColumns()
{
    // Each entry is built from the inside out: the kind function takes the column name and
    // caption, required() may then clear its zero default, and Recorded() adds the label that
    // introduces the value in a change record, with an effect where the change means more than a
    // new text. For buildarea that gives an area column captioned 建筑面积, refused when empty,
    // recorded under 建筑面积： with ChangeEffect::Area. A column wrapped in Recorded() also needs its
    // place in changeOrder of HouseCardTable(), since the two sets of names match today.
    return {
        Recorded(TextColumn(QStringLiteral("classifyno"), QStringLiteral("分类号")),
                 {QStringLiteral("classifyno"), QStringLiteral("原分类号为："), QStringLiteral(" 新分类号为："), CompareAs::Text,
                  ChangeEffect::None}),
        Recorded(TextColumn(QStringLiteral("name"), QStringLiteral("房屋名称")), QStringLiteral("名称：")),
        Recorded(TextColumn(QStringLiteral("code"), QStringLiteral("房屋编号")), QStringLiteral("房屋编号：")),
        Recorded(CodeListColumn(QStringLiteral("structure"), QStringLiteral("房屋结构"), QStringLiteral("房屋结构")),
                 QStringLiteral("房屋结构：")),
        Recorded(required(CountColumn(QStringLiteral("floor"), QStringLiteral("层数"))), QStringLiteral("层数：")),
        CountColumn(QStringLiteral("ts"), QStringLiteral("套数")),
        Recorded(TextColumn(QStringLiteral("housecard"), QStringLiteral("房产证号")), QStringLiteral("房产证号：")),
        Recorded(TextColumn(QStringLiteral("voucher"), QStringLiteral("凭证号")), QStringLiteral("凭证号：")),
        Recorded(required(AreaColumn(QStringLiteral("engrossarea"), QStringLiteral("占地面积"))), QStringLiteral("占地面积：")),
        Recorded(required(AreaColumn(QStringLiteral("buildarea"), QStringLiteral("建筑面积"))), QStringLiteral("建筑面积："),
                 ChangeEffect::Area),
        Recorded(required(AreaColumn(QStringLiteral("usearea"), QStringLiteral("使用面积"))), QStringLiteral("使用面积：")),
        Recorded(required(AreaColumn(QStringLiteral("lendarea"), QStringLiteral("出租面积"))), QStringLiteral("出租面积：")),
        Recorded(required(AmountColumn(QStringLiteral("total"), QStringLiteral("房屋造价"))), QStringLiteral("房屋造价："),
                 ChangeEffect::Price),
        Recorded(CodeListColumn(QStringLiteral("usestate"), QStringLiteral("现状"), QStringLiteral("现状")), QStringLiteral("现状："),
                 ChangeEffect::State),
        TextColumn(QStringLiteral("src"), QStringLiteral("取得方式")),
        CodeListColumn(QStringLiteral("njlh"), QStringLiteral("耐久类型"), QStringLiteral("房屋结构")),
        TextColumn(QStringLiteral("purchase_name"), QStringLiteral("采购项目名")),
        CountColumn(QStringLiteral("service_nx"), QStringLiteral("使用年限")),
        Recorded(CodeListColumn(QStringLiteral("uses"), QStringLiteral("用途"), QStringLiteral("房屋用途")), QStringLiteral("用途：")),
        Recorded(TextColumn(QStringLiteral("field2"), QStringLiteral("座落地址")), QStringLiteral("座落地址："), ChangeEffect::Place),
        Recorded(CodeListColumn(QStringLiteral("dutyman"), QStringLiteral("责任人"), QStringLiteral("领/管员")), QStringLiteral("责任人："),
                 ChangeEffect::Keeper),
        Recorded(CodeListColumn(QStringLiteral("outlaysource"), QStringLiteral("经费来源"), QStringLiteral("经费来源")),
                 QStringLiteral("经费来源：")),
        Recorded(DateColumn(QStringLiteral("optiondate"), QStringLiteral("登记日期")), QStringLiteral("登记日期：")),
        Recorded(DateColumn(QStringLiteral("buildyear"), QStringLiteral("建筑时间")), QStringLiteral("建筑日期：")),
        Recorded(DateColumn(QStringLiteral("accountdate"), QStringLiteral("竣工日期")), QStringLiteral("竣工日期：")),
        Recorded(CodeListColumn(QStringLiteral("field1"), QStringLiteral("二级单位"), QStringLiteral("二级部门")),
                 QStringLiteral("二级部门：")),
        Recorded(TextColumn(QStringLiteral("office"), QStringLiteral("使用部门")), QStringLiteral("使用部门："), ChangeEffect::Office),
        Recorded(TextColumn(QStringLiteral("abstract"), QStringLiteral("摘要")), QStringLiteral("摘要：")),
        CodeListColumn(QStringLiteral("qt_class"), QStringLiteral("其他分类"), QStringLiteral("其他分类")),
        TextColumn(QStringLiteral("classifyno_qt"), QStringLiteral("内部分类")),
        CodeListColumn(QStringLiteral("account"), QStringLiteral("报帐"), QStringLiteral("报帐")),
        CodeListColumn(QStringLiteral("glclass"), QStringLiteral("管理级别"), QStringLiteral("管理级别")),
        TextColumn(QStringLiteral("syqr"), QStringLiteral("所有权人")),
        DateColumn(QStringLiteral("fzrq"), QStringLiteral("发证日期")),
        TextColumn(QStringLiteral("zshm"), QStringLiteral("证书号码")),
        AreaColumn(QStringLiteral("jz_bangsmj"), QStringLiteral("办公室面积")),
        AreaColumn(QStringLiteral("jz_huiysmj"), QStringLiteral("会议室面积")),
        AreaColumn(QStringLiteral("jz_chekmj"), QStringLiteral("车库面积")),
        AreaColumn(QStringLiteral("jz_shitmj"), QStringLiteral("食堂面积")),
        AreaColumn(QStringLiteral("jz_peidsmj"), QStringLiteral("配电室面积")),
        AreaColumn(QStringLiteral("jz_jifmj"), QStringLiteral("机房面积")),
        TextColumn(QStringLiteral("purchase_code"), QStringLiteral("采购编号")),
        TextColumn(QStringLiteral("purchase_type"), QStringLiteral("采购组织形式")),
        // the grid cells
        required(AmountColumn(QStringLiteral("caizxjfly"), QStringLiteral("财政拨款"))),
        required(AmountColumn(QStringLiteral("syjfly"), QStringLiteral("事业收入"))),
        required(AmountColumn(QStringLiteral("syyswjfly"), QStringLiteral("预算外收入"))),
        required(AmountColumn(QStringLiteral("qitjfly"), QStringLiteral("其他资金"))),
        required(AmountColumn(QStringLiteral("caizjyjfly"), QStringLiteral("财政结余资金"))),
        required(AmountColumn(QStringLiteral("price_jz"), QStringLiteral("价值"))),
        TextColumn(QStringLiteral("jiazlx"), QStringLiteral("价值类型")),
        required(AmountColumn(QStringLiteral("price_fs"), QStringLiteral("附属设施价值"))),
        required(AmountColumn(QStringLiteral("price_az"), QStringLiteral("安装费用"))),
        required(AmountColumn(QStringLiteral("price_tr"), QStringLiteral("土地费用"))),
        required(AmountColumn(QStringLiteral("price_jf"), QStringLiteral("其他费用"))),
        required(AreaColumn(QStringLiteral("usezy"), QStringLiteral("自用面积"))),
        TextColumn(QStringLiteral("usehq"), QStringLiteral("后勤面积")),
        required(AreaColumn(QStringLiteral("usecz"), QStringLiteral("出租部分面积"))),
        required(AreaColumn(QStringLiteral("usecj"), QStringLiteral("出借部分面积"))),
        required(AreaColumn(QStringLiteral("usetz"), QStringLiteral("投资面积"))),
        required(AreaColumn(QStringLiteral("usedb"), QStringLiteral("担保面积"))),
        required(AreaColumn(QStringLiteral("usexz"), QStringLiteral("闲置面积"))),
        TextColumn(QStringLiteral("useqt"), QStringLiteral("其他面积")),
        required(AmountColumn(QStringLiteral("usezy_p"), QStringLiteral("自用价值"))),
        required(AmountColumn(QStringLiteral("usehq_p"), QStringLiteral("后勤价值"))),
        required(AmountColumn(QStringLiteral("usecz_p"), QStringLiteral("出租价值"))),
        required(AmountColumn(QStringLiteral("usecj_p"), QStringLiteral("出借价值"))),
        required(AmountColumn(QStringLiteral("usetz_p"), QStringLiteral("投资价值"))),
        required(AmountColumn(QStringLiteral("usedb_p"), QStringLiteral("担保价值"))),
        required(AmountColumn(QStringLiteral("usexz_p"), QStringLiteral("闲置价值"))),
        required(AmountColumn(QStringLiteral("useqt_p"), QStringLiteral("其他价值"))),
        TextColumn(QStringLiteral("buildx"), QStringLiteral("地下面积")),
        TextColumn(QStringLiteral("builsy"), QStringLiteral("地上面积")),
        TextColumn(QStringLiteral("usecz_dw"), QStringLiteral("出租单位")),
        TextColumn(QStringLiteral("usecj_dw"), QStringLiteral("出借单位")),
    };
}

}  // namespace

// Hands out one shared description of the house card, built on the first call and kept until the
// program ends, so callers may hold the reference. It joins houseColumns(), the companions from
// BuildingCompanions() and the disposal definition. The table is const, so a new setting has to be
// made inside the lambda that fills it.
const assets::CardTable &HouseCardTable()
{
    // A lambda called on the spot lets the table be filled step by step and still end up const.
    // The language runs the initialisation of a local static once, even when several threads
    // arrive together; if it throws, the next call tries again.
    static const assets::CardTable table = [] {
        assets::CardTable t;
        t.table = QStringLiteral("house");
        // The same kind goes to BuildingCompanions() further down. Keep both calls on HouseKind(),
        // or the card and the rows hanging on it would be filed under different kinds.
        t.changeKind = HouseKind();
        t.codeColumn = QStringLiteral("code");
        t.unitNameColumn = QStringLiteral("dwname");
        t.stateColumn = QStringLiteral("state");
        // The null test is needed because in SQL a comparison with null is neither true nor false:
        // a house whose zd1 was never filled would fail the <> test and vanish from the register.
        // So null and 房屋 pass, and 构筑物 does not. The text holds a bare "or", which binds more
        // weakly than "and", so it needs parentheses wherever it is combined with another
        // condition.
        t.rowCondition = QStringLiteral("zd1<>'构筑物' or zd1 is null");
        t.duplicateCodeMessage = QStringLiteral("该房屋编号已经存在，请重新输入！");
        t.goneMessage = QStringLiteral("该房屋已不存在，请重新查询！");
        t.columns = houseColumns();
        t.changes = assets::ChangeTable(QStringLiteral("类型：房屋，方式：修改"), QStringLiteral("修改记录如下:"), {});
        // These 23 names are exactly the columns that houseColumns() wraps in Recorded(), but in
        // another sequence: there structure follows code, here field1 and office do, and buildarea
        // moves to the very end. When a column becomes recorded or stops being so, change both
        // places.
        t.changeOrder = {QStringLiteral("classifyno"), QStringLiteral("name"),      QStringLiteral("code"),
                         QStringLiteral("field1"),     QStringLiteral("office"),    QStringLiteral("total"),
                         QStringLiteral("voucher"),    QStringLiteral("housecard"), QStringLiteral("structure"),
                         QStringLiteral("outlaysource"), QStringLiteral("uses"),    QStringLiteral("engrossarea"),
                         QStringLiteral("usearea"),    QStringLiteral("lendarea"),  QStringLiteral("buildyear"),
                         QStringLiteral("accountdate"), QStringLiteral("floor"),    QStringLiteral("usestate"),
                         QStringLiteral("optiondate"), QStringLiteral("abstract"),  QStringLiteral("dutyman"),
                         QStringLiteral("field2"),     QStringLiteral("buildarea")};
        // The companion list is shared building logic, and the kind passed in is what ties it to
        // the house card.
        t.companions = BuildingCompanions(HouseKind());
        assets::DisposalDefinition d;
        d.table = QStringLiteral("houselose");
        d.codeColumn = QStringLiteral("code");
        // These eight columns have the same name on the card and in houselose, so each is paired
        // with itself. The names are plain ASCII, which is why fromLatin1 is enough here.
        for (const char *c : {"classifyno", "code", "name", "buildyear", "total", "engrossarea", "buildarea", "uses"})
            d.copiedColumns << qMakePair(QString::fromLatin1(c), QString::fromLatin1(c));
        // The one pair whose names differ: field1 is the card's column for the second-level unit,
        // and houselose calls it office_2. The disposal column therefore comes first in a pair and
        // the card column second; swapping them would go unnoticed in the eight pairs above but
        // not here.
        d.copiedColumns << qMakePair(QStringLiteral("office_2"), QStringLiteral("field1"));
        // The disposal record needs captions of its own because it reuses card column names with
        // other meanings: optiondate is 登记日期 on the card but 处置日期 here, and account is 报帐 there
        // but 回收部门 here.
        d.captions = {
            {QStringLiteral("optiondate"), QStringLiteral("处置日期")}, {QStringLiteral("voucher"), QStringLiteral("凭证号")},
            {QStringLiteral("fileno"), QStringLiteral("批文号")},       {QStringLiteral("pgje"), QStringLiteral("评估金额")},
            {QStringLiteral("czje"), QStringLiteral("处置金额")},       {QStringLiteral("account"), QStringLiteral("回收部门")},
            {QStringLiteral("dutyman"), QStringLiteral("责任人")},      {QStringLiteral("abstract"), QStringLiteral("摘要")},
        };
        // Worded apart from the table's own goneMessage: that one asks the operator to query
        // again, this one to locate the house again, as the disposal starts from a located house.
        d.goneMessage = QStringLiteral("该房屋已不存在，请重新定位！");
        d.alreadyDisposedMessage = QStringLiteral("该房屋已经处置，不能重复处置！");
        d.noCardMessage = QStringLiteral("请先定位要处置的房屋！");
        // The definition is copied into the table here, so every field of d has to be set before
        // this line; a later change to d would not reach the table.
        t.disposal = d;
        return t;
    }();
    return table;
}

// Lists the tables whose rows hang on a building card and what happens to them along with it. The
// first four entries come from shared helpers and depend on changeKind; rooms, expansions and
// condition records are described field by field and do not use it. Each call builds a new list,
// which HouseCardTable() keeps in its static table.
QList<assets::CardCompanion> BuildingCompanions(const QString &changeKind)
{
    using assets::CardCompanion;
    QList<CardCompanion> list;
    // All four entries get the same changeKind, because their tables are not peculiar to buildings
    // and the kind tells a building's rows from those of other cards.
    list << assets::DisposedChangeRecords(changeKind, {QStringLiteral("报损")})
         << assets::DepreciationCompanion(QStringLiteral("fqzj"), changeKind)
         << assets::DisposedDepreciationBase(changeKind) << assets::PictureCompanion(changeKind);
    // Rooms, expansions and condition records are marked disposed of with the building.
    const auto markedWithBuilding = [](const CardCompanion &c) {
        // The argument is const and the marked companion is the return value, so it is the result
        // of this call that must go into the list. State "0" is the value of a row in use and "1"
        // that of a disposed one: a room at "0" goes to "1" when its building is disposed of.
        return assets::MarkedOnDisposal(c, QStringLiteral("state"), QStringLiteral("1"), QStringLiteral("0"));
    };
    // Each companion below is filled completely before it is passed to markedWithBuilding(), since
    // a field set after that would be missing from the copy in the list.
    CardCompanion rooms;
    rooms.table = QStringLiteral("room");
    rooms.codeColumn = QStringLiteral("housecode");
    rooms.nameColumn = QStringLiteral("housename");
    rooms.unstampedBelong = true;
    rooms.uses = assets::FollowsCode;
    // The building code is part of a room's key, so giving the building a new code also changes
    // the keys of its rooms. If H1 becomes H2 and H2 already has a room 101 in the same dwbm, the
    // two rooms 101 share one key. The room code alone does not identify a room, as two buildings
    // may both have a 101.
    rooms.keyColumns = {QStringLiteral("housecode"), QStringLiteral("roomcode"), QStringLiteral("dwbm")};
    list << markedWithBuilding(rooms);
    CardCompanion expansions;
    expansions.table = QStringLiteral("houseexpand");
    // Here the building's code is in a column called code, not housecode as in the other two
    // tables. No nameColumn is set either, so expansions are tied to the building by its code
    // alone.
    expansions.codeColumn = QStringLiteral("code");
    expansions.unstampedBelong = true;
    expansions.uses = assets::FollowsCode;
    // Of the three tables described here, only the expansions name a disposal date column.
    expansions.disposalDateColumn = QStringLiteral("buildyear");
    list << markedWithBuilding(expansions);
    CardCompanion conditions;
    conditions.table = QStringLiteral("housestates");
    conditions.codeColumn = QStringLiteral("housecode");
    conditions.nameColumn = QStringLiteral("housename");
    conditions.unstampedBelong = true;
    // Condition records carry two uses joined with |: they follow a changed building code, as
    // rooms and expansions do, and in addition go when the card is deleted. Rooms and expansions
    // do not have that second flag, so adding it to them would change what deleting a card
    // removes.
    conditions.uses = assets::FollowsCode | assets::DeletedWithCard;
    list << markedWithBuilding(conditions);
    return list;
}

}  // namespace quorin::buildings
