// A table of the final-account package (YSZ12 or YSF04): its first record of each unit read and
// every unit's balance sheet and personnel table filled from it into small import templates.
#include <QByteArray>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "financereports/logic/FinalAccountPackage.h"
#include "office/OfficeError.h"

using namespace quorin;

namespace {
const report::GridTemplate &PlaceholderGrid()
{
    static const report::GridTemplate grid = report::ParseGridTemplate(
        "size 14 36\nrow 5 1 资产|1|TA01|TA02|负债|2|TB01|TB02\nrow 8 3 TC01|TD01|TSYS_Z|T|TA01XYZ|TF01\n",
        QStringLiteral("fuzz.grd"));
    return grid;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzz::freshFolder(QStringLiteral("package"));
    fuzz::writeInput(QStringLiteral("package/YSZ12.DBF"), data, size);
    try {
        financereports::FinalAccountPackage package;
        package.balanceSheets = financereports::ReadPackageTable(FinalAccountPackageTable(folder, QStringLiteral("YSZ12")));
        package.personnel = package.balanceSheets;
        package.personnelTemplate = package.administrativeTemplate = package.institutionTemplate = PlaceholderGrid();
        for (auto it = package.balanceSheets.cbegin(); it != package.balanceSheets.cend(); ++it) {
            try {
                const financereports::FinalAccountUnit unit = financereports::FinalAccountTablesOf(package, QStringLiteral("U"), it.key());
                if (unit.personnel && unit.personnel->texts.size() > PlaceholderGrid().texts.size())
                    __builtin_trap();   // filling replaces cells, never adds them
            } catch (const Refusal &) {
            }
        }
    } catch (const Refusal &) {
    } catch (const office::OfficeError &) {
    }
    return 0;
}
