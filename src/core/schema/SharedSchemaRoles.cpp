// The roles of the shared tables: which hold a unit's cards, which hang on cards, which take the
// unit code and which data initialisation empties, with the captions its confirmation names them
// by. The order is the order the operator reads them in.
#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

void describeTableRoles()
{
    db::SchemaRegistry &r = db::SchemaRegistry::instance();
    const unsigned card = db::CardTable | db::StampedWithUnit | db::ClearedByInit;
    const unsigned companion = db::CardCompanion | db::StampedWithUnit | db::ClearedByInit;
    // The second-level department column is the one the transfer of a second-level unit's data
    // selects by: field1 on the cards, field4 on books, office_2 (office2) on the rest.
    const struct {
        const char *table;
        unsigned roles;
        const char16_t *caption;
        const char *department;
    } tables[] = {
        {"apparatus", card, u"设备", "field1"},
        {"accessory", card, u"设备附件", "office_2"},
        {"fixlose", card, u"设备处置", "office_2"},
        {"fitment", card, u"家具", "field1"},
        {"fitlose", card, u"家具处置", "office_2"},
        {"house", card, u"房屋及构筑物", "field1"},
        {"housestates", card, u"房屋状况记录", ""},
        {"houseexpand", card, u"房屋扩建", "office_2"},
        {"room", card, u"房间", "office_2"},
        {"houselose", card, u"房屋处置", "office_2"},
        {"books", card, u"图书资料", "field4"},
        {"bookslose", card, u"图书处置", "office_2"},
        {"earth", card, u"土地", "field1"},
        {"things", card, u"动植物", "field1"},
        {"clothing", card, u"被服装具", "field1"},
        {"relic", card, u"文物及陈列品", "field1"},
        {"qtlose", card, u"其他资产处置", "office_2"},
        {"wxzc", card, u"无形资产", "office2"},
        {"wxfj", card, u"无形资产后续管理", "office2"},
        {"wxbs", card, u"无形资产处置", ""},
        {"zjgc", card, u"在建工程", "office_2"},
        {"bdk", companion, u"资产变动记录", "office_2"},
        {"zjbase", companion, u"折旧基础数据", ""},
        {"fqzj", companion, u"分期折旧记录", ""},
        {"bmmore", companion, u"部门分摊", ""},
        {"vrk_tpgl", companion, u"资产图片", ""},
        {"wxzctemp", db::ClearedByInit, u"无形资产财产账结果", "office2"},
    };
    for (const auto &t : tables)
        r.describe(QString::fromLatin1(t.table), t.roles, QString::fromUtf16(t.caption), QString::fromLatin1(t.department));
}

}  // namespace quorin::schema::detail
