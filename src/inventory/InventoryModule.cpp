/*
 * Plugs the asset-inventory windows and tables into the application. The one module object is
 * reached through inventoryModule() and keeps no data of its own: what it contributes goes into
 * the schema and command registries its caller passes in. Table definitions are delegated to
 * DeclareInventoryTables, while the commands are listed here, each tying its texts to a form type.
 */
#include "inventory/InventoryModule.h"

#include "inventory/forms/BaseTableForms.h"
#include "inventory/forms/Frm_clfldb.h"
#include "inventory/forms/Frm_cwjsdb.h"
#include "inventory/forms/Frm_cwzs.h"
#include "inventory/forms/Frm_dl.h"
#include "inventory/forms/Frm_dwfdc.h"
#include "inventory/forms/Frm_fm.h"
#include "inventory/forms/Frm_jqyq.h"
#include "inventory/forms/Frm_kb.h"
#include "inventory/forms/Frm_zcqc.h"
#include "inventory/forms/Frm_zxkp_db.h"
#include "inventory/forms/GainLossForms.h"
#include "inventory/logic/InventoryTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::inventory {

namespace {

using namespace Qt::StringLiterals;

class InventoryModule : public Module {
public:
    QString name() const override { return QStringLiteral("inventory"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareInventoryTables(schema); }
    // A form type does not identify a command: 资产清查统计表, 资产清查 and 与决算数据对比二 all open TFrm_zcqc.
    // Names can also differ by one character, as 与决算数据对比二 and 与决算数据对比, which open different forms.
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Shared by the ten entries of the first list; the same text is also the name of one of
        // those entries, so the two uses must be told apart when renaming.
        const QString check = u"资产清查"_s;
        // the check table, the gain and loss lists, the cover, the profiles and the base tables
        commands.add(QList<ui::FormCommand>{
            {u"财务决算录入"_s, u"财务决算录入"_s, ui::formOf<TFrm_cwzs>(), check, false},
            {u"资产清查统计表"_s, u"资产清查统计表"_s, ui::formOf<TFrm_zcqc>(), check, false},
            // the pop-up twin, listed beside it
            {u"资产清查"_s, u"资产清查"_s, ui::formOf<TFrm_zcqc>(), check, false},
            {u"与决算数据对比二"_s, u"与决算数据对比二"_s, ui::formOf<TFrm_zcqc>(), check, false},
            {u"查询有帐无物(盘亏)数"_s, u"查询有帐无物(盘亏)数"_s, ui::formOf<TFrm_yzww>(), check, false},
            {u"查询有物无帐(盘盈)数"_s, u"查询有物无帐(盘盈)数"_s, ui::formOf<TFrm_ywwz>(), check, false},
            {u"固定资产盘盈盘亏明细表"_s, u"固定资产盘盈盘亏明细表"_s, ui::formOf<Tfrm_pypk>(), check, false},
            {u"封面录入"_s, u"封面录入"_s, ui::formOf<TFrm_fm>(), check, false},
            {u"单位各资产一览表"_s, u"单位各资产一览表"_s, ui::formOf<TFrm_dwfdc>(), check, false},
            {u"打印资产清查基础表"_s, u"打印资产清查基础表"_s, ui::formOf<TFrm_kb>(), check, false},
        });
        // The Excel数据导入 entry further down repeats this text as a literal, so a change here must
        // be made there too for the four entries to stay together.
        const QString entry = u"资产清查基础表录入"_s;
        commands.add(QList<ui::FormCommand>{
            {u"设备类数据"_s, u"设备类数据"_s, ui::formOf<Tqcjclrf>(), entry, true},
            {u"家具类数据"_s, u"家具类数据"_s, ui::formOf<Tqcjjlrf>(), entry, true},
            {u"交通类数据"_s, u"交通类数据"_s, ui::formOf<TFrm_jt>(), entry, true},
        });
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
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it; later calls return the same object.
    static const InventoryModule module;
    return module;
}

}  // namespace quorin::inventory
