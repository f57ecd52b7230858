/*
 * Registers the ledgers module: one Module object declares the module's tables and adds its menu
 * commands, each pairing a caption and a menu place with a factory for the dialog it opens.
 * ledgersModule is the way in; the class itself stays private to this translation unit. Several
 * dialogs are registered under two commands with different captions, so a change to such a form
 * shows in both places. Where commands open one dialog in different variants, the variant travels
 * in the form context's arguments.
 */
#include "ledgers/LedgersModule.h"

#include "ledgers/assetledger/forms/Frm_zhgl.h"
#include "ledgers/books/forms/DetailLedgerForm.h"
#include "ledgers/books/forms/Frm_cwfm.h"
#include "ledgers/books/forms/Frm_cwmx.h"
#include "ledgers/depreciation/forms/DepreciationReportForm.h"
#include "ledgers/exports/forms/Frm_flexcel.h"
#include "ledgers/depreciation/forms/Frm_bdb2.h"
#include "ledgers/depreciation/forms/Frm_jtzj.h"
#include "ledgers/depreciation/forms/Frm_zjmx.h"
#include "ledgers/depreciation/forms/PeriodAnalysisForm.h"
#include "ledgers/logic/LedgersTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::ledgers {

namespace {

using namespace Qt::StringLiterals;

class LedgersModule : public Module {
public:
    QString name() const override { return QStringLiteral("ledgers"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareLedgersTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // each book opens from two menus: the summary reports' and the reconciliation with the
        // finance books'
        const QString summary = u"汇总报表"_s;
        const QString books = u"总帐明细帐"_s;
        const QString reconciliation = u"财务对帐"_s;
        // A form shared with the reconciliation menu has two entries: the first names its menu in
        // the fourth place, the second leaves that place empty and puts the reconciliation menu
        // last. Compare the captions character by character: 账簿启用表 and 帐簿启用表 in the next list
        // differ only in 账 and 帐, and unifying the spelling would give both commands the same
        // name.
        commands.add(QList<ui::FormCommand>{
            {u"资产十一类账"_s, u"资产十一类账"_s, ui::formOf<TFrm_zcmx>(), summary, false},
            {u"财务十一类明细帐"_s, u"财务十一类明细帐"_s, ui::formOf<TFrm_zcmx>(), {}, false, reconciliation},
            {u"预算单位四类账"_s, u"预算单位四类账"_s, ui::formOf<TFrm_ysdwmx>(), summary, false},
            {u"预算单位四类明细帐"_s, u"预算单位四类明细帐"_s, ui::formOf<TFrm_ysdwmx>(), {}, false, reconciliation},
            {u"明细账"_s, u"明细账"_s, ui::formOf<TFrm_lrmx>(), books, false},
            {u"资产六类明细帐"_s, u"资产六类明细帐"_s, ui::formOf<TFrm_lrmx>(), {}, false, reconciliation},
            {u"固定资产总帐"_s, u"固定资产总帐"_s, ui::formOf<TFrm_cwmx>(), books, false},
            {u"资产六类明细帐打印"_s, u"资产六类明细帐打印"_s, ui::formOf<TFrm_cwmx>(), {}, false, reconciliation},
            {u"综合管理"_s, u"综合管理"_s, ui::formOf<Tfrm_zhgl>(), books, false},
            {u"资产台帐"_s, u"资产台帐"_s, ui::formOf<Tfrm_zhgl>(), u"资产台帐"_s, false},
        });
        // the account-book opening sheet
        commands.add(QList<ui::FormCommand>{
            {u"账簿启用表"_s, u"账簿启用表"_s, ui::formOf<TFrm_cwfm>(), books, false},
            {u"帐簿启用表"_s, u"帐簿启用表"_s, ui::formOf<TFrm_cwfm>(), {}, false, reconciliation},
        });
        // the class exports to spreadsheets, by department
        const QString exports = u"资产分类导出Excel"_s;
        auto exportOf = [](int kind) -> ui::FormFactory {
            // The kind is captured by value because this inner function runs when the command is
            // opened, after exportOf has returned; a captured reference would dangle by then.
            return [kind](QWidget *parent) -> QDialog * {
                ui::FormContext context = ui::FormContext::program();
                // The number reaches the form only through this argument. The entries below tie 0
                // to equipment, 1 to transport and 2 to land and buildings, so numbers and
                // captions have to change together.
                context.args.insert(u"kind"_s, kind);
                return new TFrm_flexcel(context, parent);
            };
        };
        commands.add(QList<ui::FormCommand>{
            {u"资产分类导出Excel"_s, u"资产分类导出Excel"_s, ui::formOf<TFrm_flexcel>(), u"资产台帐"_s, false},
            {u"按部门资产分类导出"_s, u"按部门资产分类导出"_s, ui::formOf<TFrm_flexcel>(), u"资产台帐"_s, false},
            {u"通用及专用设备类"_s, u"通用及专用设备类"_s, exportOf(0), {}, false, exports},
            {u"交通运输工具类"_s, u"交通运输工具类"_s, exportOf(1), {}, false, exports},
            {u"土地及房屋建筑物类"_s, u"土地及房屋建筑物类"_s, exportOf(2), {}, false, exports},
        });
        // depreciation: the accrual and its reports
        const QString depreciation = u"计提折旧"_s;
        commands.add(QList<ui::FormCommand>{
            {u"计提折旧"_s, u"计提折旧"_s, ui::formOf<TFrm_jtzj>(), depreciation, false},
            {u"资产折旧表"_s, u"资产折旧表"_s, ui::formOf<TFrm_zczjb>(), depreciation, false},
            {u"资产折旧汇总表"_s, u"资产折旧汇总表"_s, ui::formOf<TFrm_zjfz>(), depreciation, false},
            {u"资产变动情况表"_s, u"资产变动情况表"_s, ui::formOf<TFrm_bdb2>(), depreciation, false},
            {u"资产累计折旧明细表"_s, u"资产累计折旧明细表"_s, ui::formOf<TFrm_zjmx>(), depreciation, false},
            {u"财产价值结构分析表"_s, u"财产价值结构分析表"_s, ui::formOf<TFrm_jzjg>(), depreciation, false},
            {u"资产分析表"_s, u"资产分析表"_s, ui::formOf<TFrm_gcfx>(), depreciation, false},
            {u"逾齡在用资产统计表"_s, u"逾齡在用资产统计表"_s, ui::formOf<Tfrm_ylzy>(), depreciation, false, u"逾龄财产统计"_s},
            {u"逾齡在用或闲置分析表"_s, u"逾齡在用或闲置分析表"_s, ui::formOf<TFrm_zyxz>(), depreciation, false, u"逾龄财产统计"_s},
            {u"逾齡在用资产分类统计"_s, u"逾齡在用资产分类统计"_s, ui::formOf<Tfrm_ylbm1>(), depreciation, false, u"逾龄财产统计"_s},
        });
    }
};

}  // namespace

const Module &ledgersModule()
{
    // Constructed on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. The language makes this first construction thread-safe.
    static const LedgersModule module;
    return module;
}

}  // namespace quorin::ledgers
