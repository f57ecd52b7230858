#pragma once
// "导出中财信资产清查EXCEL样表": the own unit's cards in the layout of the card package's sample
// sheet, one row per card from row 2 in fixed columns between 2 and 73, saved as a workbook.

#include <QString>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// Writes the workbook (a temporary file renamed over the target): general equipment class by class
// (03, 04, 06 to 09), equipment of class 10, furniture, buildings, vehicles, books, bedding and
// clothing, land. Returns the cards written. A card whose day is no date refuses the whole sheet
// naming the card, nothing saved. Throws Refusal, db::DbError, office::OfficeError.
int WriteSampleSheet(const db::Database &main, const Session &session, const QString &path);

}  // namespace quorin::dalvent
