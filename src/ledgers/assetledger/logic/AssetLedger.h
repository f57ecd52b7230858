#pragma once
// The seven asset ledgers of a department (or of the whole unit) as they stood on a cut-off date:
// general equipment with accessories and furniture, vehicles, special equipment, buildings,
// relics, books and land. A ledger lists the cards held at the end of the cut-off day by the
// holding rule (statistics::OnHandCondition: registered by then, held or disposed of after it, not
// yet taken off by disposals dated by then; a card lost or found at a stocktaking or not yet
// accepted is on no ledger). The card tables hold only the present state, so equipment and furniture
// are put back into the department that held them on that date and their later changes of
// custodian, state and location are undone from the change records (bdk).
//
// Each ledger is a run of the scratch table zctz (core/data/ScratchRuns.h): a clerk's build never
// touches another clerk's rows, and rows are read back in the order they were written, the
// totals row ("合计：") last.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::ledgers {

inline const QString kAssetLedgerTable = QStringLiteral("zctz");

void DeclareAssetLedgerTable(db::SchemaRegistry &schema, const QString &owner);

enum class AssetLedgerKind { General, Vehicles, Special, Buildings, Relics, Books, Land };
inline constexpr int kAssetLedgerCount = 7;

enum class AssetLedgerOrder { ByClass, ByDate, ByAmount, ByDepartment, ByNumber };

// The department a tree node names: the key is the text before its first "."; the unit's name or
// "00000" build the whole unit (empty key); a top-level department (fourth and fifth characters
// "00") covers its sub-departments (its first three characters).
QString AssetLedgerDepartmentKey(const QString &nodeText, const QString &unitName);

struct AssetLedgerRequest {
    QString nodeText;     // the selected department node's text
    QString unitName;     // the own unit's name (its node's text)
    QDate cutoff;
    AssetLedgerOrder order = AssetLedgerOrder::ByClass;
    bool yearsInUse = true;
};

// The totals a build sets under a ledger (buildings: areas and the count of buildings).
struct AssetLedgerTotals {
    double num = 0;
    double amount = 0;
    double area = 0;
    double useArea = 0;
    int count = 0;
};

struct AssetLedgers {
    std::array<ScratchRun, kAssetLedgerCount> runs;
    std::array<AssetLedgerTotals, kAssetLedgerCount> totals;
    std::array<QString, kAssetLedgerCount> panels;   // the status line of each ledger
    QString departmentLabel;                          // "使用部门:..." of the printed ledgers
    QDate cutoff;                                     // the cut-off of this build
    bool unitBuild = true;
};

// Builds the seven ledgers in one transaction, replacing the caller's previous build. Cards are
// those of the scope's units; a card's accessories and disposals are those of its number in its own
// unit. Refuses without a department node or a valid date.
void BuildAssetLedgers(const db::Database &db, const Session &session, const UnitScope &scope,
                       const AssetLedgerRequest &request, AssetLedgers &ledgers);

// The columns of zctz a ledger shows, and their captions.
QStringList AssetLedgerFields(AssetLedgerKind kind);
QStringList AssetLedgerCaptions(AssetLedgerKind kind);
ListQuery AssetLedgerRows(const ScratchRun &run, AssetLedgerKind kind);
QString AssetLedgerTabCaption(AssetLedgerKind kind);

void EndAssetLedgers(const db::Database &db, AssetLedgers &ledgers) noexcept;

}  // namespace quorin::ledgers
