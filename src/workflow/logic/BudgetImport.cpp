/*
 * Stages the rows of a budget spreadsheet under a document number and later turns them into
 * approved indices. Upload fills budget_filetemp and adds one budget_import_file row; import reads
 * those rows back, resolves their names to dictionary numbers, writes budget_auditing and clears
 * both staging tables, while delete only clears them. All three take the same lock for a document
 * number inside a writing transaction and check the staging tables once it is held, so two of them
 * cannot act on the same staged state.
 */
#include "workflow/logic/BudgetImport.h"

#include <QFileInfo>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "workflow/logic/BudgetEntry.h"
#include "workflow/logic/BudgetSheet.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The order is shared with the values list in UploadBudgetSheet: names and values are matched by
// position, so a column added or moved here must be added or moved there too.
const QStringList kStagedColumns{u"auditing_no"_s,     u"auditing_type"_s,     u"auditing_subject"_s,
                                 u"auditing_goods"_s,  u"auditing_item"_s,     u"auditing_year"_s,
                                 u"auditing_unit"_s,   u"auditing_inputsum"_s, u"auditing_state"_s,
                                 u"auditing_date"_s,   u"auditing_budper"_s,   u"auditing_per"_s,
                                 u"auditing_memo"_s};

RunKey StagingKey(const QString &number) { return {u"预算导入"_s, {}, number}; }

// Whether the name was added or already there makes no difference, so the result of the add is
// ignored and the number is looked up afterwards. If several rows carry the name, the first one's
// number is used.
int NameNumber(const db::Database &db, BudgetDictionary dictionary, const QString &name)
{
    AddDictionaryName(db, dictionary, name);
    return DictionaryNumber(db, dictionary, name).value_or(0);
}

// The budget unit of the name, added with its other two names empty when missing.
int UnitNumber(const db::Database &db, const QString &name)
{
    // One key covers the whole table: the lookup and the insert are separate statements, and
    // without the lock two imports could both miss the same unit and add it twice.
    LockRun(db, {u"budget_department"_s, {}, {}});
    const QString select = u"select dmno from budget_department where dm_unit=? order by dmno"_s;
    QVariant number = db.scalar(select, {name});
    if (!number.isValid() || number.isNull()) {
        db.execute(u"insert into budget_department (dm_unit) values (?)"_s, {name});
        number = db.scalar(select, {name});
    }
    return number.toInt();
}

// Both tables are counted, so a row in either keeps the number taken. Importing or deleting the
// file clears both, after which the number can be used again.
void RequireFreeNumber(const db::Database &db, const QString &number)
{
    const int staged = db.scalar(u"select count(*) from budget_filetemp where auditing_no=?"_s, {number}).toInt() +
                       db.scalar(u"select count(*) from budget_import_file where if_no=?"_s, {number}).toInt();
    if (staged > 0)
        throw Refusal(u"对不起，该编号已存在，请重新创立一个新的指标文书"_s, u"if_no"_s);
}

// Another workstation may have imported or deleted the file since the list showed it.
void RequireStagedFile(const db::Database &db, const QString &number)
{
    if (db.scalar(u"select count(*) from budget_import_file where if_no=?"_s, {number}).toInt() == 0)
        throw Refusal(u"该预算指标文件已导入或已删除。"_s);
}

// Calling an empty std::function throws, so a caller that passed no progress is skipped here.
void Report(const BudgetProgress &progress, int done, int total)
{
    if (progress)
        progress(done, total);
}

}  // namespace

ListQuery StagedBudgetFiles()
{
    return {u"select if_filename, if_date, if_no, if_opera_in, if_opera_del from budget_import_file order by id"_s, {}};
}

int UploadBudgetSheet(const db::Database &db, const BudgetUpload &upload, const QDate &today,
                      const BudgetProgress &progress)
{
    if (upload.fileName.trimmed().isEmpty())
        throw Refusal(u"文件名不能为空"_s, u"if_filename"_s);
    if (upload.number.trimmed().isEmpty())
        throw Refusal(u"预算指标文书不能为空"_s, u"if_no"_s);
    CheckLength(upload.fileName, {u"if_filename"_s, u"文件名称"_s}, 200);
    CheckLength(upload.number, {u"if_no"_s, u"预算指标文号"_s}, 50);
    // a number in use is refused before the file is read, and again once the number is locked
    RequireFreeNumber(db, upload.number);
    // The workbook is read before the transaction opens, so neither the transaction nor the
    // number's lock is held while the file is parsed.
    const QList<BudgetSheetRow> rows = ReadBudgetSheet(upload.path);
    const QString source = QFileInfo(upload.path).fileName();
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, StagingKey(upload.number));
    RequireFreeNumber(db, upload.number);
    db::BatchInsert batch = db.batchInsert(u"budget_filetemp"_s, kStagedColumns);
    const int total = int(rows.size());
    Report(progress, 0, total);
    for (int i = 0; i < total; ++i) {
        const BudgetSheetRow &r = rows.at(i);
        // An empty date is stored as null, not as an empty text.
        const QVariantList values{upload.number, r.kind,  r.subject, r.goods, r.item,     r.year, r.unit,
                                  r.amount,      r.state, r.date.isEmpty() ? QVariant() : QVariant(r.date),
                                  r.owner,       r.reviewer, r.memo};
        // The position passed with the file name is i + 2: the first data row (i = 0) is reported
        // as row 2, the third as row 4.
        CheckReceivedRow(u"budget_filetemp"_s, kStagedColumns, values, {source, i + 2});
        batch.add(values);
        Report(progress, i + 1, total);
    }
    batch.finish();
    db.execute(u"insert into budget_import_file (if_filename, if_date, if_no, if_importdo, if_opera_in, "
               "if_opera_del) values (?, ?, ?, 0, '导入', '删除')"_s,
               {upload.fileName, today.toString(Qt::ISODate), upload.number});
    tx.commit();
    return int(rows.size());
}

