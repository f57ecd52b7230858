/*
 * Registers the asset evaluation query and the public resources query in one call. Both names come
 * from the form classes themselves, and ui::formOf supplies the factories because no mode has to
 * be bound to either form here.
 */
#include "assetuse/forms/EvaluationCommands.h"

#include "assetuse/forms/Tfrm_gggl.h"
#include "assetuse/forms/Tfrm_zcpgcx.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

void RegisterEvaluationCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{{Tfrm_zcpgcx::commandName(), u"资产评估查询"_s, ui::formOf<Tfrm_zcpgcx>(),
                                         u"资产基础管理"_s, false, {}, u"进入资产评估查询"_s},
                                        {Tfrm_gggl::commandName(), u"数据查询"_s, ui::formOf<Tfrm_gggl>(),
                                         u"公共资源管理"_s, false, {}, u"进入公共资源查询"_s}});
}

}  // namespace quorin::assetuse
