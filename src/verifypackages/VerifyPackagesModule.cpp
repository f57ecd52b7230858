#include "verifypackages/VerifyPackagesModule.h"

#include "ui/commands/CommandRegistry.h"
#include "verifypackages/forms/TFrm_cchz.h"
#include "verifypackages/forms/Tfrm_xajk.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

class VerifyPackagesModule : public Module {
public:
    QString name() const override { return u"verifypackages"_s; }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Every exchange works on the current unit's cards, so each needs the default unit. The
        // comma text exchange is the semicolon form laid out for its package. The maintenance menu's
        // items stay hidden: no side-panel group shows them, they are reached by name.
        const QString group;
        const QString menu = u"维护"_s;
        commands.add(QList<ui::FormCommand>{
            {u"N156"_s, u"与财政部清产核资久其接口"_s, TFrm_cchz::factoryOn(TextPackage::Jiuqi), group, true, menu},
            {u"N189"_s, u"数据传送"_s, TFrm_cchz::factoryOn(TextPackage::Xian), group, true, menu},
            {u"N153"_s, u"与财政部清产核资弦安接口"_s, ui::formOf<Tfrm_xajk>(), group, true, menu},
        });
    }
};

}  // namespace

const Module &verifyPackagesModule()
{
    static const VerifyPackagesModule module;
    return module;
}

}  // namespace quorin::verifypackages