void DeleteStagedBudgetFile(const db::Database &db, const QString &number)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, StagingKey(number));
    RequireStagedFile(db, number);
    db.execute(u"delete from budget_import_file where if_no=?"_s, {number});
    // Rows left behind would make RequireFreeNumber refuse the number for a later upload.
    db.execute(u"delete from budget_filetemp where auditing_no=?"_s, {number});
    tx.commit();
}

// With a blank reviewer the memo comes back unchanged, untrimmed. Otherwise memo " A " and
// reviewer "B" give "A；审核人：B", and a blank memo gives "审核人：B" without the separator.
QString ImportedRemark(const QString &memo, const QString &reviewer)
{
    if (reviewer.trimmed().isEmpty())
        return memo;
    const QString named = u"审核人：%1"_s.arg(reviewer.trimmed());
    return memo.trimmed().isEmpty() ? named : memo.trimmed() + u"；"_s + named;
}

int ImportStagedBudgetFile(const db::Database &db, const Session &session, const QString &number, const QDate &today,
                           const BudgetProgress &progress)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, StagingKey(number));
    RequireStagedFile(db, number);
    const QList<QVariantMap> rows =
        db.rows(u"select * from budget_filetemp where auditing_no=? order by id"_s, {number});
    // the year's numbers are read once for the whole file
    const QStringList budgetNumbers = TakeBudgetNumbers(db, today, int(rows.size()));
    // One number was requested per staged row, so the index must move exactly once per row. It has
    // already advanced when Report runs, so it doubles as the count of rows done.
    qsizetype next = 0;
    const int total = int(rows.size());
    Report(progress, 0, total);
    // The order differs from kStagedColumns: auditing_per and auditing_memo come before
    // auditing_budper here, and the batch.add below follows this list.
    db::BatchInsert batch = db.batchInsert(
        u"budget_auditing"_s,
        {u"auditing_no"_s, u"auditing_type"_s, u"auditing_subjectno"_s, u"auditing_goodsno"_s, u"auditing_itemno"_s,
         u"auditing_year"_s, u"auditing_unitno"_s, u"auditing_inputsum"_s, u"auditing_state"_s, u"auditing_date"_s,
         u"auditing_per"_s, u"auditing_memo"_s, u"auditing_budper"_s});
    for (const QVariantMap &row : rows) {
        const QString &budgetNumber = budgetNumbers.at(next++);
        const int subject = NameNumber(db, BudgetDictionary::Subject, row.value(u"auditing_subject"_s).toString());
        const int goods = NameNumber(db, BudgetDictionary::Goods, row.value(u"auditing_goods"_s).toString());
        const int item = NameNumber(db, BudgetDictionary::Item, row.value(u"auditing_item"_s).toString());
        const int unit = UnitNumber(db, row.value(u"auditing_unit"_s).toString());
        const QString remark = ImportedRemark(row.value(u"auditing_memo"_s).toString(),
                                              row.value(u"auditing_per"_s).toString());
        // Adding the reviewer can push a memo over the limit: 195 characters, the separator, the
        // four of "审核人：" and a three-character name make 203.
        CheckLength(remark, {u"auditing_memo"_s, u"备注"_s}, 200);
        batch.add({budgetNumber, row.value(u"auditing_type"_s), subject, goods, item, row.value(u"auditing_year"_s),
                   unit, row.value(u"auditing_inputsum"_s), row.value(u"auditing_state"_s),
                   row.value(u"auditing_date"_s), session.CurUserName, remark, row.value(u"auditing_budper"_s)});
        Report(progress, int(next), total);
    }
    const int written = batch.finish();
    // Clearing the staging in the import's own transaction makes a second import of the number
    // stop at RequireStagedFile instead of writing the indices twice.
    db.execute(u"delete from budget_filetemp where auditing_no=?"_s, {number});
    db.execute(u"delete from budget_import_file where if_no=?"_s, {number});
    tx.commit();
    return written;
}

}  // namespace quorin::workflow
