#pragma once
// Receiving an offline finance package into the asset library: the unit covers, the departments
// and staff, the report tables, the cards with their disposal rows, and the disposal
// confirmations. Each step is one writing transaction, serialised per unit over the package's
// units; a refusal or a database failure leaves nothing of that step. The whole sequence is one
// transaction over its steps: it writes everything or nothing.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/db/Database.h"
#include "financeexchange/logic/OfflinePackage.h"

namespace quorin {
struct Session;
}

namespace quorin::financeexchange {

struct ReceiveProgress {
    QString caption;
    int position = 0;
    int maximum = 0;
    QString hint;
};
using ReceiveProgressFn = std::function<void(const ReceiveProgress &)>;

struct ReceiveResult {
    int units = 0;
    int cards = 0;
    int disposals = 0;
    int confirmations = 0;
    int reportRows = 0;
    int codes = 0;
    QStringList notes;   // records passed over, unknown kinds ..., for the closing message

    ReceiveResult &operator+=(const ReceiveResult &other);
};

enum class ReportKind { Administrative, Institution, Personnel };
enum class OfflineCodeList { Departments, Staff };

// The name of the run lock every step takes over the package's units.
inline const QString kOfflineReceiveRun = QStringLiteral("财政离线接收");

// The tables (with their unit column) holding a unit's cards, disposal rows and finance report
// rows, each once: what a unit's cover replaces. Accessories and a card's change records stay (the
// package does not carry them).
QList<QPair<QString, QString>> OfflineUnitTables();

// The unit codes the package's covers give (dwdm), in package order: the units a step locks.
QStringList PackageUnitCodes(const db::Database &db, const OfflinePackage &package);

ReceiveResult ReceiveUnitCovers(const db::Database &db, const Session &session, const OfflinePackage &package,
                                const ReceiveProgressFn &progress = {});
ReceiveResult ReceiveCodeList(const db::Database &db, const Session &session, const OfflinePackage &package,
                              OfflineCodeList kind);
ReceiveResult ReceiveReportTable(const db::Database &db, const Session &session, const OfflinePackage &package,
                                 ReportKind kind, const ReceiveProgressFn &progress = {});
ReceiveResult ReceiveCards(const db::Database &db, const Session &session, const OfflinePackage &package,
                           const ReceiveProgressFn &progress = {});
ReceiveResult ReceiveDisposalConfirmations(const db::Database &db, const Session &session,
                                           const OfflinePackage &package, const ReceiveProgressFn &progress = {});

// The receive sequence: covers, the two balance sheets and the personnel table, cards,
// confirmations, in one transaction. A refusal or a failure of any step (a lost connection
// included) leaves the library as it was; its text adds the step and that nothing was received, on
// a line below what the operator reads and above a failure's detail (db::withLine).
ReceiveResult ReceiveOfflinePackage(const db::Database &db, const Session &session, const OfflinePackage &package,
                                    const ReceiveProgressFn &progress = {});

// What a finished sequence stored, for its closing message: "已导入：单位N个，资产卡片N张，…".
QString ReceivedText(const ReceiveResult &result);

// The package's units (by cover) that already hold cards, disposal rows or report rows, for the
// question before the sequence.
QStringList UnitsHoldingRows(const db::Database &db, const Session &session, const OfflinePackage &package);

}  // namespace quorin::financeexchange
