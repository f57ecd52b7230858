/*
 * Registers the rent detail and the other rent standards, windows that belong to a lease document.
 */
#include "leases/forms/LeaseDetailCommands.h"

#include "leases/forms/Tfrm_zdtze.h"
#include "leases/forms/Tfrm_zjmxb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterLeaseDetailCommands(ui::CommandRegistry &commands)
{
    // Group and menu stay empty in both entries; the last field ties them to 非转经租赁单 instead.
    commands.add(QList<ui::FormCommand>{
        // opened by the lease document's form over its document
        {Tfrm_zjmxb::commandName(), u"租金明细表"_s, ui::formOf<Tfrm_zjmxb>(), QString(), false, {}, {}, u"非转经租赁单"_s},
        {Tfrm_zdtze::commandName(), u"其他租金标准"_s, ui::formOf<Tfrm_zdtze>(), QString(), false, {}, {}, u"非转经租赁单"_s},
    });
}

}  // namespace quorin::leases
