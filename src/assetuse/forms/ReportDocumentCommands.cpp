#include "assetuse/forms/ReportDocumentCommands.h"

#include "assetuse/forms/Tfrm_wd.h"
#include "assetuse/forms/Tfrm_wdzl.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

void RegisterReportDocumentCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {Tfrm_wd::commandName(), u"资产报告文件管理"_s, ui::formOf<Tfrm_wd>(), u"固定资产管理"_s, false,
         u"资产基础管理 / 固定资产管理"_s},
        // the entry dialog, opened by the document form's "新  增" for its current unit
        {Tfrm_wdzl::commandName(), u"资产报告登记"_s, ui::formOf<Tfrm_wdzl>(), {}, false, {}, {}, Tfrm_wd::commandName()},
    });
}

}  // namespace quorin::assetuse
