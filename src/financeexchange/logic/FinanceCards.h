#pragma once
// The cards of a finance run as the card tasks read them: every kind through its description
// (core/data/AssetKinds.h), one statement per kind for the reporting units of the run, and what
// hangs on the cards (the expansions' sums of a building, the disposal rows of a card) read once
// per run and held by unit and card number. Nothing is read card by card.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "financeexchange/logic/FinanceCodes.h"
#include "financeexchange/logic/FinanceUnits.h"

namespace quorin::db {
class Database;
}

namespace quorin::financeexchange {

// What a card task reads of a card. Each field is a column of the kind's description; a field the
// kind does not describe reads as empty.
enum class CardField {
    Identifier, Unit, Code, Name, Date, Remark, Catalogue, Status, Count, Value, RegisteredCount,
    OtherFunding, BusinessIncome, NonBudgetIncome, FinanceEducation,   // the funding shares after the allocation
    ElevenClass, Place, Department, Model, Standard, Voucher, Purchaser, Keeper, EnteredBy, Measure,
    ChassisNumber, Plate, EngineNumber, Displacement, Staffing, VehicleUse,
    Certificate, RightsHolder, Location, OccupiedArea, UsedArea, LandUsedArea, RelicPlace,
    // areas and values by use (own use, lent, rented, invested, guaranteed, idle, other)
    OwnArea, LentArea, RentedArea, InvestedArea, GuaranteedArea, IdleArea, OtherArea,
    OwnValue, LentValue, RentedValue, InvestedValue, GuaranteedValue, IdleValue, OtherValue,
    // a building's areas by room use (office, meeting rooms, garages, canteens, power rooms, machine rooms)
    OfficeArea, MeetingArea, GarageArea, CanteenArea, PowerRoomArea, MachineRoomArea,
    Count_
};

// One card as read: its fields as the engine gives them as text (a null as empty).
class FinanceCard {
public:
    const QString &operator[](CardField f) const { return m_values[int(f)]; }
    QString &operator[](CardField f) { return m_values[int(f)]; }

private:
    QString m_values[int(CardField::Count_)];
};

// A disposal row of a card: its identifier, the count and the amount it took.
struct FinanceDisposal {
    QString identifier;
    QString count;
    QString amount;
};

// What every card task of a run shares: the run and its units' facts, the finance codes, the
// version drawn for the run and the run's clock. Built once by the package run.
struct CardTaskContext {
    const db::Database *db = nullptr;
    const UnitScope *scope = nullptr;        // the operator's units; the run's lie within it
    ScratchRun run;                          // the run's units (czjk_dw)
    const QHash<QString, UnitFacts> *facts = nullptr;
    const FinanceCodes *codes = nullptr;
    QString version;                         // RWVRSN, drawn once per run (1 to 999)
    QDateTime clock;                         // the run's clock (file names)
    // The run's reporting units, read at their first use (ReportingUnitList).
    mutable std::optional<QStringList> reportingUnits;
};

// Progress of a task: its text and how far it is (done of total; total 0: unknown).
using TaskProgress = std::function<void(const QString &text, qint64 done, qint64 total)>;

// The column of the kind that a field reads; empty when the kind has none.
QString CardColumn(const QString &kind, CardField field);

// The condition on the kind's cards that the card tasks take: identified cards
// (an identifier of 30 characters or more) of the run's reporting units within the scope.
SqlCondition FinanceCardCondition(const CardTaskContext &context, const QString &kind, const QString &alias = {});

// " and <unitColumn> in (the run's reporting units)": the units listed once, so that a statement
// over many cards looks each card's unit up in the list rather than in the run's table.
SqlCondition ReportingUnitList(const CardTaskContext &context, const QString &unitColumn);

// Hands each card of the kind that the card tasks take to `card`, in class-code order (then unit
// and number). `extra` narrows the cards further (program text and bound values).
void ForEachFinanceCard(const CardTaskContext &context, const QString &kind, const SqlCondition &extra,
                        const std::function<void(const FinanceCard &)> &card);
// Whether the run's reporting units hold any card of the kind, identified or not.
bool AnyReportedCard(const CardTaskContext &context, const QString &kind);

// The disposal rows of the kind's cards, identified and of the reporting units, by unit and card
// number (CardKey), each card's in the order they were written.
using CardDisposals = QHash<QString, QList<FinanceDisposal>>;
CardDisposals LoadFinanceDisposals(const CardTaskContext &context, const QString &kind);
// The value of the expansions held (in use or idle) of each building, by unit and card number
// (CardKey).
QHash<QString, double> LoadExpansionSums(const CardTaskContext &context);
QString CardKey(const QString &unit, const QString &code);

// Runs the select and hands each row's values as text (a null as empty) to `row`: the engine's own
// reader where it can, else Qt's driver.
void EachTextRow(const db::Database &db, const QString &sql, const QVariantList &params, int columns,
                 const std::function<void(const QList<QString> &)> &row);

}  // namespace quorin::financeexchange
