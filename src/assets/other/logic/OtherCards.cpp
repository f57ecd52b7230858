#include "assets/other/logic/OtherCards.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

using assets::AmountColumn;
using assets::AreaColumn;
using assets::CardColumn;
using assets::CardTable;
using assets::ChangeEffect;
using assets::CodeListColumn;
using assets::CountColumn;
using assets::DateColumn;
using assets::Recorded;
using assets::TextColumn;

const QString kDuplicate = u"该编号已经存在，请重新输入！"_s;

// The land tab's fields in the order of its basic page, then the hidden and carried ones, the
// other-information grid, the funding grid and the certificate and purchase panels. A
// modification records a change of the columns marked so, in the order of changeOrder; the
// operator is not compared, as another operator saving a card changes nothing about the land.
QList<CardColumn> landColumns()
{
    QList<CardColumn> columns{
        Recorded(TextColumn(u"classifyno"_s, u"分类号"_s), u"分类号为："_s),
        Recorded(TextColumn(u"code"_s, u"编号"_s), u"编号："_s),
        Recorded(TextColumn(u"name"_s, u"名称"_s), u"名称："_s),
        Recorded(TextColumn(u"earthcard"_s, u"土地证号"_s), u"土地证号："_s),
        Recorded(AreaColumn(u"area"_s, u"使用面积"_s), u"使用面积："_s),
        Recorded(AreaColumn(u"gyft"_s, u"共有分摊"_s), u"共有分摊："_s),
        TextColumn(u"usermj"_s, u"土地证面积"_s),
        Recorded(AmountColumn(u"total"_s, u"价值"_s), u"金额："_s, ChangeEffect::Price),
        Recorded(TextColumn(u"tdly"_s, u"取得方式"_s), u"取得方式："_s),
        Recorded(TextColumn(u"cqr"_s, u"产权人"_s), u"产权人："_s),
        TextColumn(u"usekind"_s, u"使用方向"_s),
        TextColumn(u"field3"_s, u"凭证号"_s),
        Recorded(TextColumn(u"address"_s, u"地址"_s), u"地址："_s),
        Recorded(AreaColumn(u"rjl"_s, u"容积率"_s), u"容积率："_s),
        Recorded(AreaColumn(u"jzmd"_s, u"建筑密度"_s), u"建筑密度："_s),
        Recorded(TextColumn(u"field2"_s, u"土地用途"_s), u"土地用途："_s),
        Recorded(TextColumn(u"zd1"_s, u"使用状况"_s), u"使用状况："_s),
        Recorded(TextColumn(u"zd2"_s, u"使用单位"_s), u"使用单位："_s, ChangeEffect::Office),
        Recorded(DateColumn(u"accountdate"_s, u"启用时间"_s), u"启用日期："_s),
        Recorded(DateColumn(u"optiondate"_s, u"登记日期"_s), u"登记日期："_s),
        TextColumn(u"sjgc"_s, u"为省级公产"_s),
        Recorded(TextColumn(u"abstract"_s, u"摘要"_s), u"摘要："_s),
        // hidden or carried
        Recorded(CodeListColumn(u"field1"_s, u"二级单位"_s, u"二级部门"_s), u"二级单位："_s),
        TextColumn(u"officecode"_s, u"单位代码"_s),
        // the certificate and purchase panels
        TextColumn(u"syqr"_s, u"所有权人"_s),
        TextColumn(u"fzrq"_s, u"发证日期"_s),
        TextColumn(u"zshm"_s, u"证书号码"_s),
        TextColumn(u"purchase_code"_s, u"采购编号"_s),
        TextColumn(u"purchase_name"_s, u"采购项目名"_s),
        TextColumn(u"purchase_type"_s, u"采购组织形式"_s),
        // the funding grid
        AmountColumn(u"price_jz"_s, u"价值"_s),
        TextColumn(u"jiazlx"_s, u"价值类型"_s),
        AmountColumn(u"caizxjfly"_s, u"财政拨款"_s),
        AmountColumn(u"syjfly"_s, u"事业收入"_s),
        AmountColumn(u"syyswjfly"_s, u"预算外收入"_s),
        AmountColumn(u"qitjfly"_s, u"其他资金"_s),
        AmountColumn(u"caizjyjfly"_s, u"财政结余资金"_s),
    };
    // the other-information grid: the area and the value of each use, as the grid's texts
    const QList<QPair<QString, QString>> uses{{u"zy"_s, u"自用"_s}, {u"hq"_s, u"后勤"_s}, {u"cz"_s, u"出租"_s},
                                              {u"cj"_s, u"出借"_s}, {u"tz"_s, u"对外投资"_s}, {u"db"_s, u"担保"_s},
                                              {u"xz"_s, u"闲置"_s}, {u"qt"_s, u"其他"_s}};
    for (const auto &[use, caption] : uses)
        columns << TextColumn(u"use"_s + use, caption + u"面积"_s);
    for (const auto &[use, caption] : uses)
        columns << TextColumn(u"use"_s + use + u"_p"_s, caption + u"价值"_s);
    columns << TextColumn(u"buildx"_s, u"其他信息一"_s) << TextColumn(u"builsy"_s, u"其他信息二"_s)
            << TextColumn(u"usecz_dw"_s, u"出租单位"_s) << TextColumn(u"usecj_dw"_s, u"出借单位"_s);
    return columns;
}

