#pragma once
// The annual-report and property-rights upload files: the rows to send are copied, in the main
// database, into snapshot tables ("_ls", and the cover snapshot fmb1) just before the file is
// written from exactly those tables. The snapshots, the write and the annual report's seal check
// are one transaction: a refused or failed export leaves the snapshots as they were.
// Also the summarised upload, whose file carries the cover rows of every summarised unit.

#include <QString>
#include <QVariantMap>

#include "transfer/logic/UploadConsole.h"

namespace quorin {
class UnitScope;
struct Session;
}

namespace quorin::transfer {

// Checks the seals of every annual-report row of the year (N_ZCFZB, N_GDZCB, N_THOUSEMXB in this
// order) with the one row seal routine (core/data/RowSeals.h), markers from the settings and the
// unit name of the year's unit list (SealUnitName: a building row's own bzdw only for a unit the
// list does not hold); refuses with the numbered message of the first table whose row differs.
void CheckAnnualSeals(const db::Database &db, const QString &year);

struct ReportFileRequest {
    QString year;       // the report year, four characters
    QString unitCode;   // the unit of the annual report; empty: the own unit (every row of the database)
    UploadFileRequest file;   // its name and the options of the file; its classes are not read
};

// The file name proposed for a report file: the unit's name, a blank, the year, the kind's words
// ("年报上报数据" or "产权上报数据") and today's date, made a plain file name (FileNameFromData).
QString ProposedReportFileName(const db::Database &db, const QString &unitCode, const QString &year, bool annual);

// The annual-report upload file of the own unit or of a unit in the scope. Refused by a seal that
// differs ("1、数据验证失败，请重新审核！" and so on) or a unit with two cover rows
// ("封面信息有误！请与开发商联系！"), before any file.
void WriteAnnualReportFile(DbBackup &engine, const db::Database &db, const UnitScope &scope,
                           const ReportFileRequest &request);

// The property-rights upload file of the own unit for the year, carrying the rows of the scope's
// units only.
void WritePropertyRightsFile(DbBackup &engine, const db::Database &db, const UnitScope &scope,
                             const ReportFileRequest &request);

// The summarised upload: the ordinary upload file, its fmb carrying the unit library's cover rows
// (hzfmb) beside the own one, all within the scope (a barred unit's cover and rows stay out). The
// rows are added for the write only, in its transaction, so fmb is as it was afterwards, also
// after a failed write.
void WriteSummaryUploadFile(DbBackup &engine, const db::Database &db, const UnitScope &scope,
                            const UploadFileRequest &request);

// The upload file of the session's unit ("上报数据卸出", CurrentUploadUnit and its refusals): the
// ordinary upload file of the unit, its fmb carrying the unit's cover wherever the unit is kept.
// The database's own unit hands in every row the operator may see (its database's, as the stamping
// took them) under its own cover row; a unit below it whose clerk works in this database (a school
// in the bureau's) hands in its own rows alone, under its row of the unit library, which is in fmb
// for the write only, as the summarised upload's are.
void WriteUnitUploadFile(DbBackup &engine, const db::Database &db, const Session &session,
                         const UploadFileRequest &request);

}  // namespace quorin::transfer
