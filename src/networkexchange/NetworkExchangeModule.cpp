/*
 * Registers the commands that open the exchange windows, tying each command code to a caption and
 * a form type. The four interface commands go to the maintenance menu without a side-panel group,
 * and the other three go to the transfer group. The module object holds no data of its own and is
 * reached through networkExchangeModule().
 */
#include "networkexchange/NetworkExchangeModule.h"

#include "networkexchange/forms/TFrm_ssjk.h"
#include "networkexchange/forms/Tfrm_djmainint.h"
#include "networkexchange/forms/Tfrm_dwsbqk.h"
#include "networkexchange/forms/Tfrm_frommainint.h"
#include "networkexchange/forms/Tfrm_jgwjh.h"
#include "networkexchange/forms/Tfrm_mainint.h"
#include "networkexchange/forms/Tfrm_mainint16.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

class NetworkExchangeModule : public Module {
public:
    QString name() const override { return u"networkexchange"_s; }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // The network exchanges choose their units themselves, so none needs the default unit.
        // The maintenance menu's items stay hidden: no side-panel group shows them.
        const QString hidden;
        const QString maintenance = u"维护"_s;
        const QString transfer = u"数据传送"_s;
        // The entries are positional: the group comes fourth, the default-unit flag fifth and the
        // menu last. The transfer entries leave the menu out, so it keeps its default.
        commands.add(QList<ui::FormCommand>{
            {u"N270"_s, u"与管理局资产网络版接口"_s, ui::formOf<Tfrm_mainint>(), hidden, false, maintenance},
            {u"N281"_s, u"与资产网络版上传接口(单机)"_s, ui::formOf<Tfrm_djmainint>(), hidden, false, maintenance},
            {u"N289"_s, u"与资产网络版下载接口"_s, ui::formOf<Tfrm_frommainint>(), hidden, false, maintenance},
            {u"N271"_s, u"与资产网络版上传接口(十六类)"_s, ui::formOf<Tfrm_mainint16>(), hidden, false, maintenance},
            {u"N559"_s, u"单位卡片上报情况"_s, ui::formOf<Tfrm_dwsbqk>(), transfer, false},
            {u"BS1"_s, u"BS专项数据接口"_s, ui::formOf<TFrm_ssjk>(), transfer, false},
            {u"N577"_s, u"省直监管网数据交互"_s, ui::formOf<Tfrm_jgwjh>(), transfer, false},
        });
    }
};

}  // namespace

const Module &networkExchangeModule()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const NetworkExchangeModule module;
    return module;
}

}  // namespace quorin::networkexchange