// The item tabs' fields in the order of their pages; the value field is the card's unit price on
// the two batch kinds and the one item's value on animals and plants.
QList<CardColumn> itemColumns(bool batch)
{
    QList<CardColumn> columns{
        TextColumn(u"classifyno"_s, u"分类号"_s),
        TextColumn(u"classifyno_qt"_s, u"内部分类"_s),
        TextColumn(u"code"_s, u"编号"_s),
        TextColumn(u"name"_s, u"名称"_s),
        CountColumn(u"num"_s, u"数量"_s),
        TextColumn(u"units"_s, u"计量单位"_s),
    };
    if (batch)
        columns << AmountColumn(u"price"_s, u"单价"_s) << AmountColumn(u"total"_s, u"金额"_s);
    else
        columns << AmountColumn(u"total"_s, u"单价"_s);
    columns << TextColumn(u"voucher"_s, u"凭证号"_s) << TextColumn(u"invoice"_s, u"发票号"_s)
            << TextColumn(u"account"_s, u"现状"_s) << DateColumn(u"optiondate"_s, u"登记日期"_s)
            << DateColumn(u"accountdate"_s, u"启用时间"_s) << TextColumn(u"abstract"_s, u"摘要"_s)
            << TextColumn(u"office"_s, u"管理单位"_s) << TextColumn(u"officecode"_s, u"单位代码"_s)
            << TextColumn(u"cfdd"_s, u"存放地点"_s)
            // hidden or carried
            << CodeListColumn(u"field1"_s, u"二级部门"_s, u"二级部门"_s) << TextColumn(u"field2"_s, u"备用"_s);
    if (batch)
        columns << CountColumn(u"kc_num"_s, u"登记数量"_s) << AmountColumn(u"kc_total"_s, u"登记金额"_s);
    return columns;
}

// What every other-asset register shares: numbers unique over the whole table, the state codes,
// the disposal record qtlose with the kind's code in classify.
CardTable otherTable(const QString &table, const QString &disposalCode, const QString &gone)
{
    CardTable t;
    t.table = table;
    t.codeColumn = u"code"_s;
    t.unitNameColumn = u"dwname"_s;
    t.secondLevelColumn = u"field1"_s;
    t.stateColumn = u"state"_s;
    t.duplicateCodeMessage = kDuplicate;
    t.goneMessage = gone;
    t.insertStamps = {u"optioner"_s, u"office"_s};

    assets::DisposalDefinition d;
    d.table = u"qtlose"_s;
    d.codeColumn = u"code"_s;
    d.copiedColumns = {{u"code"_s, u"code"_s}, {u"name"_s, u"name"_s}};
    d.fixedColumns = {{u"classify"_s, disposalCode}};
    d.captions = {
        {u"optiondate"_s, u"处置日期"_s}, {u"voucher"_s, u"凭证号"_s}, {u"invoice"_s, u"发票号"_s},
        {u"fileno"_s, u"批文号"_s},       {u"account"_s, u"回收"_s},   {u"abstract"_s, u"摘要"_s},
    };
    d.goneMessage = gone;
    d.alreadyDisposedMessage = u"该资产已经处置，不能重复处置！"_s;
    d.noCardMessage = u"请先选择要处置的资产！"_s;
    // any card not yet disposed of may go, with no receiving department or approval required
    d.anyUndisposedStatus = true;
    d.receiverAndApprovalOptional = true;
    t.disposal = d;
    return t;
}

