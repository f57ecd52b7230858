/*
 * Ties each code list of the building register to its kind in classify, the order of its choices
 * and its starting entries, all in one table. The choosers and the seed step both take the kind
 * from that table, so the entries seeded are the ones a chooser later looks for. Declaring the
 * lists only registers the step; the entries are written when the schema registry runs it.
 */
#include "assets/buildings/logic/HouseCodeLists.h"

#include "assets/common/logic/CodeLists.h"
#include "core/data/CodeLists.h"
#include "core/db/Schema.h"

namespace quorin::buildings {

namespace {

// One row per HouseCodeList value; a value added to the enum needs a row here to have a kind, an
// order and entries of its own.
struct HouseListDef {
    HouseCodeList list;
    const char16_t *kind;
    assets::CodeListOrder order;
    QStringList standard;   // the entries a new database starts with
};

// Rows are found by their list value, not by position, but their order is the order of seeding and
// the first one doubles as the fallback of defOf.
const QList<HouseListDef> &houseLists()
{
    static const QList<HouseListDef> lists{
        {HouseCodeList::Structure, u"房屋结构", assets::CodeListOrder::Name,
         {QStringLiteral("钢结构"), QStringLiteral("混合"), QStringLiteral("砖混"), QStringLiteral("砖木"), QStringLiteral("其他")}},
        {HouseCodeList::Use, u"房屋用途", assets::CodeListOrder::Name,
         {QStringLiteral("办公用房"), QStringLiteral("业务用房"), QStringLiteral("商业用房"), QStringLiteral("公有住房"),
          QStringLiteral("其他用房")}},
        {HouseCodeList::RoomUse, u"房间用途", assets::CodeListOrder::Stored,
         {QStringLiteral("办公室"), QStringLiteral("会议室"), QStringLiteral("车库"), QStringLiteral("食堂"),
          QStringLiteral("配电室"), QStringLiteral("机房"), QStringLiteral("其他")}},
        {HouseCodeList::RoomKind, u"房间性质", assets::CodeListOrder::Code,
         {QStringLiteral("自用"), QStringLiteral("出租"), QStringLiteral("出借"), QStringLiteral("闲置")}},
        {HouseCodeList::RoomLayout, u"房间户型", assets::CodeListOrder::Code,
         {QStringLiteral("单间"), QStringLiteral("套间"), QStringLiteral("其他")}},
        {HouseCodeList::UseNature, u"使用性质", assets::CodeListOrder::Name,
         {QStringLiteral("自用"), QStringLiteral("出租"), QStringLiteral("出借"), QStringLiteral("闲置")}},
        {HouseCodeList::Condition, u"房源现状", assets::CodeListOrder::Name,
         {QStringLiteral("好"), QStringLiteral("危房"), QStringLiteral("修复")}},
        // the conditions a building card's editor offers, the stocktaking states last
        {HouseCodeList::UseState, u"现状", assets::CodeListOrder::Code,
         {QStringLiteral("在用"), QStringLiteral("未使用"), QStringLiteral("不需用"), QStringLiteral("危房不能用"),
          QStringLiteral("有物无帐(盘盈)"), QStringLiteral("有帐无物(盘亏)")}},
    };
    return lists;
}

const HouseListDef &defOf(HouseCodeList list)
{
    for (const HouseListDef &d : houseLists())
        if (d.list == list)
            return d;
    // Reached only for a value without a row, which is then treated as 房屋结构.
    return houseLists().first();
}

}  // namespace

QString HouseCodeListKind(HouseCodeList list)
{
    return QString::fromUtf16(defOf(list).kind);
}

// Kind and order come from the same row: RoomKind, for example, reads 房间性质 by code.
QStringList HouseChooserNames(const db::Database &db, HouseCodeList list)
{
    return assets::CodeListChoices(db, HouseCodeListKind(list), defOf(list).order);
}

void DeclareHouseCodeLists(db::SchemaRegistry &schema)
{
    // The step captures nothing and reads the static table, so it can run long after this function
    // has returned.
    schema.seed(QStringLiteral("building code lists"), [](const db::Database &db) {
        for (const HouseListDef &d : houseLists())
            SeedCodeList(db, QString::fromUtf16(d.kind), d.standard);
    }, QStringLiteral("buildings"));
}

}  // namespace quorin::buildings
