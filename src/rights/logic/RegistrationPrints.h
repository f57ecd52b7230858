#pragma once
// The prints of the registration form: the registration register (the own unit's registration
// of the year with its unit nature and staff number, on the annual check sheet's captions), the six
// detail lists laid out from their columns under "编制单位：" and the unit's name, one preview or
// one workbook holding the pages chosen in order, and the certificate "产权证" of the selected unit.

#include <QList>
#include <QString>
#include <optional>

#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"

namespace quorin::db {
class Database;
}

namespace quorin::rights {

struct RegistrationPrintRequest {
    QString year;                              // the year shown
    QString levelCode;                         // the selected unit's xx_1
    QString unitName;                          // the sheet's unit name
    QString viewMode = QStringLiteral("全部");  // the list kind the lists were loaded with
};

// The pages a run takes, in print order: the register (page 0), land 1, buildings 2, vehicles 3,
// special equipment 4, leases 6, investments 5; every one, or the current page alone.
QList<int> RegistrationPrintPages(int currentPage, bool allPages);

// The pages laid out one after another in one document.
report::LaidOutDocument RegistrationPrintSet(const db::Database &db, const UnitScope &scope,
                                             const RegistrationPrintRequest &request, const QList<int> &pages);

// The same pages as a workbook at `path` (.xlsx): a sheet per page, the register's captions and
// values, a list's headings and rows. Throws office::OfficeError when the file cannot be written
// (an older file then stays as it was).
void WriteRegistrationWorkbook(const db::Database &db, const UnitScope &scope, const RegistrationPrintRequest &request,
                               const QList<int> &pages, const QString &path);

// The certificate of a unit's registration of the year (read by code, name and year), a plain
// page of its particulars and figures; none when the unit has no registration of the year.
std::optional<report::LaidOutDocument> RegistrationCertificate(const db::Database &db, const UnitScope &scope,
                                                               const QString &unitCode, const QString &unitName,
                                                               const QString &year);

}  // namespace quorin::rights
