// Test entry point: a QApplication (widgets render offscreen) with Qt's texts in Chinese as in the
// program, the skip code 77 when the run asks for PostgreSQL but none is configured, and at the
// end the count of the tests that skipped for want of a PostgreSQL server beside the run's engine.
#include <QApplication>
#include <QFont>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/util/QtTranslations.h"

namespace {

// Counts the tests skipped for want of a PostgreSQL server (their message ends with kNeedsPostgres).
class PostgresSkips : public ::testing::EmptyTestEventListener {
public:
    int count = 0;

private:
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (result.skipped() && std::strstr(result.message(), quorin::test::kNeedsPostgres))
            ++count;
    }
};

}  // namespace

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
    auto *skips = new PostgresSkips;   // owned by GoogleTest's listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(skips);
    const int failed = RUN_ALL_TESTS();
    quorin::test::ReleaseKeptSchemas();
    if (skips->count > 0)
        std::printf("%d of %d tests skipped for want of a PostgreSQL server: set TEST_PG_CONNINFO to run them\n",
                    skips->count, ::testing::UnitTest::GetInstance()->test_to_run_count());
    return failed;
}
