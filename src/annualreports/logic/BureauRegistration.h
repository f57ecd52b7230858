#pragma once
// The bureau's property-rights registration form of one unit and inspection year (G_TASSETREG): the
// texts of the form's fields by their names, and the dates of its three date pickers.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualreports {

// A year as the registrations write it: "二00七" for 2007, "二0二六" for 2026 (ASCII zeros).
QString RegistrationYearText(int year);
// The year box's items: 二00三 to 二00九, and on to the current year.
QStringList RegistrationYears(int currentYear);

// The text fields of the form, by object name (d4, which no column feeds, included).
QStringList RegistrationFieldNames();

struct BureauRegistration {
    bool found = false;
    // Every text field: from the first matching row, or empty (t2 "人") when none matched.
    QHash<QString, QString> fields;
    // The date pickers e4, t19, e21, in this order, as far as their texts read as dates: the first
    // that does not read, and those after it, are left out (the pickers keep their dates).
    QList<QPair<QString, QDate>> dates;
};

// The registration of the unit whose regyear begins with the year box's text (an empty box: any
// year); of several, the one of the lowest regyear, then the first come. A unit the operator is
// barred from has none. Throws DbError.
BureauRegistration LoadBureauRegistration(const db::Database &db, const Session &session, const QString &unitCode,
                                          const QString &yearText);

}  // namespace quorin::annualreports
