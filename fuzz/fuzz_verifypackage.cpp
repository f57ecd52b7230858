// The budget-unit verification package: a folder with 200100/fm_0, sbzc_0, gjzc_0 and fjzc_0. An
// input is the four tables in that order, each after its length (2 bytes, little endian); the
// last takes the rest. The folder is opened, its units listed, the rows under the first unit's
// key counted and every block's rows of that key read as cards.
#include <QDate>
#include <QDir>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "office/DbfReader.h"
#include "verifypackages/logic/FoxProImport.h"
#include "verifypackages/logic/PackageFolder.h"

using namespace quorin;
using namespace quorin::verifypackages;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzz::freshFolder(QStringLiteral("package"));
    QDir().mkpath(folder + QStringLiteral("/200100"));
    const char *tables[] = {kUnitTable, kEquipmentTable, kVehicleTable, kBuildingTable};
    size_t at = 0;
    for (int t = 0; t < 4; ++t) {
        size_t length = size - at;
        if (t < 3) {
            if (size - at < 2)
                return 0;
            length = qMin<size_t>(size - at - 2, size_t(data[at]) | size_t(data[at + 1]) << 8);
            at += 2;
        }
        const QString path = fuzz::writeInput(QStringLiteral("package/200100/%1.dbf").arg(QLatin1String(tables[t])),
                                              data + at, length);
        (void)path;
        at += length;
    }
    try {
        const PackageFolder package = OpenPackageFolder(folder);
        const QList<PackageUnit> units = PackageUnits(package);
        const QString key = units.isEmpty() ? QString() : units.first().mainCode;
        RowsUnderKey(package, key);
        const std::pair<PackageBlock, const char *> blocks[] = {{PackageBlock::Buildings, kBuildingTable},
                                                                {PackageBlock::Vehicles, kVehicleTable},
                                                                {PackageBlock::Equipment, kEquipmentTable}};
        for (const auto &block : blocks) {
            try {
                const QString path = package.tablePath(QLatin1String(block.second));
                const office::DbfReader table(path);
                QList<int> numbers;
                const QList<QVariantList> records = LiveRecords(table, numbers);
                CardsOfPackageRows(block.first, records, table.fields(), path, key, QDate(2026, 1, 2), numbers);
            } catch (const Refusal &) {
            } catch (const office::OfficeError &) {
            }
        }
    } catch (const Refusal &) {
    } catch (const office::OfficeError &) {
    }
    return 0;
}
