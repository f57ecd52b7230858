#include "leases/forms/RentCollectionCommands.h"

#include "leases/forms/Tfrm_szj.h"
#include "leases/forms/Tfrm_zdjkmx.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterRentCollectionCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {RentCollectionCommand(), u"租金收益登记"_s, ui::formOf<Tfrm_szj>(), u"非转经管理"_s, false,
         u"资产基础管理 / 非转经管理"_s},
        // the hidden menu's item opening the same form
        {RentCollectionTwinCommand(), u"租赁单收益登记"_s, ui::formOf<Tfrm_szj>(), QString(), false,
         u"无用 / 非转经管理"_s},
        // opened by the collection over one rent item, and by name
        {ItemPaymentsCommand(), u"租金缴款明细"_s, ui::formOf<Tfrm_zdjkmx>(), QString(), false, {}, {}, RentCollectionCommand()},
    });
}

}  // namespace quorin::leases
