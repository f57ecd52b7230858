#pragma once
// The export of a unit library and its cards into the fixed-width text files of the Jiuqi
// software: one line per unit, one per card, every field a fixed number of bytes, a new file every
// 5000 lines.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/db/Database.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin {
class UnitScope;
}

namespace quorin::financeexchange {

using JiuqiProgress = std::function<void(int position, int maximum, const QString &text)>;

// The catalogue of the main database (jc_assetcatalog), ordered by standard code.
Catalogue LoadCatalogue(const db::Database &db);

// Numbers the units below the own unit in the unit library's a9, in one writing transaction of its
// own that waits for any other numbering of the library: the own unit's children "000101",
// "000102" ..., theirs "000101101" ... Only units in the scope are written; a unit is numbered
// once, so a unit library with a cycle ends. Returns the number of units numbered.
int NumberUnitCodes(const db::Database &db, const UnitScope &scope, const QString &ownUnit);

struct JiuqiUnitRow {
    QString code, name, upperCode, number;   // dwdm, a1, updwdm, a9
    bool own = false;
};
// The 346 bytes of a unit line (without its line end).
QByteArray JiuqiUnitLine(const JiuqiUnitRow &unit);

// The card kinds of the Jiuqi files, in the order they are written: equipment and furniture unit
// by unit, the others over every unit of the scope.
enum class JiuqiKind { Equipment, Furniture, Clothing, Buildings, Land, Books, Relics };

// One card as the Jiuqi line reads it (the texts of its columns, by role).
struct JiuqiCard {
    JiuqiKind kind = JiuqiKind::Equipment;
    QString unit, number, name, date, departmentCode, department, model, unitName, value, voucher, upperCode,
        remark, measure, plate, displacement, engine, chassis, use, state, classCode, class11, count;
    // buildings and land
    QString place, titleHolder, certificateNumber, certificateDate, area, usedArea, landUsedArea;
    QStringList useAreas;   // a building's areas by particular use, the rest first
    // the card's disposal (status "1"), when found in the card's own unit
    bool disposed = false;
    QString disposalDate, disposalFile, disposalRemark, disposalReceiver, disposalProceeds;
};
// The 1339 bytes of a card line (without its line end), carrying the run counter.
QByteArray JiuqiCardLine(const JiuqiCard &card, qint64 counter, const Catalogue &catalogue);

struct JiuqiExportRequest {
    QString folder;                           // made when missing; the files go into it
    std::function<QDateTime()> clock;         // the files' names
    JiuqiProgress progress;
};
struct JiuqiExportResult {
    QStringList files;    // full paths, in the order written
    int unitLines = 0;
    int cardLines = 0;
};

// Numbers the units, then writes the own unit's line, the numbered units' lines and the card lines
// of the scope's units. Each file is complete or not there. Throws Refusal naming a file that
// cannot be written.
JiuqiExportResult ExportJiuqi(const db::Database &source, const Catalogue &catalogue, const UnitScope &scope,
                              const JiuqiExportRequest &request);

}  // namespace quorin::financeexchange
