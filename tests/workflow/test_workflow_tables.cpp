#include <gtest/gtest.h>

#include "WorkflowDb.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

using WorkflowTables = WorkflowDb;

// The declarations' table takes a declared asset's row with its document number and state.
TEST_F(WorkflowTables, ADeclarationRowIsStored)
{
    db().execute(u"insert into dfixlose (yl1, yl3, dwbm) values ('D1', '待审批', 'U1')"_s);
    EXPECT_EQ(db().scalar(u"select yl3 from dfixlose where yl1='D1'"_s).toString(), u"待审批"_s);
}

}  // namespace quorin::workflow::test
