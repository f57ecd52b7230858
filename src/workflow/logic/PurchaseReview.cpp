#include "workflow/logic/PurchaseReview.h"

#include <QFileInfo>
#include <QSet>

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

QString PurchasePendingText() { return QStringLiteral("待审批"); }
QString PurchaseApprovedText() { return QStringLiteral("审批通过"); }
QString PurchaseRejectedText() { return QStringLiteral("审批未通过"); }
QString PurchaseNoHigherReviewText() { return QStringLiteral("1"); }

namespace {

const QString kTable = QStringLiteral("Pzlcsp");

QString text(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

// The document's rows as the form loaded them are still the stored ones, read locked.
void RequireDocumentAsLoaded(const db::Database &db, const QString &code, const QList<QVariantMap> &loaded)
{
    RequireRowsAsLoaded(db, StoredRows{kTable, QStringLiteral("code=?"), {code}}, loaded,
                        [](const QVariantMap &row) { return row; });
}

void RequireInScope(const UnitScope &scope, const QList<QVariantMap> &rows)
{
    for (const QVariantMap &row : rows)
        scope.requireWithUnstamped(text(row, "dwbm"));
}

void RequireReviewRight(const db::Database &db, const Session &session, PurchaseLevel level)
{
    const QString group = db.scalar(QStringLiteral("select groups from users where userid=?"), {session.CurUserID})
                              .toString()
                              .trimmed();
    if (level == PurchaseLevel::Supervisor) {
        if (group != QStringLiteral("主管审核组") && session.CurUserID != QStringLiteral("00000"))
            throw Refusal(QStringLiteral("您没有主管审核的权限，请与系统管理员联系开通！"));
    } else if (group != QStringLiteral("财政审批组")) {
        throw Refusal(QStringLiteral("您没有财政审批的权限，请与系统管理员联系开通！"));
    }
}

QString Approver(const Session &session)
{
    return session.CurUserName.trimmed().isEmpty() ? session.CurUserID : session.CurUserName.trimmed();
}

// The columns a file carries: Pzlcsp's, in the table's order.
QStringList FileColumns(const db::Database &db)
{
    QStringList columns = db.columns(kTable);
    columns.removeAll(QStringLiteral("id"));
    return columns;
}

QString ReceiveFailure(const QString &path, const QString &why)
{
    return QStringLiteral("接收文件失败！%1：%2").arg(why, QFileInfo(path).fileName());
}

}  // namespace

PurchaseLevel PurchaseDecisionLevel(const QString &spqk, const QString &czspqk)
{
    return spqk.trimmed() == PurchaseApprovedText() && czspqk.trimmed() == PurchasePendingText()
               ? PurchaseLevel::StateAssets
               : PurchaseLevel::Supervisor;
}

QString PurchaseStateAssetsCaption(const QString &czspqk)
{
    return czspqk.trimmed() == PurchaseNoHigherReviewText() ? QStringLiteral("无需上级审核") : czspqk.trimmed();
}

bool PurchaseMayDecide(const QString &spqk, const QString &czspqk)
{
    return spqk.trimmed() == PurchasePendingText() || czspqk.trimmed() == PurchasePendingText();
}

bool PurchaseMayIssue(const QString &spqk, const QString &czspqk)
{
    return !PurchaseMayDecide(spqk, czspqk);
}

QList<QVariantMap> LoadPurchaseRows(const db::Database &db, const UnitScope &scope, const QString &code)
{
    const SqlCondition inScope = scope.conditionWithUnstamped(QStringLiteral("dwbm"));
    return db.rows(QStringLiteral("select * from Pzlcsp where code=?") + inScope.text
                       + QStringLiteral(" order by length(xh),xh"),
                   QVariantList{code.trimmed()} + inScope.params);
}

QString DecidePurchase(const db::Database &db, const Session &session, const UnitScope &scope,
                       const PurchaseDecisionRequest &request)
{
    if (request.opinion.trimmed().isEmpty())
        throw Refusal(QStringLiteral("审批意见不能为空！"), QStringLiteral("opinion"));
    if (Approver(session).isEmpty())
        throw Refusal(QStringLiteral("审批人不能为空！"));
    if (request.loaded.isEmpty())
        throw Refusal(QStringLiteral("请先选择要审核的单据！"));
    RequireInScope(scope, request.loaded);
    const QVariantMap &first = request.loaded.first();
    const QString spqk = text(first, "spqk");
    const QString czspqk = text(first, "czspqk");
    if (!PurchaseMayDecide(spqk, czspqk))
        throw Refusal(QStringLiteral("该单据已审核，请先取消审核！"));
    const PurchaseLevel level = PurchaseDecisionLevel(spqk, czspqk);
    RequireReviewRight(db, session, level);

    const QString date = (request.date.isValid() ? request.date : QDate::currentDate()).toString(u"yyyy-MM-dd");
    const QString state = request.agree ? PurchaseApprovedText() : PurchaseRejectedText();
    const QString sql = level == PurchaseLevel::StateAssets
                            ? QStringLiteral("update Pzlcsp set Czspqk=?,Ldyj=?,Ldsprq=?,Ldspr=?,wh=? where code=?")
                            : QStringLiteral("update Pzlcsp set Spqk=?,zgyj=?,zgsprq=?,zgspr=?,wh=? where code=?");

    db::Transaction transaction(db, db::TransactionStart::Writing);
    RequireDocumentAsLoaded(db, request.code, request.loaded);
    if (level == PurchaseLevel::Supervisor && !request.agree)   // ends the document at both levels
        db.execute(QStringLiteral("update Pzlcsp set Spqk=?,Czspqk=?,zgyj=?,zgsprq=?,zgspr=?,wh=? where code=?"),
                   {state, state, request.opinion, date, Approver(session), SqlText(request.number), request.code});
    else
        db.execute(sql, {state, request.opinion, date, Approver(session), SqlText(request.number), request.code});
    const bool passedUp = request.agree
                          && db.scalar(QStringLiteral("select count(*) from Pzlcsp where code=? and Czspqk=?"),
                                       {request.code, PurchasePendingText()})
                                     .toInt()
                                 > 0;
    transaction.commit();
    if (!request.agree)
        return PurchaseRejectedText();
    return passedUp ? QStringLiteral("单位已审核，现已移交上级审批！") : QStringLiteral("审核完成");
}

void CancelPurchaseReview(const db::Database &db, const Session &session, const UnitScope &scope,
                          const QString &code, const QList<QVariantMap> &loaded)
{
    if (loaded.isEmpty())
        throw Refusal(QStringLiteral("请先选择要取消审核的单据！"));
    RequireInScope(scope, loaded);
    RequireReviewRight(db, session, PurchaseLevel::Supervisor);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    RequireDocumentAsLoaded(db, code, loaded);
    const double total = db.scalar(QStringLiteral("select sum(%1) from Pzlcsp where code=?")
                                       .arg(FigureOrZeroSql(QStringLiteral("jhze"))),
                                   {code})
                             .toDouble();
    const bool upAgain = CancelledReviewNeedsStateAssets(FirstKeyLimits(db), total);
    const QString emptied = QStringLiteral("Ldyj='',Ldsprq='',Ldspr='',zgyj='',zgsprq='',zgspr='',wh=''");
    if (upAgain)
        db.execute(QStringLiteral("update Pzlcsp set Spqk=?,Czspqk=?,%1 where code=?").arg(emptied),
                   {PurchasePendingText(), PurchasePendingText(), code});
    else
        db.execute(QStringLiteral("update Pzlcsp set Spqk=?,%1 where code=?").arg(emptied), {PurchasePendingText(), code});
    transaction.commit();
}

void DeletePurchaseDocument(const db::Database &db, const UnitScope &scope, const QString &code,
                            const QList<QVariantMap> &loaded)
{
    if (loaded.isEmpty())
        throw Refusal(QStringLiteral("请先选择要删除的单据！"));
    RequireInScope(scope, loaded);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    RequireDocumentAsLoaded(db, code, loaded);
    db.execute(QStringLiteral("delete from Pzlcsp where code=?"), {code});
    transaction.commit();
}

// ---- offline files -------------------------------------------------------------------------

QString PurchaseFileName(const QList<QVariantMap> &rows)
{
    return rows.isEmpty() ? QString() : text(rows.first(), "sbdw") + text(rows.first(), "code");
}

QString PurchaseFilePath(const QString &chosen)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".db") : chosen;
}

