#include "assets/furniture/logic/FurnitureCards.h"

namespace quorin::furniture {

using namespace Qt::StringLiterals;

namespace {

using assets::AmountColumn;
using assets::CardColumn;
using assets::ChangeEffect;
using assets::CodeListColumn;
using assets::CountColumn;
using assets::DateColumn;
using assets::Recorded;
using assets::TextColumn;

// The columns the register's fields carry, in the order of its card page, then the hidden and
// carried ones, then the cells of the funding window. A modification records a change of the
// columns marked so, in the order of changeOrder.
QList<CardColumn> furnitureColumns()
{
    return {
        Recorded(TextColumn(u"classifyno"_s, u"分类号"_s), u"分类号为："_s),
        Recorded(TextColumn(u"name"_s, u"家具名称"_s), u"名称："_s),
        Recorded(TextColumn(u"fitmentno"_s, u"家具编号"_s), u"家具编号："_s),
        Recorded(TextColumn(u"factory"_s, u"厂家"_s), u"厂家："_s),
        Recorded(TextColumn(u"specify"_s, u"型号"_s), u"型号："_s),
        TextColumn(u"brand_name"_s, u"品牌"_s),
        Recorded(TextColumn(u"specs"_s, u"规格"_s), u"规格："_s),
        Recorded(TextColumn(u"voucher"_s, u"凭证号"_s), u"凭证号："_s),
        Recorded(TextColumn(u"invoice"_s, u"发票号"_s), u"发票号："_s),
        Recorded(CountColumn(u"num"_s, u"数量"_s), u"数量："_s),
        TextColumn(u"units"_s, u"计量单位"_s),
        TextColumn(u"src"_s, u"取得方式"_s),
        AmountColumn(u"dj"_s, u"单价"_s),
        Recorded(CodeListColumn(u"usedirection"_s, u"使用方向"_s, u"使用方向"_s), u"使用方向："_s),
        Recorded(AmountColumn(u"price"_s, u"原值"_s), u"金额："_s, ChangeEffect::Price),
        TextColumn(u"purchase_name"_s, u"采购项目名"_s),
        Recorded(TextColumn(u"field2"_s, u"存放地点"_s), u"存放地点："_s, ChangeEffect::Place),
        Recorded(CodeListColumn(u"username"_s, u"购置人"_s, u"领/管员"_s), u"购置人："_s),
        Recorded(CodeListColumn(u"state"_s, u"现状"_s, u"仪器现状"_s), u"现状："_s, ChangeEffect::State),
        Recorded(CodeListColumn(u"account"_s, u"验收人"_s, u"领/管员"_s), u"验收人："_s),
        DateColumn(u"accountdate"_s, u"启用日期"_s),
        Recorded(CodeListColumn(u"dutyman"_s, u"保管人"_s, u"领/管员"_s), u"保管人："_s, ChangeEffect::Keeper),
        Recorded(DateColumn(u"buydate"_s, u"购置日期"_s), u"购买日期："_s),
        Recorded(CodeListColumn(u"field1"_s, u"二级单位"_s, u"二级部门"_s), u"二级部门："_s),
        Recorded(DateColumn(u"optiondate"_s, u"登记日期"_s), u"登记日期："_s),
        TextColumn(u"guarantee_date"_s, u"保修截止日期"_s),
        Recorded(TextColumn(u"office"_s, u"使用部门"_s), u"使用部门："_s, ChangeEffect::Office),
        TextColumn(u"service_nx"_s, u"使用年限"_s),
        Recorded(TextColumn(u"abstract"_s, u"摘要"_s), u"摘要："_s),
        // carried: hidden or below the page
        TextColumn(u"code"_s, u"名称代号"_s),
        TextColumn(u"classifyno_qt"_s, u"行业分类"_s),
        CodeListColumn(u"glclass"_s, u"管理级别"_s, u"管理级别"_s),
        CodeListColumn(u"depotno"_s, u"仓库"_s, u"仓库"_s),
        Recorded(CodeListColumn(u"zd1"_s, u"经费来源"_s, u"经费来源"_s), u"经费来源："_s),
        CodeListColumn(u"qt_class"_s, u"其他分类"_s, u"其他分类"_s),
        TextColumn(u"purchase_code"_s, u"采购编号"_s),
        TextColumn(u"purchase_type"_s, u"采购组织形式"_s),
        TextColumn(u"zb_classifyno"_s, u"教育装备分类号"_s),
        TextColumn(u"zb_true"_s, u"教育装备"_s),
        // the funding window
        AmountColumn(u"caizxjfly"_s, u"财政拨款"_s),
        AmountColumn(u"syjfly"_s, u"事业收入"_s),
        AmountColumn(u"syyswjfly"_s, u"预算外收入"_s),
        AmountColumn(u"qitjfly"_s, u"其他资金"_s),
        AmountColumn(u"caizjyjfly"_s, u"财政结余资金"_s),
        AmountColumn(u"price_jz"_s, u"价值"_s),
        TextColumn(u"jiazlx"_s, u"价值类型"_s),
        AmountColumn(u"price_fs"_s, u"附属设施价值"_s),
        AmountColumn(u"price_az"_s, u"安装费用"_s),
        AmountColumn(u"price_tr"_s, u"土地费用"_s),
        AmountColumn(u"price_jf"_s, u"其他费用"_s),
    };
}

}  // namespace

QString FurnitureKind()
{
    return QStringLiteral("家具");
}

QString UnnumberedCode()
{
    return QStringLiteral("00000000");
}

const assets::CardTable &FurnitureCardTable()
{
    static const assets::CardTable table = [] {
        using namespace assets;
        CardTable t;
        t.table = u"fitment"_s;
        t.changeKind = FurnitureKind();
        t.codeColumn = u"fitmentno"_s;
        t.unitNameColumn = u"dwname"_s;
        t.stateColumn = u"sign"_s;   // "0" in use, "1" disposed; 2, 3, 4, 8 other states
        t.sharedCodes = {UnnumberedCode()};
        t.duplicateCodeMessage = u"该家具编号已经存在，请重新输入！"_s;
        t.goneMessage = u"该家具已不存在，请重新查询！"_s;
        t.columns = furnitureColumns();
        t.changes = ChangeTable(u"类型：家具，方式：修改"_s, u"修改记录如下:"_s, {});
        t.changeOrder = u"classifyno,name,fitmentno,field1,office,zd1,price,num,voucher,invoice,factory,usedirection,"
                        u"buydate,specify,specs,state,optiondate,username,account,abstract,dutyman,field2"_s.split(u',');

        // A 报损 marks the card's change records; every manner of a whole disposal marks its
        // depreciation base.
        CardCompanion bdk = DisposedChangeRecords(t.changeKind, {u"报损"_s});
        bdk.marksPartialDisposal = true;   // a 报损 of part of a batch marks them too
        t.companions << bdk << DisposedDepreciationBase(t.changeKind) << DepreciationCompanion(u"fqzj"_s, t.changeKind);

        DisposalDefinition d;
        d.table = u"fitlose"_s;
        d.codeColumn = u"fitmentno"_s;
        d.rowKey = u"loseid"_s;
        for (const char *c : {"id", "classifyno", "code", "name", "fitmentno", "glclass", "office", "usekind"})
            d.copiedColumns << qMakePair(QString::fromLatin1(c), QString::fromLatin1(c));
        d.copiedColumns << qMakePair(u"office_2"_s, u"field1"_s);
        d.captions = {
            {u"optiondate"_s, u"处置日期"_s}, {u"voucher"_s, u"凭证号"_s},   {u"fileno"_s, u"批文号"_s},
            {u"pgje"_s, u"评估金额"_s},       {u"czje"_s, u"处置金额"_s},   {u"account"_s, u"回收部门"_s},
            {u"dutyman"_s, u"保管人"_s},      {u"abstract"_s, u"摘要"_s},
        };
        d.goneMessage = t.goneMessage;
        d.alreadyDisposedMessage = u"该家具已经处置，不能重复处置！"_s;
        d.noCardMessage = u"请先定位要处置的家具！"_s;
        // A batch card is disposed of in steps: each takes its items at the unit price, the last
        // one disposes of the card and writes the manner into its condition. Its depreciation
        // base goes on while items are left.
        DisposedQuantity q;
        q.count = u"num"_s;
        q.value = u"price"_s;
        q.unitPrice = u"dj"_s;
        q.mannerColumn = u"state"_s;
        q.liveManner = u"在用"_s;
        q.noCountMessage = u"该家具没有库存数量，不能处置！"_s;
        q.tooManyMessage = u"报损数量不能大于库存数量"_s;
        d.quantity = q;
        t.disposal = d;
        return t;
    }();
    return table;
}

}  // namespace quorin::furniture
