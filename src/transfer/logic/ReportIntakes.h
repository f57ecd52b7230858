#pragma once
// The intakes of received report files. The annual-report intake turns the received snapshot
// tables of the receive database into its ordinary tables; the quick-report, property-rights and
// public-resource intakes restore their file into staging tables ("_ls") of the main database and
// replace the received units' rows of their permanent tables with the staged ones.
//
// Safe forms of this system: the file is read whole and checked first; a file naming any table
// outside the intake's staging list is refused with nothing deleted; old rows of a staging table go
// whole; the file's condition is only shown, never run; the restore and the intake are one
// transaction, so a refused intake (a wrong quarter, a stop check, an incomplete declaration)
// leaves every table as it was.

#include <QString>
#include <QStringList>
#include <functional>

#include "transfer/logic/DbBackup.h"

namespace quorin::transfer {

// Adds the columns a received file may carry that the receive database's tables lack.
void AddReceiveColumns(const db::Database &receive);

// The annual-report intake in the receive database: the rows of each snapshot copy into its table,
// then the received cover rows (hzfmb_ls), each distinct row once, into fmb. Refused when the cover
// rows do not fit ("SQL数据库vrk11gztemp表中FMB字段长度错误!") or two of them name one unit and
// year ("年报封面信息表有重复记录！系统无法识别请基层单位重新上报！").
void TakeInAnnualReport(const db::Database &receive);

// The received equipment rows whose class code is not seven characters long (the eleven-class codes).
int ElevenClassRows(const db::Database &receive);

// Keeps a copy of a received annual-report file in the program folder: in "upimage" for a year
// before 2014, else in "upimage" followed by the year. A file of that name already there stays.
// Returns the copy's path, empty when none was made.
QString KeepReceivedAnnualFile(const QString &path, const QString &yearText);

enum class Intake { QuickReport, PropertyRights, PublicResources };

struct IntakeRequest {
    QString fileName;
    Intake intake = Intake::QuickReport;
    QString year;      // the console's year box (its first four characters count)
    QString quarter;   // the console's quarter box, for the quick report
    std::function<bool(const QString &table, const QString &condition)> restoreTable;
    std::function<bool(const QString &table, const QString &condition)> deleteOldData;
};

struct IntakeResult {
    QList<RestoredTable> restored;
    QStringList notices;   // warnings of the checks and the tables whose rows could not be taken in
};

// Restores a received file into the staging tables of the main database and runs its intake, in
// one transaction, with the upload-file password of the settings. Refusals of the engine and of
// the intake leave the database as it was.
IntakeResult ReceiveIntakeFile(DbBackup &engine, const db::Database &main, const IntakeRequest &request);

// The intakes alone, on what the staging tables hold. They return their notices.
QStringList TakeInQuickReport(const db::Database &db, const QString &year, const QString &quarter);
// zcczNew: the file brought zccz_new_ls (without it zccz_new is left alone).
QStringList TakeInPropertyRights(const db::Database &db, bool zcczNew);
QStringList TakeInPublicResources(const db::Database &db);

}  // namespace quorin::transfer
