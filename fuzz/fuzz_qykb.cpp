// The enterprise quick-report package's tables: a file read and checked as one of the four tables
// the import replaces. An input is the table's number (first byte, 0 to 3: cover, financial,
// analysis, first-filing sheet), then the dBASE file.
#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "workbench/logic/EnterprisePackage.h"
#include "workbench/logic/EnterpriseReportTables.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool declared = (workbench::DeclareEnterpriseReportTables(db::SchemaRegistry::instance()), true);
    (void)declared;
    if (size < 1)
        return 0;
    const QString table = workbench::PackageTables().at(data[0] % 4);
    const QString path = fuzz::writeInput(workbench::PackageFileName(table), data + 1, size - 1);
    try {
        workbench::ReadPackageFile(path, table);
    } catch (const Refusal &) {
    }
    return 0;
}
