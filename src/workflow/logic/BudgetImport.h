#pragma once
// The budget import: an upload stages one budget spreadsheet (BudgetSheet.h) under a budget
// document number; a later import turns its staged rows into approved budget indices, each under
// a newly taken budget number, adding the subject, goods, project and unit names the dictionaries
// lack. Each upload, import and delete is one transaction: a failure leaves nothing of it.
//
// The index's reviewer is the importing operator (the session's display name); the reviewer the
// sheet names goes into the remark.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

// The staged files: if_filename, if_date, if_no, if_opera_in, if_opera_del, by upload.
ListQuery StagedBudgetFiles();

// Told how far an upload or import has come: rows done of the file's total (first with 0 done).
using BudgetProgress = std::function<void(int done, int total)>;

struct BudgetUpload {
    QString fileName;   // as listed
    QString path;       // the workbook read
    QString number;     // the budget document number
};
// "上传": checks the names ("文件名不能为空", "预算指标文书不能为空"), reads the sheet, refuses a number
// already staged ("对不起，该编号已存在，请重新创立一个新的指标文书"), stages the rows and the file
// row dated `today`. Returns the rows staged.
int UploadBudgetSheet(const db::Database &db, const BudgetUpload &upload, const QDate &today,
                      const BudgetProgress &progress = {});

// "删除": the staged file of the number and its rows go; refused when it is gone already
// ("该预算指标文件已导入或已删除。", as the import).
void DeleteStagedBudgetFile(const db::Database &db, const QString &number);

// The remark of an imported index: the sheet's remark and the reviewer it names.
QString ImportedRemark(const QString &memo, const QString &reviewer);

// "导入": every staged row of the number becomes an index under a number taken at `today`; the
// staged file and its rows go. Returns the indices written.
int ImportStagedBudgetFile(const db::Database &db, const Session &session, const QString &number, const QDate &today,
                           const BudgetProgress &progress = {});

}  // namespace quorin::workflow
