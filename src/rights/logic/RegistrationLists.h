#pragma once
// The six detail lists beside the registration sheet: land, buildings, vehicles, special
// equipment, outside investments and leases of the annual detail tables, over the selected unit
// and every unit below it, with a subtotal row per unit of the unit library. They are subtree
// lists of the annual report (annualworkbench/logic/SubtreeLists.h): only the year shown and the
// unit library's units of that year count (summing every year's rows would double the subtotals),
// only reporting units' rows and only units of the operator's scope. The special-equipment list
// holds the rows of exactly the selected unit's level code.
//
// Every row has upname (the unit one level up, else the own unit's name), xx_1, the list's columns
// and my_guid ("XXXXXXX" on a subtotal row); a numbered list has xh, the row's number, first.

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::rights {

struct RegistrationList {
    QString key;          // land, buildings, vehicles, special, investments, leases
    int page = 0;         // the form's page (1 land ... 6 leases; 0 is the sheet)
    QString caption;      // the page's caption
    QString grid;         // the grid's object name
    QString title;        // the printed title
    annualworkbench::SubtreeListDesign design;
    // The columns before the list's own, (field, heading): 主管单位 and 国资码, or 序号 (xh).
    QList<std::pair<QString, QString>> leading;
    int frozen = 0;       // columns kept in place while the grid scrolls sideways
    QString countField;   // the footer counts the rows under this field (special equipment)
};

// The lists in the order of the form's pages.
const QList<RegistrationList> &RegistrationLists();
const RegistrationList *RegistrationListOfPage(int page);

struct RegistrationListRequest {
    QString year;                              // the year shown (four digits)
    QString levelCode;                         // the selected unit's xx_1; "000" every unit
    QString viewMode = QStringLiteral("全部");  // 全部: details and subtotals; 汇总: subtotals; 明细: details
};

// A list's statement; `ownName` names the parent of the units at the top.
ListQuery RegistrationListQuery(const UnitScope &scope, const RegistrationListRequest &request,
                                const RegistrationList &list, const QString &ownName);

// Every list's statement by key, as a load of the sheet opens them.
QHash<QString, ListQuery> RegistrationListQueries(const db::Database &db, const UnitScope &scope,
                                                  const RegistrationListRequest &request);

}  // namespace quorin::rights
