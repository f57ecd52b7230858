// The comparison account set of the workbench's asset analysis as another installation may have
// left it: the input is the set's SQLite file, read against a scratch database of this program's
// annual tables. The first byte chooses the scheme (its value modulo the five schemes).
#include <QDir>

#include "FuzzInput.h"
#include "annualworkbench/logic/AnnualTables.h"
#include "annualworkbench/logic/AssetAnalysis.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"

using namespace quorin;

namespace {

void declareComparisonTables()
{
    static const bool declared = [] {
        schema::registerCoreTables();
        annualworkbench::DeclareAnnualTables(db::SchemaRegistry::instance());
        return true;
    }();
    Q_UNUSED(declared);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    declareComparisonTables();
    const QString folder = fuzz::freshFolder(QStringLiteral("comparisonset"));
    const QString set = fuzz::writeInput(QStringLiteral("comparisonset/2014年套帐.db"), data + 1, size - 1);
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QDir(folder).filePath(QStringLiteral("main.db"));
    db::Database main = db::Database::open(config);
    db::SchemaRegistry::instance().ensureSchema(main);
    main.execute(QStringLiteral("insert into hzfmb_nb (dwdm, a1, yl2, tblx, nd) values ('A1', '甲校', '001001', '填报单位', '2015')"));

    Session session;
    session.CurUserID = QStringLiteral("00000");
    session.loadBarredUnits(main);
    annualworkbench::AnalysisRequest request;
    request.comparison.engine = db::Engine::SQLite;
    request.comparison.database = set;
    request.comparisonName = QStringLiteral("2014年套帐");
    request.year = QStringLiteral("2015");
    request.comparisonYear = QStringLiteral("2014");
    request.scheme = annualworkbench::AnalysisScheme(data[0] % 5);
    request.allUnits = (data[0] & 0x80) != 0;
    request.unitSerial = QStringLiteral("001");
    request.limits.millis = 1000;
    request.limits.elements = 100'000;
    request.limits.textBytes = 64 * 1024;
    try {
        annualworkbench::RunAssetAnalysis(main, session.unitScopeOfVisibleUnits(), request);
    } catch (const Refusal &) {
    }
    main.close();
    return 0;
}
