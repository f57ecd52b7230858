#include "inventory/InventoryModule.h"

#include "inventory/forms/Frm_clfldb.h"
#include "inventory/forms/Frm_cwjsdb.h"
#include "inventory/forms/Frm_dl.h"
#include "inventory/forms/Frm_jqyq.h"
#include "inventory/forms/Frm_zxkp_db.h"
#include "inventory/logic/InventoryTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::inventory {

namespace {

using namespace Qt::StringLiterals;

class InventoryModule : public Module {
public:
    QString name() const override { return QStringLiteral("inventory"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareInventoryTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the sheet import, the data-norm editor and the comparisons
        commands.add(QList<ui::FormCommand>{
            {u"Excel数据导入"_s, u"Excel数据导入"_s, ui::formOf<TFrm_dl>(), u"资产清查基础表录入"_s, true},
            {u"专项数据浏览"_s, u"专项数据浏览"_s, ui::formOf<Tfrm_jqyq>(), u"资产卡片专项对比表"_s, true},
            {u"与决算数据对比"_s, u"与决算数据对比"_s, ui::formOf<Tfrm_cwjsdb>(), u"资产卡片专项对比表"_s, true},
            {u"与清查报表对比"_s, u"与清查报表对比"_s, ui::formOf<Tfrm_zxkp_db>(), u"资产卡片专项对比表"_s, true},
            {u"常用分类查错"_s, u"常用分类查错"_s, ui::formOf<Tfrm_clfldb>(), u"资产卡片专项对比表"_s, true},
        });
    }
};

}  // namespace

const Module &inventoryModule()
{
    static const InventoryModule module;
    return module;
}

}  // namespace quorin::inventory
