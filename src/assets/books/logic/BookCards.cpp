#include "assets/books/logic/BookCards.h"

namespace quorin::books {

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
// carried ones, then the cells of the funding grid. A modification records a change of the
// columns marked so (the value against the stored total), in the order of changeOrder.
QList<CardColumn> bookColumns()
{
    return {
        Recorded(TextColumn(u"classifyno"_s, u"分类号"_s), u"分类号为："_s),
        Recorded(TextColumn(u"name"_s, u"书名"_s), u"名称："_s),
        Recorded(TextColumn(u"code"_s, u"编号"_s), u"编号："_s),
        Recorded(TextColumn(u"classify"_s, u"图书分类"_s), u"统计类型："_s),
        Recorded(TextColumn(u"version"_s, u"版本"_s), u"版本："_s),
        TextColumn(u"tsdx"_s, u"图书类型"_s),
        Recorded(TextColumn(u"mode"_s, u"取得方式"_s), u"获得类型："_s),
        Recorded(CountColumn(u"num"_s, u"数量"_s), u"数量："_s),
        Recorded(AmountColumn(u"total"_s, u"金额"_s), u"金额："_s, ChangeEffect::Price),
        Recorded(DateColumn(u"buydate"_s, u"购置日期"_s), u"购买日期："_s),
        Recorded(DateColumn(u"optiondate"_s, u"登记日期"_s), u"登记日期："_s),
        Recorded(TextColumn(u"office"_s, u"使用部门"_s), u"使用部门："_s, ChangeEffect::Office),
        Recorded(CodeListColumn(u"username"_s, u"购置人"_s, u"领/管员"_s), u"购置人："_s),
        Recorded(CodeListColumn(u"dutyman"_s, u"保管人"_s, u"领/管员"_s), u"责任人："_s, ChangeEffect::Keeper),
        Recorded(CodeListColumn(u"depotno"_s, u"验收人"_s, u"领/管员"_s), u"验收人："_s),
        Recorded(TextColumn(u"voucher"_s, u"凭证号"_s), u"凭证号："_s),
        Recorded(TextColumn(u"invoice"_s, u"发票号"_s), u"发票号："_s),
        Recorded(TextColumn(u"field1"_s, u"著者"_s), u"著者："_s),
        Recorded(TextColumn(u"field2"_s, u"出版者"_s), u"出版者："_s),
        Recorded(TextColumn(u"field3"_s, u"页数"_s), u"页数："_s),
        Recorded(TextColumn(u"account"_s, u"现状"_s), u"现状："_s, ChangeEffect::State),
        Recorded(TextColumn(u"abstract"_s, u"摘要"_s), u"摘要："_s),
        TextColumn(u"zd2"_s, u"存放位置"_s),
        TextColumn(u"zd3"_s, u"产权形式"_s),
        // hidden or carried
        DateColumn(u"accountdate"_s, u"报帐日期"_s),
        TextColumn(u"officecode"_s, u"部门代码"_s),
        Recorded(CodeListColumn(u"field4"_s, u"二级部门"_s, u"二级部门"_s), u"二级部门："_s),
        CodeListColumn(u"zd1"_s, u"经费来源"_s, u"经费来源"_s),
        TextColumn(u"classifyno_qt"_s, u"内部分类"_s),
        CountColumn(u"kc_num"_s, u"登记数量"_s),
        AmountColumn(u"kc_total"_s, u"登记金额"_s),
        AmountColumn(u"price"_s, u"单价"_s, kAnyDecimals),
        TextColumn(u"purchase_code"_s, u"采购编号"_s),
        TextColumn(u"purchase_name"_s, u"采购项目名称"_s),
        TextColumn(u"purchase_type"_s, u"采购组织形式"_s),
        // the funding grid
        TextColumn(u"jiazlx"_s, u"价值类型"_s),
        AmountColumn(u"caizxjfly"_s, u"财政拨款"_s),
        AmountColumn(u"syjfly"_s, u"事业收入"_s),
        AmountColumn(u"syyswjfly"_s, u"预算外收入"_s),
        AmountColumn(u"qitjfly"_s, u"其他资金"_s),
        AmountColumn(u"caizjyjfly"_s, u"财政结余资金"_s),
    };
}

}  // namespace

QString BookKind()
{
    return u"图书"_s;
}

const assets::CardTable &BookCardTable()
{
    static const assets::CardTable table = [] {
        using namespace assets;
        CardTable t;
        t.table = u"books"_s;
        t.changeKind = BookKind();
        t.codeColumn = u"code"_s;
        t.unitNameColumn = u"dwname"_s;
        t.secondLevelColumn = u"field4"_s;
        t.stateColumn = u"state"_s;   // "0" in use, "1" disposed; 2, 3, 4 other states
        t.duplicateCodeMessage = u"该编号已经存在，请重新输入！"_s;
        t.goneMessage = u"该图书已不存在，请重新查询！"_s;
        t.columns = bookColumns();
        t.changes = ChangeTable(u" 类型：图书，方式：修改。"_s, u"修改记录如下："_s, {});
        t.changeOrder = u"classifyno,code,name,field2,field1,field3,invoice,field4,num,version,classify,voucher,buydate,"
                        u"account,optiondate,username,abstract,mode,depotno,office,total,dutyman"_s.split(u',');

        // A new number takes the card's modification records along.
        t.companions << ChangeRecordCompanion(t.changeKind, FollowsCode);

        DisposalDefinition d;
        d.table = u"bookslose"_s;
        d.codeColumn = u"code"_s;
        for (const char *c : {"code", "name", "classify", "version", "office", "price"})
            d.copiedColumns << qMakePair(QString::fromLatin1(c), QString::fromLatin1(c));
        d.copiedColumns << qMakePair(u"office_2"_s, u"field4"_s);
        d.captions = {
            {u"optiondate"_s, u"处置日期"_s}, {u"voucher"_s, u"凭证号"_s},   {u"fileno"_s, u"批文号"_s},
            {u"pgje"_s, u"评估金额"_s},       {u"czje"_s, u"处置金额"_s},   {u"account"_s, u"回收部门"_s},
            {u"dutyman"_s, u"责任人"_s},      {u"abstract"_s, u"摘要"_s},
        };
        d.goneMessage = t.goneMessage;
        d.alreadyDisposedMessage = u"该图书已经处置，不能重复处置！"_s;
        d.noCardMessage = u"请先定位要处置的图书！"_s;
        // A disposal takes some copies and the value the operator gives off the card; the rest
        // stays on it.
        DisposedQuantity q;
        q.count = u"num"_s;
        q.value = u"total"_s;
        q.unitPrice = u"price"_s;
        q.cardId.clear();   // bookslose keeps no card id: the card is the one of the number and unit
        q.noCountMessage = u"该图书没有库存数量，不能处置！"_s;
        q.tooManyMessage = u"报损数量不能大于现存数量"_s;
        d.quantity = q;
        t.disposal = d;
        return t;
    }();
    return table;
}

}  // namespace quorin::books
