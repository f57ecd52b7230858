#pragma once
// Storing the book cards of the current unit from the register: new cards as one batch card or as
// single items under consecutive numbers, the save-as copy, the modification of a loaded card with
// its change record, and its deletion. Each save is one call that writes all of its rows in one
// transaction or nothing (a refused round of single items leaves no card of the earlier rounds);
// the checks come first, so the form asks its question only about a save that can be made, and
// the same checks run again inside the save.
//
// Book numbers are the year and four digits and unique over the whole table, all units together:
// the proposal and the duplicate test look at every unit's cards. The searches, the loaded card
// and every write keep to the current unit.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "assets/common/logic/FundingGrid.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::books {

// The items of the register's choosers.
struct BookChoices {
    QStringList secondLevel;   // "二级部门", by code
    QStringList fundings;      // "经费来源", by name
    QStringList persons;       // "领/管员": purchaser, custodian and acceptance person
    QStringList departments;   // the unit's departments, code "." name
};
BookChoices LoadBookChoices(const db::Database &db, const QString &unitCode);

// The number the register proposes: the year of today and one more than the serial of the
// highest number of the year over every unit's cards, four digits at least; year + "0001" when
// the year has none or its highest number has no serial of digits.
QString ProposeBookNumber(const db::Database &db, const QDate &today = QDate::currentDate());

// The register's searches over the live cards of the scope's current unit: the title or the
// number beginning with the text.
enum class BookSearch { Title, Number };
ListQuery BookSearchList(BookSearch by, const QString &text, const UnitScope &scope);

// The stored card of the id within the scope, or none.
std::optional<assets::CardValues> LoadBook(const db::Database &db, const UnitScope &scope, int id);

enum class BookCommand { New, SaveAs, Modify };
enum class BookEntry { Batch, SingleItems };

// A save as the register makes it: what its fields and funding cells hold by books column (the
// amount under total: a batch's value, a single item's price), and the entry kind.
struct BookSave {
    QHash<QString, QString> texts;
    BookEntry kind = BookEntry::Batch;
};

// The checks of a save in the register's order with its messages and the field to focus: the
// number, title, amount and condition; for a new card the funding check; the numbers free over
// every unit; the department among the unit's; for single items the last eight characters of the
// number a whole number. Returns the cards the save would write. Throws Refusal; writes nothing.
QList<assets::CardValues> CheckBookSave(const db::Database &db, const Session &session, const BookSave &save,
                                        BookCommand command, const assets::CardValues &loaded = {});

// New cards (a batch card with the whole quantity, or one card per item numbered on from the
// typed number); returns the numbers written.
QStringList InsertBooks(const db::Database &db, const Session &session, const BookSave &save);
// The save-as copy from the fields, without the funding check; returns the numbers written.
QStringList SaveBooksAs(const db::Database &db, const Session &session, const BookSave &save);
// Writes the fields over the loaded card with its change record. The held and registered figures
// follow the quantity and amount typed only when one of them changed; otherwise a partly disposed
// card keeps the figures it has. Returns the change record's memo.
QString UpdateBook(const db::Database &db, const Session &session, const assets::CardValues &loaded, const BookSave &save);
// Deletes the loaded card; it writes no change record.
void DeleteBook(const db::Database &db, const Session &session, const assets::CardValues &loaded);

// The status code of a condition: "有帐无物(盘亏)" 2, "有物无帐(盘盈)" 3, "未验收入库" 4, any other 0.
QString BookStateOf(const QString &condition);

// The number after a single item: what stands before the last eight characters, then the whole
// number of those eight plus one, eight digits wide; the number unchanged when that needs nine
// digits. None when the last eight characters are no whole number.
std::optional<QString> NextSingleBookNumber(const QString &number);

// The funding grid of a book card: column 2, rows 2 to 6 hold caizxjfly, syjfly, syyswjfly,
// qitjfly, caizjyjfly; cell (3, 1) the value type. Its layout file is lsexcel/grd/经费来源简.grd.
const QList<assets::GridCellColumn> &BookFundingCellColumns();
assets::GridLayout DefaultBookFundingLayout();
QString BookFundingLayoutFile();

// The register's pictures: tstx/<number>.jpg in the program folder.
QString BookPictureFolder();

}  // namespace quorin::books
