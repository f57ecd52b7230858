#pragma once
// The own unit's cards of the main database into the card package.

#include <QString>
#include <QStringList>
#include <optional>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

struct CardExportRequest {
    bool clearCards = false;
    std::optional<QString> cutOff;       // ISO date furniture is taken up to
    std::optional<QString> department;   // the second-level department chosen
};

struct CardExportResult {
    QStringList listed;   // cards passed over, one line each
};

// Throws Refusal, db::DbError.
CardExportResult ExportCardsToPackage(const db::Database &main, const db::Database &package, const Session &session,
                                      const CardExportRequest &request);

}  // namespace quorin::dalvent
