#include "summary/SummaryModule.h"

#include "core/data/DataModule.h"
#include "summary/forms/Frm_hd.h"
#include "summary/forms/Frm_hzfw.h"
#include "summary/forms/ImportCommands.h"
#include "summary/forms/Frm_hzjj.h"
#include "summary/forms/Frm_hzqtcx.h"
#include "summary/forms/Frm_hzsb.h"
#include "summary/forms/Frm_hzts.h"
#include "summary/forms/Frm_sbhz.h"
#include "summary/forms/Frm_szhzdw.h"
#include "summary/forms/Frm_wx.h"
#include "summary/forms/SummaryUnitTidy.h"
#include "summary/logic/SummaryTables.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

const QString kSummaryGroup = u"数据汇总分析"_s;
const QString kSummaryMenu = u"固定资产数据汇总分析"_s;

// "汇总单位整理": the main window's command, with no form of its own.
void tidyUnitLibrary(QWidget *parent)
{
    TidySummaryUnitLibrary(ui::FormContext::program(), parent);
}

class SummaryModule : public Module {
public:
    QString name() const override { return QStringLiteral("summary"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareSummaryTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the import of received units, clearing and repair
        RegisterImportCommands(commands);
        // integrated management across units: the equipment kinds and the other categories
        commands.add(EquipmentIntegratedCommands());
        commands.add(FurnitureIntegratedCommands());
        commands.add(BooksIntegratedCommands());
        commands.add(IntangibleIntegratedCommands());
        commands.add(BuildingsIntegratedCommands());
        commands.add(OtherAssetsIntegratedCommands());
        // the summary units, the unit library tidy and the comparison with the past year
        commands.add(QList<ui::FormCommand>{
            {u"数据汇总"_s, u"数据汇总"_s, ui::formOf<Tfrm_sbhz>(), kSummaryGroup, false, kSummaryMenu},
            {u"选择汇总单位"_s, u"选择汇总单位"_s, ui::formOf<Tfrm_szhzdw>(), kSummaryGroup, false, kSummaryMenu},
            {u"数据核对"_s, u"数据核对"_s, ui::formOf<TFrm_hd>(), kSummaryGroup},
        });
        ui::Command tidy;
        tidy.name = u"N458"_s;
        tidy.caption = u"汇总单位整理"_s;
        tidy.group = kSummaryGroup;
        tidy.menu = u"系统"_s;
        tidy.action = &tidyUnitLibrary;
        commands.add(std::move(tidy));
        // the buildings and other assets across units have no side-panel item of their own elsewhere
        commands.setGroup(kSummaryGroup, {u"房屋综合管理"_s, u"房屋无形分析"_s, u"其他资产综合管理"_s});
    }
};

}  // namespace

const Module &summaryModule()
{
    static const SummaryModule module;
    return module;
}

}  // namespace quorin::summary