namespace {

bool IsDbf(const QString &path)
{
    return QFileInfo(path).suffix().compare(u"dbf", Qt::CaseInsensitive) == 0;
}

}  // namespace

void IssuePurchaseFile(const db::Database &db, const UnitScope &scope, const QString &code, const QString &path)
{
    if (code.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请先选择要下发的记录单号！"));
    const QList<QVariantMap> rows = LoadPurchaseRows(db, scope, code);
    if (rows.isEmpty())
        throw Refusal(QStringLiteral("请先选择要下发的记录单号！"));
    if (text(rows.first(), "spqk") == PurchasePendingText())
        throw Refusal(QStringLiteral("此单据还没审批，不能下发！"));

    const QStringList columns = FileColumns(db);
    QList<QVariantList> values;
    QList<int> widths(columns.size(), 10);
    for (const QVariantMap &row : rows) {
        QVariantList line;
        for (int i = 0; i < columns.size(); ++i) {
            const QString v = row.value(columns[i]).toString();
            widths[i] = qMin(254, qMax(widths[i], GbkLength(v)));
            line << v;
        }
        values << line;
    }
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
        const QString code = text(row, "code");
        if (!codes.contains(code))
            codes << code;
    }
    return codes;
}

PurchaseFile ReadPurchaseFile(const db::Database &db, const QString &path)
{
    // A purchase file holds a few documents of some dozens of items.
    ReadLimits limits;
    limits.bytesRead = 64LL * 1024 * 1024;
    limits.elements = 100'000;
    ReadBudget budget(path, limits);
    budget.setRefuser([&path](const QString &message) { throw Refusal(ReceiveFailure(path, message)); });
    budget.addBytesRead(QFileInfo(path).size());

    QStringList names;
    QList<QVariantList> records;
    try {
        if (IsDbf(path)) {
            const office::DbfReader reader(path);
            for (const office::DbfField &f : reader.fields())
                names << f.name.trimmed().toLower();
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

    const QStringList known = FileColumns(db);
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
            const QString value = record.value(i).toString().trimmed();
            budget.checkText(value.size());
            row.insert(names[i], value);
        }
        if (text(row, "code").isEmpty())
            throw Refusal(ReceiveFailure(path, QStringLiteral("第%1行没有单据号").arg(line)));
        file.rows << row;
    }
    return file;
}

