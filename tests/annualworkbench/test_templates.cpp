// Every grid template shipped with the workbench is a layout the grids can load.
#include <gtest/gtest.h>

#include "ShippedTemplates.h"

using namespace quorin;

TEST(WorkbenchTemplates, EveryShippedTemplateLoads)
{
    EXPECT_FALSE(quorin::test::LoadEveryShippedTemplate().isEmpty());
    EXPECT_TRUE(report::GridTemplateExists(QStringLiteral("lsexcel\\grd\\行政单位封面.grd")));
}
