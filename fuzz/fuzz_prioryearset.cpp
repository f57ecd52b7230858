// The account set the finance report set takes last year's figures from, as another installation
// may have left it: the input is the set's SQLite file. The first byte chooses the source (its
// lowest bit: the finance set or the bureau's balance sheet).
#include <QDir>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "financereports/logic/PriorYearFigures.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString folder = fuzz::freshFolder(QStringLiteral("prioryearset"));
    const QString set = fuzz::writeInput(QStringLiteral("prioryearset/2014年套帐.db"), data + 1, size - 1);
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QDir(folder).filePath(QStringLiteral("main.db"));
    db::Database main = db::Database::open(config);

    financereports::PriorYearRequest request;
    request.accountSet.engine = db::Engine::SQLite;
    request.accountSet.database = set;
    request.accountSetName = QStringLiteral("2014年套帐");
    request.unit = QStringLiteral("P1");
    request.reportDate = QStringLiteral("2015-12-31");
    request.source = (data[0] & 1) ? financereports::PriorYearSource::FinanceSet
                                   : financereports::PriorYearSource::BureauBalanceSheet;
    request.limits.millis = 1000;
    request.limits.elements = 100'000;
    request.limits.textBytes = 64 * 1024;
    financereports::ReportGrids grids;
    try {
        financereports::FetchPriorYearFigures(main, request, grids);
    } catch (const Refusal &) {
    }
    main.close();
    return 0;
}
