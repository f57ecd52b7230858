#pragma once
// Cards for the report tests, stored as their register stores them: every figure column the
// register's description names is filled (present and registered count and value, the unit
// price), so a report reading any of them finds what a register would have written. A test names
// the kind, the number, the unit, the figures and the state; what else it needs (a class, a name)
// it adds as extra columns.

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/db/Database.h"

namespace quorin::assets::test {

struct ReportCard {
    QString kind;      // the key of the kind's description ("furniture", "buildings" ...)
    QString code;      // the card's number
    QString unit = QStringLiteral("U1");
    double count = 0;  // held now: pieces, volumes or the area (a kind without a count ignores it)
    double value = 0;
    QString date;      // the day it was registered
    QString state = QStringLiteral("0");
    // As registered, where a disposal of part of a batch lowered what is held: by default the
    // figures held now.
    std::optional<double> registeredCount;
    std::optional<double> registeredValue;
    QVariantMap extra;  // further columns, over the filled ones
};

// Inserts the card into its kind's table. The unit price, where the kind keeps one apart from its
// value, is the registered value over the registered count.
void InsertReportCard(const db::Database &db, const ReportCard &card);

}  // namespace quorin::assets::test
