#pragma once
// Cards taken back from the verification packages' text files into the current unit's registers:
// buildings, vehicles, communication equipment (semicolon files), land (comma files) and the
// general group (equipment, furniture, books, relics, clothing by their class code). The whole file is read and checked
// first; a line that cannot be taken refuses the file naming it and the line, and nothing is
// written.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "core/util/ReadBudget.h"
#include "assets/common/logic/ExchangeCards.h"
#include "verifypackages/logic/TextExports.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::verifypackages {

struct TextImportRequest {
    TextPackage package = TextPackage::Jiuqi;
    TextKind kind = TextKind::Equipment;
    bool convertDates = true;   // read dates in `dateForm`; otherwise they must be ISO dates already
    QString dateForm = QStringLiteral("YYYY.MM.DD");
    QString path;
    QDate today;
    std::function<void(int count)> progress;   // the cards (vehicles, communication) or the lines taken so far
};

struct TextImportResult {
    int cards = 0;
    int disposals = 0;
};

// The first number of a communication equipment import's range.
inline constexpr qint64 kCommunicationNumbers = 40000001;

// The cards of a semicolon or comma file, in file order, not yet numbered; a card whose name is the class
// catalogue's has it empty. Lines whose first field is not six bytes are passed over. Throws
// Refusal "<file> 第N行：<what>", OfficeError (the budget).
QList<assets::ExchangeCard> ParseVerificationText(const QByteArray &bytes, const QString &fileName,
                                          const TextImportRequest &request, ReadBudget &budget);

// Reads the file, numbers its cards after the highest numbers of the range the current unit
// uses, gives catalogue names, and writes them with their disposal rows in one transaction.
// Throws Refusal, office::OfficeError, db::DbError.
TextImportResult ImportVerificationText(const db::Database &db, const Session &session,
                                        const TextImportRequest &request);

}  // namespace quorin::verifypackages
