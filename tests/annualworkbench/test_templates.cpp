// Every grid template shipped with the workbench is a layout the grids can load.
#include <gtest/gtest.h>

#include <QDirIterator>

#include "core/data/Refusal.h"
#include "report/GridTemplate.h"

using namespace quorin;

TEST(WorkbenchTemplates, EveryShippedTemplateLoads)
{
    int count = 0;
    QDirIterator it(QStringLiteral(":/lsexcel"), {QStringLiteral("*.grd")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(2);
        try {
            const report::GridTemplate grid = report::LoadGridTemplate(path);
            EXPECT_GT(grid.rows, 0) << path.toStdString();
            EXPECT_GT(grid.columns, 0) << path.toStdString();
        } catch (const Refusal &refusal) {
            ADD_FAILURE() << refusal.message().toStdString();
        }
        ++count;
    }
    EXPECT_GT(count, 0);
    EXPECT_TRUE(report::GridTemplateExists(QStringLiteral("lsexcel\\grd\\行政单位封面.grd")));
}
