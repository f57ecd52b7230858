#pragma once
// One card as the outside packages carry it (the asset-verification packages, the inventory
// packages), whatever register holds it, and the one place that maps it to a register's columns:
// through the asset kind's description (core/data/AssetKinds.h), its figures, places and exchange
// columns. Also the card numbers an import gives, continuing after the highest the unit already
// uses.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/AssetKinds.h"
#include "core/data/SqlCondition.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::assets {

// The disposal row a card of a package brings with it (written before the card).
struct ExchangeDisposal {
    QString manner;        // "报损", "报废"
    QString date;          // ISO
    QString remark;
    QString fileNumber;
    QString receiver;
    QString department;
    QString class11, class6;
    double count = 0;
    double value = 0;
};

// The unit a card is stamped with: its code, name and parent unit.
struct UnitStamp {
    QString code, name, parent;
};

struct ExchangeCard {
    QString kind;          // the AssetKinds key ("equipment", "furniture", "books", "relics", ...)
    QString number;        // the card's number
    QString classCode;     // the national class code
    QString name, model, standard, remark;   // standard: 规格
    QString acquired;      // ISO date the package takes as the acquisition
    QString accountDate;   // ISO
    QString department;    // the department entry ("001、办公室")
    QString condition;     // the condition text ("在用")
    QString status;        // the card's state code ("0" held, "1" disposed of ...)
    double count = 0;
    double value = 0;
    double unitPrice = 0;
    // what the card was registered at, read where the kind keeps it apart from the value (0
    // elsewhere); a write registers a new card with its value whatever this holds
    double registeredValue = 0;
    QString units;         // the unit of measure
    QString class11, class6;
    // a vehicle's
    QString plate, displacement, mileage, vehicleUse;
    // a building's (its area is the count)
    double usedArea = 0, letArea = 0, occupiedArea = 0;
    QString floor, buildingUse, kindMark;
    // a plot of land's
    QString certificate, sharedArea, acquisition, markA, markB;
    QString address;       // where the card is (land: its address)
    QString bookClass;
    QString outlay;
    QString enteredBy;     // who entered the card
    QString receiver;      // the office keeping it ("财务处")
    QString registered;    // ISO day the card was registered

    // what the inventory packages carry beside the above (the kind's package columns); a text
    // left empty and a figure left 0 are not written, so the column keeps its default
    QString keeper;        // who keeps it (the kind's keeper column)
    QString purchaser;     // who bought or uses it
    QString useDirection;  // "自用", "出租" ...
    double depreciation = 0;
    QStringList useAreas;  // the areas by use, as texts, in the order of AssetPackage::useAreas
    QStringList spareFigures;
    QString titledArea, certifiedArea;
    QString titleOwner, certificateDate, certificateNumber;
    QString departmentEntry;
    QString manager, vehicleModel;
    QString madeOn, movedOn;   // ISO
    QString secondPlace;
    // the card's own unit (rows of many units in one write); none: the write's unit
    std::optional<UnitStamp> unit;

    std::optional<ExchangeDisposal> disposal;
    bool insert = true;    // false: numbered, but not written (a line with nothing to hold)
    int sourceLine = 0;    // the file's line or the package's record, for messages
};

// The cards of a kind in the scope's units that meet the condition (program text over the kind's
// own table, unqualified columns, with its bound values), in the order given ("classifyno"; empty:
// the card number), each handed to `card` as it is read. Throws db::DbError.
void ForEachExchangeCard(const db::Database &db, const UnitScope &scope, const QString &kind,
                         const SqlCondition &condition, const QString &orderBy,
                         const std::function<void(const ExchangeCard &)> &card);

// Whether the card's state is of a set (AssetKind::stateIn) by its kind's description, and the state
// a card of the kind is written in, disposed of or in use; the codes every kind keeps for a kind
// none describes.
bool ExchangeStateIn(const ExchangeCard &card, CardSet set);
QString ExchangeState(const QString &kind, bool disposed);

// The card's columns in its kind's table and their values (the unit's column too), for a writer to
// add what it stamps (identifier, unit name) and insert. The package values left empty are not
// among them.
QVariantMap CardColumns(const ExchangeCard &card, const QString &unit);

// What an import wrote.
struct ExchangeCounts {
    int cards = 0;
    int disposals = 0;
};

// How cards are written.
struct ExchangeWrite {
    // The unit of the cards that name none; none: the session's current unit. A unit given (by
    // the write or a card) is stamped with its name and parent too, and must be one the session
    // may see.
    std::optional<UnitStamp> unit;
    // The unit's cards of the same numbers are deleted first (an import run again replaces what
    // it wrote before rather than adding a second copy).
    bool replaceSameNumbers = false;
    QString source;   // what messages name (a file, a data source)
    // The source reads no database and shares nothing with the caller's thread but what it only
    // reads: the cards are made on a thread of their own while those made before are written.
    bool sourceApart = false;
    // The source itself refuses a number it brings twice for one table, whatever the unit: the
    // write does not look again.
    bool numbersOnce = false;
};

// Writes the cards to be inserted and their disposal rows in the caller's transaction, one batch
// per table, under their unit (its name and a new identifier stamped on each row). Every row is
// checked against its table's columns before it is written; a value that does not fit refuses
// the whole write naming the source and the card's line, and so does a number the write brings
// twice for one unit and table (naming both lines; empty numbers and the kind's shared ones may
// repeat); the caller's transaction takes back what the write put in before it. Throws Refusal,
// db::DbError.
ExchangeCounts WriteExchangeCards(const db::Database &db, const Session &session, const QList<ExchangeCard> &cards,
                                  const ExchangeWrite &how);
// The same under the session's current unit, adding to the cards there.
ExchangeCounts WriteExchangeCards(const db::Database &db, const Session &session, const QList<ExchangeCard> &cards,
                                  const QString &source);
// The cards of a write made one at a time: the source hands each, in order, to the sink it is
// given, and may refuse (throw) before the last; a card need not outlive its hand-over.
using ExchangeCardSink = std::function<void(const ExchangeCard &)>;
using ExchangeCardSource = std::function<void(const ExchangeCardSink &)>;
// WriteExchangeCards of the cards a source makes, without holding them all at once: they are
// written a run of some thousand cards at a time. A refusal of the source's ends the write, and the
// caller's transaction takes back the runs written before it.
ExchangeCounts WriteExchangeCards(const db::Database &db, const Session &session, const ExchangeCardSource &cards,
                                  const ExchangeWrite &how);

// Card numbers of an import: whole numbers of the start's digit count, continuing after the
// highest such number at or above `start` (and below the next range: start + 10,000,000) that the
// current unit's cards of the kinds already use; `start` itself when there is none. Take it inside
// the run's writing transaction, after its run lock. It takes the unit's card-number lock
// (LockCardNumbers) before it reads, so that every writer that draws the unit's numbers, whatever
// its own run, waits for the others and never gives out the same numbers. Throws db::DbError.
// The lock of the unit's card numbers, held to the end of the caller's writing transaction.
void LockCardNumbers(const db::Database &db, const QString &unit);

class NumberRun {
public:
    NumberRun(const db::Database &db, const UnitScope &scope, const QStringList &kinds, qint64 start);
    // The next number, as text.
    QString next();
    qint64 peek() const { return m_next; }

private:
    qint64 m_next = 0;
};

// The start numbers of the three ranges: land and buildings, vehicles, everything else.
inline constexpr qint64 kLandBuildingNumbers = 10000001;
inline constexpr qint64 kVehicleNumbers = 20000001;
inline constexpr qint64 kEquipmentNumbers = 30000001;

}  // namespace quorin::assets
