#include "assets/other/OtherModule.h"

#include "assets/common/logic/CardStore.h"
#include "assets/other/forms/Frm_qtbs.h"
#include "assets/other/forms/Frm_qtbscx.h"
#include "assets/other/forms/Frm_qtcx.h"
#include "assets/other/forms/Frm_qtgl.h"
#include "assets/other/forms/Frm_qtk.h"
#include "assets/other/forms/Frm_tdzhcx.h"
#include "assets/other/logic/OtherTables.h"
#include "ui/commands/CommandRegistry.h"
#include "core/db/Schema.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

class OtherModule : public Module {
public:
    QString name() const override { return u"other"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareOtherTables(schema);
        // Two workstations must never store one number twice in a table within a unit: numbers are
        // unique per unit, disposed cards included (a summary database holds units that number
        // alike). The key over the whole table that older databases hold is dropped first.
        for (const OtherKind &kind : OtherKinds()) {
            const QString table = kind.table;
            const QString what = kind.numberCaption;
            schema.upgrade(
                u"%1: unique number per unit"_s.arg(table),
                [table, what](const db::Database &db) {
                    assets::ReplaceUniqueCodes(db, table, u"ux_%1_code"_s.arg(table), {u"dwbm"_s, u"code"_s},
                                               u"ux_%1_unit_code"_s.arg(table), what);
                },
                name());
        }
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Commands are known by the component name of their menu item.
        // The register opens on the animals-and-plants tab without the default-unit test, from its
        // menu item and from the pop-up item.
        // "土地管理" needs the default unit and opens on the land tab in the modify mode.
        commands.add(QList<ui::FormCommand>{
            {u"N184"_s, u"土地管理"_s, TFrm_qtgl::factoryOn(u"td"_s), u"其他资产管理"_s, true},
            {u"N46"_s, u"其他资产登记"_s, TFrm_qtgl::factoryOn(u"qt"_s), u"其他资产管理"_s, false},
            {u"N31"_s, u"其他资产管理"_s, TFrm_qtgl::factoryOn(u"qt"_s), {}, false, u"弹出菜单"_s},
            {u"N48"_s, u"其他资产处置登记"_s, ui::formOf<TFrm_qtbs>(), u"其他资产管理"_s, false},
            {u"N95"_s, u"其他资产处置查询"_s, ui::formOf<TFrm_qtbscx>(), u"其他资产管理"_s, false},
            {u"N132"_s, u"入库验收清单和卡片"_s, ui::formOf<TFrm_qtk>(), u"其他资产管理"_s, false},
        });
        // The property account and the land query.
        commands.add(QList<ui::FormCommand>{
            {u"N49"_s, u"其他资产财产账"_s, ui::formOf<TFrm_qtcx>(), u"其他资产管理"_s, false},
            {u"N531"_s, u"土地综合管理"_s, ui::formOf<Tfrm_tdzhcx>(), u"其他资产管理"_s, false},
        });
    }
};

}  // namespace

const Module &otherModule()
{
    static const OtherModule module;
    return module;
}

}  // namespace quorin::other
