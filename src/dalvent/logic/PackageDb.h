#pragma once
// The inventory packages' databases, reached through their ODBC data sources: the system
// database (sysqc), the report package (zcqc), the card package (kpgl) and the code database
// (crqc). Each is opened as a foreign database: its tables checked before a row is read or
// written, so that it never runs code of its own.

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/util/ReadBudget.h"

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

struct PackageSource {
    QString dsn;      // the ODBC data source
    QString schema;   // the package's schema; empty: the database's own
    QString label;    // what messages name
};

const PackageSource &SystemSource();   // sysqc: SysSet
const PackageSource &ReportSource();   // zcqc, gyqcuser: Y2007FloatReportData, unit
const PackageSource &CardSource();     // kpgl, gyqccarduser: assetscfg, dept
const PackageSource &CodeSource();     // crqc: CodeTable

// Opens the data source and checks the tables (name -> columns it must have). Throws Refusal
// "无法连接<label>（<dsn>）：..." when it cannot be reached or its tables are not as expected;
// nothing is written anywhere.
db::Database OpenPackage(const PackageSource &source, const QHash<QString, QStringList> &tables);

// The limits of reads of package tables.
ReadLimits PackageReadLimits();

}  // namespace quorin::dalvent
