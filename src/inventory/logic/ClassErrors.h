#pragma once
// The common-class error finder: equipment cards whose names point to one of the commonly used
// classes (computers, printers, copiers, air conditioners, cars ...) while their classification
// code lies outside that class, each listed with the class its name suggests, so that the clerk
// can correct the classification. The list can be written to a spreadsheet.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::inventory {

// A position of the reference table: a class code prefix, the reference class name (also the
// first keyword) and a second keyword. Empty positions carry no code.
struct ReferenceClass {
    QString code;
    QString name;
    QString keyword;
};

// The 77 positions, numbered from 0 (positions 34 to 37 and 70 are empty).
const QList<ReferenceClass> &CommonClasses();

// A card is suspect for a position when its code is not empty, does not begin with the
// position's code, and its name holds either keyword.
bool SuspectFor(const ReferenceClass &reference, const QString &cardName, const QString &classifyno);

struct ClassErrorRow {
    QString unitName, number, name, classifyno, referenceCode, referenceName, optiondate;
    double price = 0;
};

// The headings of the list and its spreadsheet.
QStringList ClassErrorHeadings();

// The suspect cards of the unit and of every unit below it (kept as the window's choice
// `chosen`, a run of lsh), within the scope; with liveOnly only the cards held on the books (in use
// or idle). A card is listed once for each reference code (positions sharing a code list it
// once), in the order of the table.
// progress(position) is called before each position is searched.
QList<ClassErrorRow> FindClassErrors(const db::Database &db, const Session &session, const UnitScope &scope,
                                     const QString &unitCode, bool liveOnly, ScratchRun &chosen,
                                     const std::function<void(int)> &progress = {});

// Writes the list as a workbook: the headings, then one row per card, every cell text but the
// value, a number. Refused with the file's message when it cannot be written.
void ExportClassErrors(const QList<ClassErrorRow> &rows, const QString &path);

}  // namespace quorin::inventory
