#pragma once
// The report package's detail sheets into asset cards: the sheets of the current edition (nine
// steps, every card stamped with its package unit) and the sheets of the earlier edition (land,
// buildings, equipment and vehicles, into the own unit).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "assets/common/logic/ExchangeCards.h"
#include "dalvent/logic/ReportData.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// The parts of an inventory line that give cards: what was found held (实盘), the surplus (盘盈)
// and the loss (盘亏).
struct ReportParts {
    bool held = true;
    bool surplus = true;
    bool loss = true;
};

// One step of the current edition: which rows, which kind of card, whether a row gives a card per
// part.
struct ReportCardStep {
    int number = 0;
    QString kind;   // the AssetKinds key
    ReportFilter filter;
    bool byParts = false;
};
const QList<ReportCardStep> &ReportCardSteps();

// The cards a row of the step gives (none, one, or one per ticked part whose amount holds), each
// with its package unit. A part's card carries the part's amount and status: 实盘 "0" under the
// row's number, 盘盈 "3" under the number and "-盈", 盘亏 "2" under the number and "-亏" (a unit
// keeps one card per number).
QList<assets::ExchangeCard> ReportCardsOf(const ReportCardStep &step, const ReportRow &row,
                                          const ReportStamp &stamp, const ReportParts &parts);

struct ReportCardsRequest {
    ReportParts parts;
    // rows of steps 1 and 2 mapped so far and their number, as the form's progress bar shows them
    std::function<void(int done, int rows)> progress;
};
struct ReportCardsResult {
    int relicRows = 0;    // the rows step 1 read ("事业文物" and their number)
    int cards = 0;
    QStringList units;    // the package units the cards went to
};
// Reads every step's rows from the package and maps them first; then, in one writing transaction
// of the target under the run lock of the package's units, writes the cards, each replacing a
// card of the same number of its unit (so a second run leaves one copy). Two rows that give one
// unit the same card number refuse the run naming both. Nothing is written on any failure.
// Throws Refusal, db::DbError.
ReportCardsResult ConvertReportCards(const db::Database &target, const db::Database &package, const Session &session,
                                     const ReportCardsRequest &request);

// The earlier edition's steps (sheet numbers alone, any report set).
struct OlderSheetsRequest {
    bool clear = false;      // remove the own unit's cards and departments first
    bool land = false;       // 土地
    bool buildings = false;  // 房屋
    bool equipment = false;  // 设备
    bool vehicles = false;   // 交通设备
};
// The eleven-class of an equipment sheet of the earlier edition (21 "03" ... 37 "11"); empty for
// another sheet.
QString OlderSheetClass(int sheet);
// The card a row of the earlier edition's step gives, for the own unit; refused naming the card
// when its class code does not start with a number.
assets::ExchangeCard OlderSheetCard(const QString &kind, bool vehicle, const ReportRow &row);
// Writes the ticked steps' cards into the session's own unit in one transaction under the run lock
// of that unit, after removing its cards of the eight card tables and its departments but "01" when
// asked, each card replacing a card of the same number. Throws Refusal, db::DbError.
int ConvertOlderSheets(const db::Database &target, const db::Database &package, const Session &session,
                       const OlderSheetsRequest &request);

}  // namespace quorin::dalvent
