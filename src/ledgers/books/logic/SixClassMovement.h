#pragma once
// The movement of the fixed assets in each class of the six-class scheme (classify6) over one
// period S … E: the balance held at S, what was added and taken off within the period (both
// days included) and the balance at E, in quantity and amount, per class and in total.
//
// The classes take the cards the six-class statistic takes (statistics::SixClassSources: 01
// buildings with their expansions, quantity their area; 02 and 03 equipment of that class6 with
// its accessories, 03 with the furniture from the unit price base1 on; 04 relics and equipment of
// class6 '04'; 05 books; 06 land, bedding and clothing, animals and plants, amounts only), held and
// moved by the one holding rule (statistics::Rules): held at S is held at the end of the day before,
// so each period's closing is the next period's opening, class by class.
//
// The figures are computed in memory and written nowhere: the class statistics keep gz6zj to
// themselves. The cards are those of the scope's units and those of no unit yet.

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

    // The class of this code, or nullptr. The pointer lives as long as the movement, so a
    // movement about to vanish has no find.
    const SixClassFigures *find(const QString &classify) const &;
    const SixClassFigures *find(const QString &classify) const && = delete;
};

// The movement from start to end ("YYYY-MM-DD", both included). Figures are rounded to two
// decimals; "whole" quantities (pieces) to whole numbers.
SixClassMovement ComputeSixClassMovement(const db::Database &db, const UnitScope &scope, const QString &start,
                                         const QString &end);

// A year of movements for the general ledger: the opening of 1 January per class (start figures
// only) and, per month from January on, what was added and taken off (add and sub figures only),
// each rounded as ComputeSixClassMovement rounds them.
struct SixClassYear {
    SixClassMovement opening;
    QList<SixClassMovement> months;
};
SixClassYear ComputeSixClassYear(const db::Database &db, const UnitScope &scope, int year, int months);
// The statements ComputeSixClassYear runs, in order, with their values.
QList<ListQuery> SixClassYearStatements(const db::Database &db, const UnitScope &scope, int year, int months);

}  // namespace quorin::ledgers
