#include "SummaryDb.h"

#include <memory>

#include "summary/SummaryModule.h"

namespace quorin::summary::test {

namespace {

std::unique_ptr<quorin::test::TestDatabase> g_pastYears;

class PastYearsEnvironment : public ::testing::Environment {
public:
    void TearDown() override { g_pastYears.reset(); }
};

const auto *g_pastYearsEnvironment = ::testing::AddGlobalTestEnvironment(new PastYearsEnvironment);

}  // namespace

const db::Database &SummaryDb::pastYears(const QStringList &emptied)
{
    if (!g_pastYears)
        g_pastYears = std::make_unique<quorin::test::TestDatabase>(true);
    for (const QString &t : emptied)
        g_pastYears->db().execute(QStringLiteral("delete from ") + t);
    return g_pastYears->db();
}

void SummaryDb::addSummaryModules()
{
    addTransferModules();
    assets::test::ProgramModules().add(summaryModule());
    QStringList &tables = assets::test::ProgramTables();
    for (const char *t : {"nydw", "hzfmbqc", "sb_data", "zc_hd"})
        if (!tables.contains(QLatin1String(t)))
            tables << QString::fromLatin1(t);
}

void SummaryDb::SetUp()
{
    addSummaryModules();
    TransferDb::SetUp();
}

void SummaryDb::clear(const QStringList &tables)
{
    for (const QString &t : tables)
        db().execute(QStringLiteral("delete from ") + t);
}

void SummaryDb::libraryUnit(const QString &code, const QString &parent, const QString &name, const QString &level)
{
    insert(db(), QStringLiteral("hzfmb"),
           {{QStringLiteral("dwdm"), code}, {QStringLiteral("a7"), code}, {QStringLiteral("updwdm"), parent},
            {QStringLiteral("a1"), name}, {QStringLiteral("xx_1"), level.isEmpty() ? code : level}});
}

void SummaryDb::bar(const QString &unitCode)
{
    db().execute(QStringLiteral("insert into userright (code, userright, office) values (?, ?, 'F')"), {session.CurUserID, unitCode});
    session.BarredUnits << unitCode;
}

}  // namespace quorin::summary::test
