#include "summary/forms/ImportCommands.h"

#include "summary/forms/Form6.h"
#include "summary/forms/Frm_shrk.h"
#include "summary/forms/Frm_sjxf.h"
#include "summary/forms/QuickReportLandForm.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

void RegisterImportCommands(ui::CommandRegistry &commands)
{
    const QString group = QString::fromUtf16(kImportCommandsGroup);
    commands.add(QList<ui::FormCommand>{
        // also opened by the upload console after a received file was restored
        {u"接收数据导入汇总数据库"_s, u"接收数据导入汇总数据库"_s, ui::formOf<Tfrm_shrk>(), group},
        {u"数据库初始化"_s, u"数据库初始化"_s, ui::formOf<TForm6>(), group, false, u"维护"_s},
        {u"汇总数据修复"_s, u"汇总数据修复"_s, ui::formOf<Tfrm_sjxf>(), group, false, u"系统"_s},
        // reached by name from the other-asset form
        {QString::fromUtf16(kQuickReportLandCommand), QString::fromUtf16(kQuickReportLandCommand),
         ui::formOf<QuickReportLandForm>(), {}, false, {}, {}, u"其他资产综合管理"_s},
    });
}

}  // namespace quorin::summary
