#pragma once
// Stamping a unit's tables before its upload file is written: every row of the unit's data tables
// gets the unit's code, parent code, name and report year, so that the receiving department can
// tell whose rows they are.

#include <QString>
#include <QStringList>
#include <functional>

namespace quorin {
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::transfer {

// The tables stamped, in order: the card and record tables of the registers (by their role) with
// the unit's own tables beside them (which take the parent code too), then the cover table fmb,
// then the statistics tables that travel in the file.
QStringList StampedCardTables();
QStringList StampedCardTables(const db::SchemaRegistry &schema);
QStringList StampedStatisticsTables();

struct StampRequest {
    QString year;   // the report year ("2024")
    // Told the text of each step before it runs ("正在更新数据accessory......").
    std::function<void(const QString &)> progress;
};

// The unit whose upload file the operator makes: its code, parent code and name.
struct UploadUnit {
    QString code, upperCode, name;
    bool own = false;   // the database's own unit (its cover is fmb's), else a unit of the library
};

// The current unit of the session, else the database's own unit: the first cover row's (fmb: dwdm,
// updwdm, a1) for the database's own unit, else the unit's own cover row or its row of the unit
// library (hzfmb). Refused with "请先填写单位基本信息表!!" without a cover row, with "请填写好单位基本
// 信息表中的各个项" when its code is empty, and, naming the unit, when the operator may not write the
// unit's rows or the unit is not in the library.
UploadUnit CurrentUploadUnit(const db::Database &db, const Session &session);

struct StampResult {
    QString unitCode, upperCode, unitName, year;
    int tables = 0;   // tables written
};

// Stamps the tables in one transaction with the identity of the upload's unit (CurrentUploadUnit,
// refused as it is). Only rows of the unit (and, for the own unit, of no unit yet) are stamped: a
// database several units share keeps the others' rows theirs. The unit's cover row gets the year
// only.
StampResult StampUnitTables(const db::Database &db, const Session &session, const StampRequest &request);

// The report year the stamping writes: qmr.ini "单位信息"/"nd", else this year.
QString StampYear();

}  // namespace quorin::transfer
