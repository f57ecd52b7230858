/*
 * Takes and cancels decisions on purchase applications, lists the documents by state, and moves
 * them between installations as dBASE or Paradox table files. A document is the group of Pzlcsp
 * rows sharing one code, and its progress lies in two columns: spqk for the supervisor and czspqk
 * for the state-assets level. Outgoing rows are loaded, measured and written as text. Incoming
 * ones are first read and checked without the database; the caller can then ask which documents
 * are already held, and the receiving step repeats the unit and held checks before it stores the
 * rows in one transaction.
 */
#include "workflow/logic/PurchaseReview.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "office/DbfReader.h"
#include "office/DbfWriter.h"
#include "office/ParadoxTable.h"
#include "workflow/logic/ApprovalLimits.h"

namespace quorin::workflow {

namespace {

// A column missing from the row gives an empty string, the same as a blank one, so callers test
// only for emptiness. Codes, units and states are compared through this trimmed form.
QString text(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

// A state that is a decision of its level (approved or refused), not a wait.
bool PurchaseStateDecides(const QString &state)
{
    return state == PurchaseApproved() || state == PurchaseRejected();
}

// Whether the own document held in the states waits for the decision a result brings: the
// supervisor's while that level is pending, the state-assets level's once the supervisor approved
// and passed it up.
bool PurchaseResultAwaited(const QString &spqk, const QString &czspqk, const QString &newSpqk, const QString &newCzspqk)
{
    // While the supervisor is pending, only the new spqk is tested here; the czspqk that comes
    // with it is settled when the row is stored.
    if (spqk == PurchasePending())
        return PurchaseStateDecides(newSpqk);
    // Stored 审批通过/待审批 accepts 审批通过/审批未通过 but not 审批未通过/审批通过: a result from the upper level may not
    // turn round the supervisor's approval.
    if (spqk == PurchaseApproved() && czspqk == PurchasePending())
        return newSpqk == PurchaseApproved() && PurchaseStateDecides(newCzspqk);
    return false;
}

// The columns a file carries: Pzlcsp's, in the table's order.
const QStringList &FileColumns() { return PurchaseColumns(); }

QString ReceiveFailure(const QString &path, const QString &why)
{
    // Both values go into one arg call, so a percent sequence inside the reason or the file name
    // is not taken for a placeholder.
    return QStringLiteral("接收文件失败！%1：%2").arg(why, QFileInfo(path).fileName());
}

// Every row names its unit, and the rows of one document the same one.
void CheckRowUnits(const PurchaseFile &file)
{
    QHash<QString, QString> unitOf;
    int line = 0;
    for (const QVariantMap &row : file.rows) {
        ++line;
        const QString unit = text(row, "dwbm");
        if (unit.isEmpty())
            throw Refusal(ReceiveFailure(file.path, QStringLiteral("第%1行没有单位编码").arg(line)));
        // The first row of a document finds no entry and is compared with its own unit through the
        // default value, so it passes. If rows 1 and 3 share a code but name different units, row
        // 3 is the one reported.
        if (unitOf.value(text(row, "code"), unit) != unit)
            throw Refusal(ReceiveFailure(file.path, QStringLiteral("第%1行的单位与同一单据的其他行不同").arg(line)));
        unitOf.insert(text(row, "code"), unit);
    }
}

}  // namespace

QString PurchaseStateAssetsCaption(const QString &czspqk)
{
    return czspqk.trimmed() == PurchaseNoHigherReview() ? QStringLiteral("无需上级审核") : czspqk.trimmed();
}

bool PurchaseMayDecide(const QString &spqk, const QString &czspqk)
{
    return spqk.trimmed() == PurchasePending() || czspqk.trimmed() == PurchasePending();
}

bool PurchaseMayHandDown(const QString &spqk, const QString &czspqk)
{
    // Defined as the complement of PurchaseMayDecide, so that deciding and handing down are never
    // offered together for the same pair of states.
    return !PurchaseMayDecide(spqk, czspqk);
}

QString PurchaseDecisionMessage(bool agree, const QString &storedCzspqk)
{
    if (!agree)
        return PurchaseRejected();
    return storedCzspqk.trimmed() == PurchasePending() ? QStringLiteral("单位已审核，现已移交上级审批！")
                                                       : QStringLiteral("审核完成");
}

// Checks the login, the opinion and the states in that order, and the first failure ends the call
// before anything is decided. The states tested are those the form loaded, not a fresh read. The
// second argument of a refusal names the field concerned.
QString ConfirmPurchaseDecision(const db::Database &db, const Session &session, const UnitScope &scope,
                                const PurchaseDecision &decision)
{
    if (session.CurUserName.trimmed().isEmpty())
        throw Refusal(QStringLiteral("审批人不能为空！"), QStringLiteral("approver"));
    if (decision.opinion.trimmed().isEmpty())
        throw Refusal(QStringLiteral("审批意见不能为空！"), QStringLiteral("opinion"));
    if (!PurchaseMayDecide(decision.loadedSpqk, decision.loadedCzspqk))
        throw Refusal(QStringLiteral("该单据已审核，请先取消审核！"));
    DecidePurchase(db, session, scope, decision);
    // the message tells where the document stands now, as the decision left it
    return PurchaseDecisionMessage(decision.agree, LoadPurchaseDocument(db, scope, decision.code).czspqk);
}

void CancelPurchaseReviewAsReviewer(const db::Database &db, const Session &session, const UnitScope &scope,
                                    const QString &code, const PurchaseStates &loaded)
{
    // undoing the state-assets level's decision is that level's to do
    const bool decidedAbove = (loaded.czspqk == PurchaseApproved() || loaded.czspqk == PurchaseRejected())
                              && !text(LoadPurchaseDocument(db, scope, code).rows.first(), "ldspr").isEmpty();
    // The right to ask for depends on the level that decided last. The loaded czspqk is tested
    // first, so the stored ldspr is read only when that state is a decision. The right is required
    // before the cancellation, which receives the loaded states as well.
    RequirePurchaseReviewRight(db, session, decidedAbove ? PurchaseLevel::StateAssets : PurchaseLevel::Supervisor);
    CancelPurchaseReview(db, scope, code, loaded);
}

QStringList PurchaseStateFilters()
{
    return {QStringLiteral("全部"), PurchasePending(), PurchaseApproved(), PurchaseRejected()};
}

QList<QVariantMap> ListPurchaseDocumentsByState(const db::Database &db, const UnitScope &scope,
                                                const QString &stateFilter)
{
    // The scope condition comes first and each filter appends its own text and parameters
    // together, which keeps the question marks and the values in the same order. 全部 matches no
    // branch and leaves the scope as the only restriction.
    SqlCondition where = scope.condition(QStringLiteral("dwbm"));
    if (stateFilter == PurchasePending())
        where += SqlCondition{QStringLiteral(" and (Spqk=? or (Spqk=? and Czspqk=?))"),
                              {PurchasePending(), PurchaseApproved(), PurchasePending()}};
    else if (stateFilter == PurchaseApproved())
        where += SqlCondition{QStringLiteral(" and Spqk=? and (Czspqk=? or Czspqk=?)"),
                              {PurchaseApproved(), PurchaseApproved(), PurchaseNoHigherReview()}};
    else if (stateFilter == PurchaseRejected())
        where += SqlCondition{QStringLiteral(" and Spqk=?"), {PurchaseRejected()}};
    // The table holds one row per item, and the grouping folds them into one entry per document.
    // Every selected column is in the group, so rows of a document that differed in Sbdw or Spqk
    // would show as separate entries.
    return db.rows(QStringLiteral("select code,Sbdw,Spqk from Pzlcsp where 1=1%1 group by code,Sbdw,Spqk order by code")
                       .arg(where.text),
                   where.params);
}

// ---- offline files -------------------------------------------------------------------------

QString PurchaseFileName(const PurchaseDocument &document)
{
    return document.rows.isEmpty() ? QString() : text(document.rows.first(), "sbdw") + document.code;
}

QString PurchaseFilePath(const QString &chosen, bool dBaseChosen)
{
    // Whatever follows the last dot counts as an extension: "list.v2" is kept as it is and, not
    // being dbf, is then written as a Paradox table.
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + (dBaseChosen ? QStringLiteral(".dbf") : QStringLiteral(".db"));
}

namespace {

bool IsDbf(const QString &path)
{
    return QFileInfo(path).suffix().compare(u"dbf", Qt::CaseInsensitive) == 0;
}

}  // namespace

// Everything is loaded, checked and measured before the target is opened for writing, so a refusal
// for a pending state or an overlong text comes before any output.
void HandDownPurchaseFile(const db::Database &db, const UnitScope &scope, const QString &code, const QString &path)
{
    if (code.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请先选择要下发的记录单号！"));
    const PurchaseDocument document = LoadPurchaseDocument(db, scope, code);
    const QList<QVariantMap> &rows = document.rows;
    // Only the supervisor level is tested here. A document approved there and still waiting above
    // passes, although PurchaseMayHandDown is false for it.
    if (document.spqk.trimmed() == PurchasePending())
        throw Refusal(QStringLiteral("此单据还没审批，不能下发！"));

    const QStringList &columns = FileColumns();
    QList<QVariantList> values;
    // Each field starts at 10 bytes and grows to its longest value: values of 4 and 26 bytes give
    // a width of 26, and a column that is blank throughout keeps 10.
    QList<int> widths(columns.size(), 10);
    int itemRow = 0;
    for (const QVariantMap &row : rows) {
        ++itemRow;
        QVariantList line;
        for (int i = 0; i < columns.size(); ++i) {
            const QString v = row.value(columns[i]).toString();
            // a table file's text field holds 254 bytes: a longer text is refused, never cut
            if (GbkLength(v) > 254)
                throw Refusal(QStringLiteral("第%1行的%2超过254个字节，不能下发！")
                                  .arg(itemRow)
                                  .arg(PurchaseColumnCaption(columns[i])));
            // Widths count GBK bytes, not characters; a Chinese character normally takes two, so a
            // width in characters would be too small for the text.
            widths[i] = qMax(widths[i], GbkLength(v));
            line << v;
        }
        values << line;
    }
    // Called without the dBASE choice, so a bare name becomes ".db" here. A caller that wants
    // dBASE must pass a path already ending in ".dbf".
    const QString target = PurchaseFilePath(path);
    if (IsDbf(target)) {
        QList<office::DbfField> fields;
        for (int i = 0; i < columns.size(); ++i)
            fields << office::DbfField{columns[i], 'C', widths[i], 0};
        office::WriteDbfTable(target, fields, values);
    } else {
        office::ParadoxTable table;
        for (int i = 0; i < columns.size(); ++i)
            table.fields << office::ParadoxField{columns[i], office::ParadoxType::Alpha, widths[i]};
        table.rows = values;
        table.write(target);
    }
}

QStringList PurchaseFile::codes() const
{
    QStringList codes;
    for (const QVariantMap &row : rows) {
        // The code is trimmed, so "12" and "12 " count as one document.
        const QString code = text(row, "code");
        if (!codes.contains(code))
            codes << code;
    }
    return codes;
}

PurchaseFile ReadPurchaseFile(const QString &path)
{
    // A purchase file holds a few documents of some dozens of items.
    ReadLimits limits;
    limits.bytesRead = 64LL * 1024 * 1024;
    limits.elements = 100'000;
    ReadBudget budget(path, limits);
    // Set before the first amount is charged, so that an exceeded limit reaches the caller as a
    // refusal naming the file.
    budget.setRefuser([&path](const QString &message) { throw Refusal(ReceiveFailure(path, message)); });
    // The size on disk is charged before the file is opened, so the 64 MiB limit applies before
    // any parsing.
    budget.addBytesRead(QFileInfo(path).size());

    QStringList names;
    QList<QVariantList> records;
    try {
        if (IsDbf(path)) {
            const office::DbfReader reader(path);
            for (const office::DbfField &f : reader.fields())
                names << f.name.trimmed().toLower();
            // The number of records is charged before the records themselves are fetched, so an
            // excessive count is refused without building the list.
            budget.addElements(reader.recordCount());
            records = reader.records();
        } else {
            const office::ParadoxTable table = office::ParadoxTable::read(path);
            for (const office::ParadoxField &f : table.fields)
                names << f.name.trimmed().toLower();
            records = table.rows;
        }
    } catch (const office::OfficeError &e) {
        throw Refusal(QStringLiteral("接收文件失败！%1").arg(e.message()));
    }
    budget.addElements(records.size());

    const QStringList &known = FileColumns();
    // An unknown column is refused, but a missing one is accepted unless it is code. Without dwbm
    // the unit check at the end refuses the first row; a file with no rows at all passes and holds
    // no documents.
    for (const QString &name : names)
        if (!known.contains(name))
            throw Refusal(ReceiveFailure(path, QStringLiteral("字段%1不是购置申报的字段").arg(name)));
    if (!names.contains(QStringLiteral("code")))
        throw Refusal(ReceiveFailure(path, QStringLiteral("缺少单据号")));

    PurchaseFile file;
    file.path = path;
    int line = 0;
    for (const QVariantList &record : records) {
        ++line;
        budget.addCells(record.size());
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i) {
            // A record shorter than the field list yields empty text for the missing cells instead
            // of an index error.
            const QString value = record.value(i).toString().trimmed();
            budget.checkText(value.size());
            // A width of zero or less means that the column has no length limit to check.
            const int width = PurchaseColumnWidth(names[i]);
            if (width > 0 && TextLength(value) > width)
                throw Refusal(ReceiveFailure(
                    path, QStringLiteral("第%1行%2超过%3个字符").arg(line).arg(names[i]).arg(width)));
            row.insert(names[i], value);
        }
        if (text(row, "code").isEmpty())
            throw Refusal(ReceiveFailure(path, QStringLiteral("第%1行没有单据号").arg(line)));
        file.rows << row;
    }
    CheckRowUnits(file);
    return file;
}

// Expects a file whose units have been checked. A held number belonging to another unit refuses
// the whole file instead of being left out of the result.
QStringList PurchaseFileCodesHeld(const db::Database &db, const PurchaseFile &file)
{
    QStringList held;
    for (const QString &code : file.codes()) {
        QString unit;
        // The first row with the code is enough, because CheckRowUnits has made sure that a
        // document's rows agree on their unit.
        for (const QVariantMap &row : file.rows)
            if (text(row, "code") == code) {
                unit = text(row, "dwbm");
                break;
            }
        // a number held by another unit's document is no replacement of it
        const QList<QVariantMap> stored =
            db.rows(QStringLiteral("select distinct dwbm from Pzlcsp where code=?"), {code});
        for (const QVariantMap &row : stored)
            if (text(row, "dwbm") != unit)
                throw Refusal(ReceiveFailure(file.path, QStringLiteral("单据%1已是其他单位的单据").arg(code)));
        if (!stored.isEmpty())
            held << code;
    }
    return held;
}

bool ReceivePurchaseFile(const db::Database &db, const UnitScope &scope, const PurchaseFile &file, bool replaceHeld,
                         const QString &receiver)
{
    // Repeated although reading already did it: PurchaseFile is an open struct that a caller can
    // fill or change, and the lookups below rely on one unit per document.
    CheckRowUnits(file);
    QStringList units;
    for (const QVariantMap &row : file.rows) {
        scope.require(text(row, "dwbm"));
        if (!units.contains(text(row, "dwbm")))
            units << text(row, "dwbm");
    }
    const QString ownUnit = GetOwnUnitCode(db);
    const QStringList &columns = FileColumns();

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // document numbers are taken one save at a time: a new application saved meanwhile would find
    // its number free and share it with a received document (taken first, as a save takes it)
    LockRun(db, RunKey{QStringLiteral("购置申报编号"), {}, {}});
    // the run every write of a unit's purchase documents is serialised under
    LockRun(db, RunKey{QStringLiteral("购置申报"), units, {}});
    // Asked again under the locks, because the answer the operator saw may be out of date by now.
    // Returning false here leaves the database untouched.
    const QStringList held = PurchaseFileCodesHeld(db, file);
    if (!held.isEmpty() && !replaceHeld)
        return false;
    // A file that brings a decision is a result: taken only for a document of the own unit held
    // here that waits for that decision; a decided document is never replaced by a unit's file.
    // Either is refused by its number, before anything is written.
    QSet<QString> results;
    // Every document is judged before the first delete, so one refused number stops the whole
    // file.
    for (const QString &code : file.codes()) {
        // The aggregates fold the item rows into one and still return a row when nothing is
        // stored; its states are then null and read as empty.
        const QVariantMap stored =
            db.row(QStringLiteral("select max(spqk) as spqk, max(czspqk) as czspqk, max(dwbm) as dwbm from Pzlcsp where code=?"),
                   {code});
        const bool isHeld = held.contains(code);
        bool decides = false;
        // One deciding row makes the whole document a result, but every row must bring the awaited
        // decision. With two rows 审批通过 and one 待审批 against a pending document, decides is true and
        // awaited false, so it is refused.
        bool awaited = isHeld && text(stored, "dwbm") == ownUnit;
        for (const QVariantMap &row : file.rows) {
            if (text(row, "code") != code)
                continue;
            decides = decides || PurchaseStateDecides(text(row, "spqk")) || PurchaseStateDecides(text(row, "czspqk"));
            awaited = awaited && PurchaseResultAwaited(text(stored, "spqk"), text(stored, "czspqk"), text(row, "spqk"),
                                                       text(row, "czspqk"));
        }
        if (decides && !awaited)
            throw Refusal(QStringLiteral("单据%1不是本单位上报后正在等待该审批结果的单据，不能接收该审批结果！").arg(code));
        if (decides) {
            results << code;
        } else if (isHeld && (PurchaseStateDecides(text(stored, "spqk")) || PurchaseStateDecides(text(stored, "czspqk")))) {
            throw Refusal(QStringLiteral("单据%1已经审批，不能用申报文件替换！").arg(code));
        }
    }
    // Held documents go out whole and are inserted again from the file below, within the same
    // transaction. The list is non-empty here only if replaceHeld was given.
    for (const QString &code : held)
        db.execute(QStringLiteral("delete from Pzlcsp where code=?"), {code});
    // a decision received keeps where it came from: the file, the day and who received it
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    // One receipt per document, not per row. The file name is cut to 200 characters and the
    // receiver to 50 instead of being refused.
    for (const QString &code : std::as_const(results))
        db.execute(QStringLiteral("insert into pzlcspjs (code, dwbm, wjm, jsrq, jsr) values (?, ?, ?, ?, ?)"),
                   {code, ownUnit, QFileInfo(file.path).fileName().left(200), day, receiver.left(50)});

    // A document entering for review needs the state-assets level as a save would decide it, by
    // its own items' total: the state the file claims counts for nothing.
    const double supervisorSum = ReadPurchaseLimits(db).supervisorSum;
    // Totals are summed per document before any row is stored, since all its rows must get the
    // same czspqk. Items with jhze 300 and 450 are both judged by 750, not by their own amounts.
    QHash<QString, double> totals;
    for (const QVariantMap &row : file.rows)
        totals[text(row, "code")] += FigureOrZero(text(row, "jhze"));

    const QStringList decisionColumns{QStringLiteral("zgyj"), QStringLiteral("zgsprq"), QStringLiteral("zgspr"),
                                      QStringLiteral("ldyj"), QStringLiteral("ldsprq"), QStringLiteral("ldspr"),
                                      QStringLiteral("wh")};
    db::BatchInsert batch = db.batchInsert(PurchaseTable(), columns);
    for (const QVariantMap &source : file.rows) {
        QVariantMap row = source;
        const QString code = text(row, "code");
        // Stores the trimmed number, the form used in the queries and as the key of results and
        // totals.
        row.insert(QStringLiteral("code"), code);
        const bool result = results.contains(code) && text(row, "dwbm") == ownUnit;
        if (result) {
            // a result brings a decision, never a state the workflow does not know
            const QStringList decided = {PurchasePending(), PurchaseApproved(), PurchaseRejected()};
            if (!decided.contains(text(row, "spqk")))
                row.insert(QStringLiteral("spqk"), PurchasePending());
            // Needing no higher review is a valid state here as well. A blank or unknown czspqk is
            // stored as pending, so the upper level is not skipped by default.
            if (!decided.contains(text(row, "czspqk")) && text(row, "czspqk") != PurchaseNoHigherReview())
                row.insert(QStringLiteral("czspqk"), PurchasePending());
        } else {
            row.insert(QStringLiteral("spqk"), PurchasePending());
            row.insert(QStringLiteral("czspqk"), AboveLimit(totals.value(code), supervisorSum)
                                                     ? PurchasePending()
                                                     : PurchaseNoHigherReview());
            // The file's own values would otherwise be stored with the row; only a result keeps
            // its opinions, dates, approvers and wh.
            for (const QString &c : decisionColumns)
                row.insert(c, QString());
        }
        QVariantList values;
        // Values must follow the same column list the batch was opened with, as they are matched
        // by position.
        for (const QString &c : columns) {
            if (c == QStringLiteral("czspqk") && text(row, "czspqk").isEmpty())
                values << PurchaseNoHigherReview();
            else
                values << SqlText(row.value(c));
        }
        batch.add(values);
    }
    // The batch is finished before the commit so that all its rows belong to the transaction.
    batch.finish();
    transaction.commit();
    return true;
}

}  // namespace quorin::workflow
