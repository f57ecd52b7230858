/*
 * Describes the register table wxzc to the shared card code and supplies the tree from which a
 * type or name is picked. IntangibleCardTable is data rather than logic: it names the special
 * columns, the messages, the fields to compare for change records and the table whose rows go with
 * an asset. Other code in this namespace takes its messages from it too.
 */
#include "assets/intangible/logic/IntangibleCards.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

using assets::AmountColumn;
using assets::CardColumn;
using assets::CardTable;
using assets::ChangeEffect;
using assets::CountColumn;
using assets::DateColumn;
using assets::Recorded;
using assets::TextColumn;

}  // namespace

QString IntangibleKind()
{
    return u"无形资产"_s;
}

// The same number, as text, that IntangibleTypeTree gives its type nodes.
QString IntangibleClass()
{
    return u"17000000"_s;
}

const assets::CardTable &IntangibleCardTable()
{
    // Filled once, on the first call, and then shared by reference for the rest of the program.
    static const CardTable table = [] {
        CardTable t;
        t.table = u"wxzc"_s;
        t.changeKind = IntangibleKind();
        t.codeColumn = u"code"_s;
        t.nameColumn = u"name"_s;
        // the change record names the asset's record by its id in the class column
        t.classColumn = u"id"_s;
        t.unitNameColumn = u"dwname"_s;
        t.secondLevelColumn = u"office2"_s;
        t.stateColumn = u"sign"_s;
        t.codeUniquePerUnit = false;   // unique over the whole table, all units together
        t.duplicateCodeMessage = u"该编号已经存在，请重新输入！"_s;
        t.goneMessage = u"该无形资产已不存在，请重新查询！"_s;
        t.storageFailure = u"数据存储错误，请检查编号是否重复！"_s;
        // The fields in the order the change record compares them, then the hidden ones.
        assets::WatchedField abstract = assets::Watch(u"bz"_s, u"摘要："_s);
        abstract.onlyBetweenTexts = true;
        // A column wrapped in Recorded has a second caption, used in the change record; the five
        // plain ones at the end have none. Moving a wrapped column changes the order of the
        // record's lines.
        t.columns = {
            Recorded(TextColumn(u"wxname"_s, u"资产类型"_s), u"资产类型："_s),
            Recorded(TextColumn(u"name"_s, u"名称"_s), u"名称："_s),
            Recorded(TextColumn(u"code"_s, u"编号"_s), u"编号："_s),
            Recorded(TextColumn(u"office2"_s, u"二级部门"_s), u"二级部门："_s),
            Recorded(AmountColumn(u"price"_s, u"价值"_s), u"价值："_s, ChangeEffect::Price),
            Recorded(TextColumn(u"voucher"_s, u"凭证号"_s), u"凭证号："_s),
            Recorded(TextColumn(u"jyzl"_s, u"经营类型"_s), u"经营类型："_s),
            Recorded(TextColumn(u"qdfs"_s, u"取得方式"_s), u"取得方式："_s),
            Recorded(TextColumn(u"dutyman"_s, u"责任人"_s), u"责任人："_s, ChangeEffect::Keeper),
            Recorded(DateColumn(u"optiondate"_s, u"登记日期"_s), u"登记日期："_s),
            Recorded(DateColumn(u"accountdate"_s, u"报帐日期"_s), u"报账日期："_s),
            Recorded(TextColumn(u"bz"_s, u"摘要"_s), abstract),
            TextColumn(u"classifyno"_s, u"分类号"_s),
            TextColumn(u"zlmc"_s, u"种类名称"_s),
            CountColumn(u"syqs"_s, u"使用期限"_s),
            CountColumn(u"tsqs"_s, u"摊销期限"_s),
            TextColumn(u"tdlyfs"_s, u"土地来源"_s),
        };
        t.changes = assets::ChangeTable(u"类型：无形资产，方式：修改"_s, u"修改记录如下:"_s, {});

        // The follow-up items go with their asset (items of no unit yet count as the asset unit's).
        assets::CardCompanion items;
        items.table = u"wxfj"_s;
        // In wxfj, code is the number of the asset; an item's own number is in specify. Matching
        // on code is what ties the items to the card.
        items.codeColumn = u"code"_s;
        items.unstampedBelong = true;
        items.uses = assets::DeletedWithCard;
        t.companions << items;
        return t;
    }();
    return table;
}

// The seven types all carry 17000000, so a type is told from another by its caption and not by its
// number. The root's 17 is also within the limit of isType, so isType is true for the root as
// well.
TypeNode IntangibleTypeTree()
{
    TypeNode root{u"无形资产"_s, 17, {}};
    const QStringList types{u"专利权"_s, u"著作权"_s, u"土地使用权"_s, u"商誉权"_s, u"非专利技术"_s, u"商标权"_s, u"特许权"_s};
    const QStringList works{u"文字作品"_s, u"口头作品"_s, u"翻译作品"_s, u"美术"_s,   u"摄影"_s,     u"电影电视作品"_s,
                            u"音乐"_s,     u"舞蹈"_s,     u"戏曲"_s,     u"曲艺产品"_s, u"地图"_s,     u"示意图"_s,
                            u"教材"_s,     u"辞书"_s,     u"规范汇编"_s, u"工程设计图纸及其说明"_s, u"计算机软件"_s, u"文档资料"_s};
    for (const QString &type : types) {
        TypeNode node{type, 17000000, {}};
        if (type == u"著作权"_s) {
            // Names are numbered by their place in the list: the eighteen run from 17000001 to
            // 17000018, and "计算机软件", at index 16, gets 17000017. Inserting a name shifts the
            // numbers of those after it.
            for (int i = 0; i < works.size(); ++i)
                node.children << TypeNode{works.at(i), 17000001 + i, {}};
        }
        root.children << node;
    }
    return root;
}

}  // namespace quorin::intangible
