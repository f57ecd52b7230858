// Test entry point: a QApplication (widgets render offscreen) with Qt's texts in Chinese as in the
// program, and the skip code 77 when the run asks for PostgreSQL but none is configured.
#include <QApplication>
#include <QFont>
#include <cstdio>
#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/util/QtTranslations.h"

int main(int argc, char **argv)
{
    if (quorin::test::usePostgres() && quorin::test::pgConnInfo().isEmpty()) {
        std::puts("TEST_PG_CONNINFO is not set: PostgreSQL run skipped");
        return 77;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    quorin::InstallQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    quorin::test::ReleaseKeptSchemas();
    return failed;
}
