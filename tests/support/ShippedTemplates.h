#pragma once
// The grid templates built into a test program: every "*.grd" under ":/lsexcel", each loaded as a
// grid loads it. A template that is refused, or loads without rows or columns, fails the test; the
// paths ("lsexcel/grd/1-1.grd") are returned for the program's own checks.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QStringList>

#include "core/data/Refusal.h"
#include "report/GridTemplate.h"

namespace quorin::test {

inline QStringList LoadEveryShippedTemplate()
{
    QStringList paths;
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
        paths << path;
    }
    return paths;
}

}  // namespace quorin::test