// Bedding and clothing, relics: a disposal takes part of the card's quantity and the value the
// operator gives; only the last of it disposes of the card, whose status stays as it was until then.
void disposedInPart(CardTable &t)
{
    assets::DisposedQuantity q;
    q.count = u"num"_s;
    q.value = u"total"_s;
    q.unitPrice = u"price"_s;
    q.cardId.clear();   // qtlose keeps no card id: the card is the one of the number and unit
    q.noCountMessage = u"该资产没有现存数量，不能处置！"_s;
    q.tooManyMessage = u"报损数量不能大于现存数量"_s;
    t.disposal->quantity = q;
    t.disposal->fixedColumns << qMakePair(u"area"_s, QVariant(0.0));
}

}  // namespace

QString LandKind()
{
    return u"土地"_s;
}

const assets::CardTable &LandCardTable()
{
    static const CardTable table = [] {
        using namespace assets;
        CardTable t = otherTable(u"earth"_s, u"02"_s, u"该土地已不存在，请重新查询！"_s);
        t.changeKind = LandKind();
        t.insertStamps << u"state"_s;
        t.storageFailure = u"数据存储错误，请检查编号是否重复！"_s;
        t.columns = landColumns();
        t.changes = ChangeTable(u" 类型：土地，方式：修改。"_s, u"修改记录如下："_s, {});
        t.changeOrder = u"classifyno,code,name,earthcard,area,gyft,tdly,cqr,address,rjl,jzmd,field2,zd1,zd2,total,field1,"
                        u"optiondate,accountdate,abstract"_s.split(u',');

        // A new number takes the card's modification records and its depreciation rows along;
        // a new name goes to the depreciation rows too. A disposal stops the depreciation.
        t.companions << ChangeRecordCompanion(t.changeKind, FollowsCode) << DisposedDepreciationBase(t.changeKind)
                     << DepreciationCompanion(u"fqzj"_s, t.changeKind);

        // A plot goes off the books whole: one item, its area, address and value; the land
        // certificate number stands in the voucher.
        t.disposal->copiedColumns << qMakePair(u"area"_s, u"area"_s) << qMakePair(u"address"_s, u"address"_s)
                                  << qMakePair(u"total"_s, u"total"_s);
        t.disposal->fixedColumns << qMakePair(u"num"_s, QVariant(1));
        return t;
    }();
    return table;
}

const assets::CardTable &ThingCardTable()
{
    static const CardTable table = [] {
        CardTable t = otherTable(u"things"_s, u"16"_s, u"该动植物已不存在，请重新查询！"_s);
        t.changeKind = u"动植物"_s;
        t.columns = itemColumns(false);
        // one head or plant a card: it goes off the books whole
        t.disposal->copiedColumns << qMakePair(u"num"_s, u"num"_s) << qMakePair(u"total"_s, u"total"_s);
        t.disposal->fixedColumns << qMakePair(u"area"_s, QVariant(0.0));
        return t;
    }();
    return table;
}

const assets::CardTable &ClothingCardTable()
{
    static const CardTable table = [] {
        CardTable t = otherTable(u"clothing"_s, u"15"_s, u"该被服装具已不存在，请重新查询！"_s);
        t.changeKind = u"被服装具"_s;
        t.insertStamps.removeAll(u"office"_s);   // the using unit follows a modification
        t.columns = itemColumns(true);
        for (CardColumn &c : t.columns) {
            if (c.name == u"office"_s)
                c.caption = u"使用单位"_s;
        }
        disposedInPart(t);
        return t;
    }();
    return table;
}

const assets::CardTable &RelicCardTable()
{
    static const CardTable table = [] {
        CardTable t = otherTable(u"relic"_s, u"04"_s, u"该文物及陈列品已不存在，请重新查询！"_s);
        t.changeKind = u"文物及陈列品"_s;
        t.columns = itemColumns(true);
        t.columns << TextColumn(u"zldd"_s, u"坐落地点"_s) << TextColumn(u"office_2"_s, u"管理单位"_s)
                  << TextColumn(u"usefx"_s, u"使用方向"_s);
        // the managing department chosen from the unit list
        for (CardColumn &c : t.columns) {
            if (c.name == u"office"_s)
                c.caption = u"管理部门"_s;
        }
        disposedInPart(t);
        return t;
    }();
    return table;
}

}  // namespace quorin::other
