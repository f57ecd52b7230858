/*
 * Holds one shared description of the apparatus register and turns database rows into card values
 * over it. The description lists the columns, the tables whose rows accompany a card, and how a
 * disposal record is filled from it. Loading a card fetches its row by id and passes it to the row
 * conversion, which walks the described columns; a new card takes the same path with an empty row.
 * Loaded and new cards therefore have the same set of columns and the same value types.
 */
#include "assets/equipment/logic/EquipmentRegister.h"

#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Messages.h"
#include "core/data/SqlCondition.h"

namespace quorin::equipment {

using namespace Qt::StringLiterals;

// The table is built by the lambda on the first call, and later calls return the same object, so
// references to it stay valid while the program runs. Nothing inside the lambda may call this
// function, since re-entering a static's initialisation is undefined.
const assets::CardTable &EquipmentCardTable()
{
    static const assets::CardTable table = [] {
        using namespace assets;
        CardTable t;
        t.table = QStringLiteral("apparatus");
        // Has to be set before the companions below, which are built from t.changeKind.
        t.changeKind = QStringLiteral("设备");
        t.codeColumn = QStringLiteral("fixtureno");
        t.stateColumn = QStringLiteral("sign");
        t.duplicateCodeMessage = msg::duplicateNumber();
        t.goneMessage = msg::cardGone();
        // The text points at a duplicate number because the card number is kept unique within a
        // unit, disposed cards included.
        t.updateFailure = QStringLiteral("数据存储错误，请确定编号是否重复！");
        // In the order of an insert; the captions are those of the editors' labels.
        // A modification records a change of the columns marked so, under the record's own labels.
        t.columns = {
            Recorded(TextColumn(u"classifyno"_s, u"分类号"_s), u"分类号为："_s),
            Recorded(TextColumn(u"name"_s, u"设备名称"_s), u"名称："_s),
            TextColumn(u"code"_s, u"名称代码"_s),
            Recorded(TextColumn(u"fixtureno"_s, u"设备编号"_s), u"设备编号："_s),
            Recorded(TextColumn(u"office"_s, u"使用部门"_s), u"使用部门："_s, ChangeEffect::Office),
            CountColumn(u"num"_s, u"数量"_s),
            Recorded(AmountColumn(u"price"_s, u"单价"_s), u"金额："_s, ChangeEffect::Price),
            TextColumn(u"glclass"_s, u"管理级别"_s),
            Recorded(DateColumn(u"optiondate"_s, u"登记日期"_s), u"登记日期："_s),
            Recorded(TextColumn(u"voucher"_s, u"凭证号"_s), u"凭证号："_s),
            Recorded(TextColumn(u"invoice"_s, u"发票号"_s), u"发票号："_s),
            TextColumn(u"depotno"_s, u"仓库"_s),
            Recorded(TextColumn(u"usedirection"_s, u"使用方向"_s), u"使用方向："_s),
            Recorded(TextColumn(u"factory"_s, u"厂家"_s), u"厂家："_s),
            Recorded(DateColumn(u"buydate"_s, u"购置日期"_s), u"购买日期："_s),
            Recorded(TextColumn(u"username"_s, u"购置人"_s), u"购置人："_s),
            Recorded(TextColumn(u"state"_s, u"现状"_s), u"现状："_s),
            Recorded(TextColumn(u"account"_s, u"验收人"_s), u"验收人："_s),
            Recorded(TextColumn(u"dutyman"_s, u"保管人"_s), u"保管员："_s, ChangeEffect::Keeper),
            TextColumn(u"optioner"_s, u"操作员"_s),
            Recorded(TextColumn(u"abstract"_s, u"摘要"_s), u"摘要："_s),
            Recorded(TextColumn(u"specify"_s, u"型号"_s), u"型号："_s),
            TextColumn(u"class6"_s, u"六大类"_s),
            DateColumn(u"accountdate"_s, u"启用日期"_s),
            TextColumn(u"units"_s, u"计量单位"_s),
            Recorded(TextColumn(u"field1"_s, u"二级单位"_s), u"二级部门："_s),
            Recorded(TextColumn(u"field2"_s, u"存放地点"_s), u"存放地点："_s, ChangeEffect::Place),
            TextColumn(u"officeno"_s, u"部门"_s),
            TextColumn(u"sign"_s, u"状态"_s),
            Recorded(TextColumn(u"specs"_s, u"规格"_s), u"规格："_s),
            TextColumn(u"country"_s, u"国别"_s),          TextColumn(u"countryno"_s, u"国别代码"_s),
            TextColumn(u"factoryno"_s, u"出厂号"_s),      DateColumn(u"factorydate"_s, u"出厂日期"_s),
            TextColumn(u"scientificno"_s, u"科研编号"_s), TextColumn(u"class11"_s, u"十一大类"_s),
            DateColumn(u"movedate"_s, u"调入日期"_s),     TextColumn(u"assetno"_s, u"车辆用途"_s),
            TextColumn(u"outlay"_s, u"经费来源"_s),       TextColumn(u"fixno"_s, u"固定资产编号"_s),
            TextColumn(u"cp"_s, u"牌照号码"_s),           TextColumn(u"pql"_s, u"排气量"_s),
            TextColumn(u"xslc"_s, u"行驶里程"_s),         TextColumn(u"lx"_s, u"车辆类型"_s),
            TextColumn(u"zsy"_s, u"驾驶员"_s),            TextColumn(u"fdjh"_s, u"发动机号"_s),
            TextColumn(u"cjh"_s, u"底盘号码"_s),          TextColumn(u"zzl"_s, u"载重量"_s),
            TextColumn(u"hzsl"_s, u"核载人数"_s),         TextColumn(u"hzzk"_s, u"核载状况"_s),
            TextColumn(u"qbs"_s, u"气缸数"_s),            TextColumn(u"cpxh"_s, u"厂牌型号"_s),
            TextColumn(u"ys"_s, u"车身颜色"_s),           TextColumn(u"zp"_s, u"主频"_s),
            TextColumn(u"nc"_s, u"内存"_s),               TextColumn(u"yp"_s, u"硬盘"_s),
            TextColumn(u"pmgg"_s, u"屏幕规格"_s),         TextColumn(u"xdfs"_s, u"携置形式"_s),
            TextColumn(u"zd1"_s, u"弹迹检验"_s),          TextColumn(u"zd2"_s, u"弹数(枚)"_s),
            TextColumn(u"zd3"_s, u"子弹品名"_s),
        };
        // the record lists them in this order
        t.changeOrder = QStringLiteral("classifyno,name,fixtureno,field1,office,price,voucher,invoice,factory,usedirection,"
                                       "buydate,specify,specs,state,optiondate,username,account,abstract,dutyman,field2")
                            .split(QLatin1Char(','));
        // The depreciation base and the fqzj rows are given the same two flags; change them
        // together, or the two sets of depreciation rows will be handled differently for one card.
        t.companions << DisposedChangeRecords(t.changeKind)
                     << DisposedDepreciationBase(t.changeKind, FollowsCode | DeletedWithCard)
                     << DepreciationCompanion(QStringLiteral("fqzj"), t.changeKind, FollowsCode | DeletedWithCard)
                     << PictureCompanion(t.changeKind);
        // In accessory, fixtureno is the number of the card the piece belongs to; the piece's own
        // number is in accessoryno. The table also has a plain name column, so the companion has
        // to name fixname explicitly.
        CardCompanion accessories;
        accessories.table = QStringLiteral("accessory");
        accessories.codeColumn = QStringLiteral("fixtureno");
        accessories.nameColumn = QStringLiteral("fixname");
        t.companions << accessories;
        DisposalDefinition d;
        d.table = QStringLiteral("fixlose");
        d.codeColumn = QStringLiteral("fixtureno");
        // These columns have the same name in fixlose and apparatus, so each is paired with
        // itself, for example price with price. A column added here must exist in both tables.
        for (const char *c : {"classifyno", "class11", "class6", "glclass", "fixtureno", "code", "name", "num", "price", "office"})
            d.copiedColumns << qMakePair(QString::fromLatin1(c), QString::fromLatin1(c));
        // Here the names differ: the first of the pair is the fixlose column, the second the
        // card's. The second-level department in field1 thus lands in office_2.
        d.copiedColumns << qMakePair(QStringLiteral("office_2"), QStringLiteral("field1"));
        // Some names mean something else than on the card: optiondate is the disposal date here
        // but the registration date there, and account is the receiving department instead of the
        // acceptor. None of the captioned columns is among the copied ones.
        d.captions = {
            {QStringLiteral("optiondate"), QStringLiteral("处置日期")}, {QStringLiteral("voucher"), QStringLiteral("单据号")},
            {QStringLiteral("fileno"), QStringLiteral("批文号")},       {QStringLiteral("pgje"), QStringLiteral("评估金额")},
            {QStringLiteral("czje"), QStringLiteral("处置收入")},       {QStringLiteral("account"), QStringLiteral("回收部门")},
            {QStringLiteral("dutyman"), QStringLiteral("保管人")},      {QStringLiteral("abstract"), QStringLiteral("备注")},
        };
        d.goneMessage = msg::cardGone();
        d.alreadyDisposedMessage = msg::alreadyDisposed();
        d.noCardMessage = QStringLiteral("请先定位要处置的设备！");
        t.disposal = d;
        return t;
    }();
    return table;
}

// Works in three steps: lower the field names, convert each described column, then add the three
// fields outside the description. A row with only FIXTURENO "A1" gives fixtureno "A1", num 0,
// price 0, id 0 and empty texts.
assets::CardValues EquipmentCardOf(const QVariantMap &row)
{
    // The lookups below are case-sensitive, so the column names in the description must stay lower
    // case. If a row held both NUM and num, the lower-case one would win, as the map yields it
    // last.
    QVariantMap lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    QVariantMap values;
    for (const assets::CardColumn &c : EquipmentCardTable().columns) {
        const QVariant v = lower.value(c.name);
        // The type is chosen by column name, not by the kind given in the description: another
        // count or amount column would arrive as text until it gets a branch here. A null or
        // absent value becomes 0.
        if (c.name == QLatin1String("num"))
            values.insert(c.name, v.toInt());
        else if (c.name == QLatin1String("price"))
            values.insert(c.name, v.toDouble());
        else
            values.insert(c.name, SqlText(v));
    }
    // The id, the unit and the exchange identifier are not among the described columns, so the
    // loop does not reach them.
    values.insert(u"id"_s, lower.value(u"id"_s).toInt());
    values.insert(u"dwbm"_s, SqlText(lower.value(u"dwbm"_s)));
    values.insert(u"vrk_guid"_s, SqlText(lower.value(u"vrk_guid"_s)));
    return assets::CardValues::fromRow(EquipmentCardTable(), values);
}

// An empty row runs through the same conversion, so num starts at 0 here, not at 1.
assets::CardValues NewEquipmentCard()
{
    return EquipmentCardOf({});
}

std::optional<assets::CardValues> LoadEquipmentCard(const db::Database &db, int id)
{
    const QVariantMap row = db.row(u"select * from apparatus where id=?"_s, {id});
    // Without this check a missing card would come back as an empty one with id 0,
    // indistinguishable from a new card.
    if (row.isEmpty())
        return std::nullopt;
    return EquipmentCardOf(row);
}

}  // namespace quorin::equipment
