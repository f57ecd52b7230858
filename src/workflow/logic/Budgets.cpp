/*
 * Declares the tables and indexes of the budget register, supplies the fixed texts stored in them,
 * and gives out budget numbers. TakeBudgetNumber is the single-number case of TakeBudgetNumbers,
 * which locks the year, finds its highest serial in budget_number and inserts the following ones
 * there. Since the next serial is worked out from the rows of that table, DropBudgetNumber
 * influences what is given out later.
 */
#include "workflow/logic/Budgets.h"

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

void DeclareBudgetTables(db::SchemaRegistry &schema, const QString &owner)
{
    // The '0' given with budget_send is the value of BudgetWithOwner, the state of a budget that
    // has not been sent.
    schema.table(u"budget_detail"_s,
                 u"id:id, budget_no:v20, budget_type:v20, budget_subjectno:i, budget_goodsno:i, budget_itemno:i,"
                 " budget_year:v4, budget_unitno:i, budget_inputsum:f, budget_currsum:f, budget_state:v20,"
                 " budget_date:v19, budget_per:v50, budget_opera:v20, budget_send:i='0', budget_sendunit:v50"_s,
                 owner);
    schema.index(u"budget_detail"_s, u"budget_detail_no"_s, {u"budget_no"_s}, true);
    schema.table(u"budget_number"_s, u"id:id, budgetno:v20"_s, owner);
    schema.index(u"budget_number"_s, u"budget_number_no"_s, {u"budgetno"_s}, true);
    schema.table(u"budget_auditing"_s,
                 u"id:id, auditing_no:v20, auditing_type:v20, auditing_subjectno:i, auditing_goodsno:i,"
                 " auditing_itemno:i, auditing_year:v4, auditing_unitno:i, auditing_inputsum:f, auditing_state:v20,"
                 " auditing_date:v19, auditing_per:v50, auditing_memo:v200, auditing_budper:v50, auditing_perxt:v50,"
                 " auditing_opera:v20, auditing_sendperone:v50, auditing_oneid:v50, auditing_onememo:v200,"
                 " auditing_onepass:i, auditing_twoid:v50, auditing_twomemo:v200, auditing_twopass:i"_s,
                 owner);
    schema.index(u"budget_auditing"_s, u"budget_auditing_no"_s, {u"auditing_no"_s});
    schema.table(u"budget_check"_s,
                 u"id:id, stockbillcode:v20, sendhuman:v50, sendstate:v2, recievehuman:v50, checkstate:v2,"
                 " checkopinion:v200"_s,
                 owner);
    // Not unique, because one budget number has a row here for each hop of its review.
    schema.index(u"budget_check"_s, u"budget_check_code"_s, {u"stockbillcode"_s});
    schema.table(u"budget_import_file"_s,
                 u"id:id, if_filename:v200, if_date:v19, if_no:v50, if_importdo:i='0', if_opera_in:v20,"
                 " if_opera_del:v20"_s,
                 owner);
    schema.index(u"budget_import_file"_s, u"budget_import_file_no"_s, {u"if_no"_s}, true);
    // Subject, goods, project and unit are texts of 100 characters here, as wide as the
    // dictionaries' name columns, while budget_auditing stores them as dictionary numbers.
    schema.table(u"budget_filetemp"_s,
                 u"id:id, auditing_no:v50, auditing_type:v20, auditing_subject:v100, auditing_goods:v100,"
                 " auditing_item:v100, auditing_year:v4, auditing_unit:v100, auditing_inputsum:f, auditing_state:v20,"
                 " auditing_date:v19, auditing_budper:v50, auditing_per:v50, auditing_memo:v200"_s,
                 owner);
    schema.table(u"budget_subject"_s, u"sjno:id, sjname:v100"_s, owner);
    schema.table(u"budget_goods"_s, u"dtno:id, dtname:v100"_s, owner);
    schema.table(u"budget_item"_s, u"imno:id, imname:v100"_s, owner);
    schema.table(u"budget_department"_s, u"dmno:id, dm_unit:v100, dm_department:v100, dm_master:v100"_s, owner);
    schema.table(u"payment"_s,
                 u"id:id, payno:v50, goodsno:i, itemno:i, depmentno:i, subjno:i, class:v100, oper:v50, accfx:f,"
                 " accfy:f, buyfx:f, buyfy:f, pyear:v4, bdate:v19"_s,
                 owner);
}

QString BudgetNotInForceText() { return u"未启用"_s; }
QString BudgetInForceText() { return u"启用"_s; }
QStringList BudgetKinds() { return {u"其他预算"_s, u"调整预算"_s}; }
QString HopOpen() { return u"0"_s; }
QString HopClosed() { return u"1"_s; }

QString TakeBudgetNumber(const db::Database &db, const QDate &at)
{
    // The list cannot be empty here: with a count of 1 the call either returns one number or
    // throws.
    return TakeBudgetNumbers(db, at, 1).constFirst();
}

QStringList TakeBudgetNumbers(const db::Database &db, const QDate &at, int count)
{
    // Asking for no numbers returns before the year's lock is taken.
    if (count <= 0)
        return {};
    // The year is padded to four digits, so 2024 gives "QT2024", the six characters that the
    // length test below counts on.
    const QString head = u"QT"_s + QString::number(at.year()).rightJustified(4, u'0');
    // Read and insert under one lock per year: a second workstation waits here and then finds
    // this one's numbers; the unique index on budgetno stands behind it.
    LockRun(db, RunKey{u"预算编号"_s, {}, head});
    // The highest serial by number, not by text: a stray number of another length cannot hide
    // the highest five-digit one.
    int highest = 0;
    for (const QVariantMap &row :
         db.rows(u"select budgetno from budget_number where budgetno like ?"_s, {QVariant(head + u"%"_s)})) {
        // Trimmed first, so that blanks around a stored number do not upset the length test.
        const QString number = row.value(u"budgetno"_s).toString().trimmed();
        bool ok = false;
        const int serial = number.mid(head.size()).toInt(&ok);
        // Only head plus five characters counts: "QT202400012" gives serial 12, while
        // "QT20241234567" matches the LIKE pattern but is passed over for its length.
        if (ok && number.size() == head.size() + 5)
            highest = std::max(highest, serial);
    }
    // The whole request must fit. With 99990 as the highest, 9 more reach 99999 and pass, while 10
    // are refused before anything is inserted. Subtracting the count, rather than adding it to the
    // highest, keeps a huge count from overflowing.
    if (highest > 99999 - count)
        throw Refusal(u"本年度的预算指标文号已用完（最多99999个），无法再增加预算。"_s);
    QStringList numbers;
    db::BatchInsert batch = db.batchInsert(u"budget_number"_s, {u"budgetno"_s});
    // With 12 as the highest and a count of 3, the year 2024 gets QT202400013, QT202400014 and
    // QT202400015. The list and the inserted rows are built from the same text, so they cannot
    // differ.
    for (int serial = highest + 1; serial <= highest + count; ++serial) {
        numbers << head + QString::number(serial).rightJustified(5, u'0');
        batch.add({numbers.constLast()});
    }
    batch.finish();
    return numbers;
}

void DropBudgetNumber(const db::Database &db, const QString &number)
{
    // With serials 1 to 3 given out, dropping 3 makes it the next one again, while dropping 2
    // leaves a gap. A number that is not in the table is no error; the statement then deletes
    // nothing.
    db.execute(u"delete from budget_number where budgetno = ?"_s, {number});
}

}  // namespace quorin::workflow
