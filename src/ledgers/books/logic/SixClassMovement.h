#pragma once
// The movement of the fixed assets in each class of the six-class scheme (classify6) over one
// period S … E: the balance held at S, what was added and taken off within the period (both
// days included) and the balance at E, in quantity and amount, per class and in total.
//
// 01 buildings with their expansions (quantity: building area), 02 equipment of class6 '02' with
// its accessories, 03 furniture and equipment of class6 '03', 04 relics, 05 books, 06 land,
// bedding and clothing, animals and plants (amounts only). The balance at S holds every card
// registered before S that is neither disposed nor lost ('1', '2'), less the stocktaking losses
// registered before S, plus what was disposed of on S or later from cards registered before S;
// the additions are the cards registered in the period but losses, the reductions its disposals
// and the losses registered in it. Equipment and accessories under the threshold base and
// furniture under base1 (unit price) are left out of every figure. So each period's closing is
// the next period's opening, class by class.
//
// The figures are computed in memory and written nowhere: the class statistics keep gz6zj to
// themselves. The cards are those of the scope's units (and those of no unit yet); a card's
// disposals are those of its number in its own unit.

#include <QList>
#include <QString>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::ledgers {

struct SixClassFigures {
    QString classify;   // '01' … '06'; empty for the total
    QString name;       // the class name, "合  计" for the total
    double startNum = 0;
    double startTotal = 0;
    double addNum = 0;
    double addTotal = 0;
    double subNum = 0;
    double subTotal = 0;
    double endNum = 0;
    double endTotal = 0;
};

struct SixClassMovement {
    QList<SixClassFigures> classes;   // in the order classify6 lists them
    SixClassFigures total;            // amounts only, summed from the unrounded class figures

    // The class of this code, or nullptr.
    const SixClassFigures *find(const QString &classify) const;
};

// The movement from start to end ("YYYY-MM-DD", both included). Figures are rounded to two
// decimals; "whole" quantities (pieces) to whole numbers.
SixClassMovement ComputeSixClassMovement(const db::Database &db, const UnitScope &scope, const QString &start,
                                         const QString &end);

// A year of movements for the general ledger: the opening of 1 January per class (start figures
// only) and, per month from January on, what was added and taken off (add and sub figures only),
// each rounded as ComputeSixClassMovement rounds them. The statements span the whole year, their
// sums grouped by month, so a year costs what one period costs; on PostgreSQL a class's terms over
// one table share one statement.
struct SixClassYear {
    SixClassMovement opening;
    QList<SixClassMovement> months;
};
SixClassYear ComputeSixClassYear(const db::Database &db, const UnitScope &scope, int year, int months);
// The year's terms one statement a term, in the order of the classes' terms (each opening, then
// each movement grouped by month): what ComputeSixClassYear reads, asked term by term.
QList<ListQuery> SixClassYearStatements(const UnitScope &scope, int year, int months, double base, double base1);

// The aggregate statements of the movement of one class (its code's number, 1 … 6), in the order
// they are summed, each giving q (quantity) and a (amount). The thresholds are base and base1.
QList<ListQuery> SixClassTermStatements(int classNumber, const UnitScope &scope, const QString &start, const QString &end,
                                        double base, double base1);

}  // namespace quorin::ledgers