QStringList PurchaseFileCodesHeld(const db::Database &db, const PurchaseFile &file)
{
    QStringList held;
    for (const QString &code : file.codes())
        if (db.scalar(QStringLiteral("select count(*) from Pzlcsp where code=?"), {code}).toInt() > 0)
            held << code;
    return held;
}

bool ReceivePurchaseFile(const db::Database &db, const UnitScope &scope, const PurchaseFile &file, bool replaceHeld)
{
    QStringList units;
    for (const QVariantMap &row : file.rows) {
        scope.requireWithUnstamped(text(row, "dwbm"));
        if (!units.contains(text(row, "dwbm")))
            units << text(row, "dwbm");
    }
    const QString ownUnit = GetOwnUnitCode(db);
    const QStringList columns = FileColumns(db);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    LockRun(db, RunKey{kTable, units, {}});
    const QStringList held = PurchaseFileCodesHeld(db, file);
    if (!held.isEmpty() && !replaceHeld)
        return false;
    // The documents of the own unit held here: the file is their result and brings the decision.
    QSet<QString> results;
    for (const QString &code : held) {
        const QVariantMap stored = db.row(QStringLiteral("select dwbm from Pzlcsp where code=?"), {code});
        if (text(stored, "dwbm") == ownUnit)
            results << code;
    }
    for (const QString &code : held)
        db.execute(QStringLiteral("delete from Pzlcsp where code=?"), {code});

    const QStringList decisionColumns{QStringLiteral("zgyj"), QStringLiteral("zgsprq"), QStringLiteral("zgspr"),
                                      QStringLiteral("ldyj"), QStringLiteral("ldsprq"), QStringLiteral("ldspr"),
                                      QStringLiteral("wh")};
    db::BatchInsert batch = db.batchInsert(kTable, columns);
    for (const QVariantMap &source : file.rows) {
        QVariantMap row = source;
        const QString code = text(row, "code");
        row.insert(QStringLiteral("code"), code);
        const bool result = results.contains(code) && text(row, "dwbm") == ownUnit;
        if (!result) {
            row.insert(QStringLiteral("spqk"), PurchasePendingText());
            if (text(row, "czspqk") != PurchaseNoHigherReviewText())
                row.insert(QStringLiteral("czspqk"), PurchasePendingText());
            for (const QString &c : decisionColumns)
                row.insert(c, QString());
        }
        QVariantList values;
        for (const QString &c : columns) {
            if (c == QStringLiteral("czspqk") && text(row, "czspqk").isEmpty())
                values << PurchaseNoHigherReviewText();
            else
                values << SqlText(row.value(c));
        }
        batch.add(values);
    }
    batch.finish();
    transaction.commit();
    return true;
}

}  // namespace quorin::workflow
