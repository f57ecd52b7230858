// An import template installed beside the program (YS_*.grd): read from its file within the size a
// layout can be, and a unit's tables filled from a package record into it.
#include <QByteArray>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "financereports/logic/FinalAccountPackage.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("YS_XZFZJK.grd"), data, size);
    try {
        const report::GridTemplate grid = report::LoadGridTemplateFile(path, QStringLiteral("YS_XZFZJK.grd"));
        financereports::FinalAccountPackage package;
        package.personnelTemplate = package.administrativeTemplate = package.institutionTemplate = grid;
        const financereports::PackageRecord record{{QStringLiteral("A01"), QStringLiteral("12.50")},
                                                   {QStringLiteral("B01"), QStringLiteral("0.00")},
                                                   {QStringLiteral("C01"), QStringLiteral(" 3 ")},
                                                   {QStringLiteral("D01"), QStringLiteral("")},
                                                   {QStringLiteral("SYS_Z"), QStringLiteral("U1")}};
        package.balanceSheets.insert(QStringLiteral("U1"), record);
        package.personnel.insert(QStringLiteral("U1"), record);
        const financereports::FinalAccountUnit unit = financereports::FinalAccountTablesOf(package, QStringLiteral("U"), QStringLiteral("U1"));
        // filling replaces cells, never adds them
        if (unit.balance.texts.size() > grid.texts.size() || (unit.personnel && unit.personnel->texts.size() > grid.texts.size()))
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
