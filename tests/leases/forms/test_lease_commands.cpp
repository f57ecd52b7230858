// Every command of the leases opens its form: the form's object name and title, by command name.
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "LeasesDb.h"
#include "leases/LeasesModule.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

using LeaseCommands = LeasesDb;

TEST_F(LeaseCommands, EachCommandOpensItsForm)
{
    seedUnitLibrary();
    assets::test::ExpectCommands(
        db(), leasesModule(), {},
        {
            {"客户资料", nullptr, "zlfrm", u"设置承租客户联系资料"},
            {"缴款期限调整", nullptr, "frm_zjqxtz", u"缴款期限调整"},
            {"租赁保证金查询", nullptr, "frm_bzjcx", u"保证金查询"},
            {"对外投资登记", nullptr, "TFrm_sy1card", u"事业单位对外投资情况登记"},
            {"无用/对外投资登记", nullptr, "TFrm_sy1card", u"事业单位对外投资情况登记"},
            {"非转经资产管理", nullptr, "Tfrm_fzj", u"非经营性转经营资产管理"},
            {"效益追踪管理", nullptr, "Tfrm_fzjbb", u"效益追踪管理"},
        });
}

}  // namespace
}  // namespace quorin::leases::test
