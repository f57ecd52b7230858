/*
 * Keeps what each operator is barred from, and the unit tree that results from it. Rights are rows
 * of userright sorted into kinds by the office column, and a save replaces the operator's whole
 * set of one kind. The tree is built as the operator would see it, turned into file bytes,
 * compressed and stored in users.unittree; restoring goes the other way. Saving rights does not
 * rebuild the stored tree: that takes a separate call of RebuildUnitTree.
 */
#include "admin/logic/UserRights.h"

#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include "admin/logic/AdminCommon.h"
#include "admin/logic/Operators.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitTreeFile.h"
#include "core/util/Compress.h"
#include "core/util/InputFile.h"

namespace quorin::admin {

namespace {

// The kinds of right as stored in userright.office: barred units, units allowed again below a
// barred one, and denied commands. Existing rows carry these letters, so a changed letter would no
// longer find them.
const QString kBarredUnit = QStringLiteral("F");
const QString kAllowedBelowBar = QStringLiteral("A");
const QString kDeniedCommand = QStringLiteral("M");

QStringList rightsOf(const db::Database &db, const QString &userid, const QString &office)
{
    QStringList values;
    for (const QVariantMap &row : db.rows(QStringLiteral("select userright from userright where code=? and office=? order by userright"),
                                          {userid, office}))
        values << SqlText(row.value(QStringLiteral("userright")));
    return values;
}

// Deletes the set and writes it anew, so an empty list clears it. Values are trimmed, and blanks
// and repeats skipped: "01", " 01" and "" leave one row, 01. The rights of the other kinds stay as
// they are.
void replaceRights(const db::Database &db, const Session &acting, const QString &userid, const QString &office,
                   const QStringList &values)
{
    RequireAdministrator(acting);
    RequireOperator(db, userid);
    db::Transaction tx(db);
    db.execute(QStringLiteral("delete from userright where code=? and office=?"), {userid, office});
    QSet<QString> written;
    for (const QString &value : values) {
        const QString v = value.trimmed();
        if (v.isEmpty() || written.contains(v))
            continue;
        db.execute(QStringLiteral("insert into userright (code,userright,office) values (?,?,?)"), {userid, v, office});
        written.insert(v);
    }
    tx.commit();
}

QString fileError(const QString &path, const QString &reason)
{
    return QStringLiteral("文件“%1”不能读写：%2").arg(path, reason);
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile replaces the target only on commit, so a failed or short write leaves the previous
    // file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = fileError(path, file.errorString());
    return false;
}

// A unit tree file's bytes, within the unit tree file's read budget (only a regular file, every
// byte counted): a name standing for a device or a file of gigabytes is refused, naming the file.
QByteArray readTreeBytes(const QString &path)
{
    ReadBudget budget(path, UnitTreeFileLimits());
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    return ReadInputFile(path, budget);
}

// The file's bytes exactly as the unit tree writer makes them.
QByteArray treeFileBytes(const UnitTreeNode &root)
{
    // The tree writer needs a path, so the tree passes through a temporary directory that is
    // deleted on return, after the bytes have been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bm_TreeBulid.txt"));
    QString error;
    // The directory is tested first, so the writer does not run without one and the message gives
    // the error of the step that failed.
    if (!dir.isValid() || !WriteUnitTreeFile(root, path, &error))
        throw Refusal(fileError(path, dir.isValid() ? error : dir.errorString()));
    return readTreeBytes(path);
}

// Takes the bytes by value because CompressStream changes them in place; the caller's copy stays
// uncompressed.
void storeTree(const db::Database &db, const QString &userid, QByteArray bytes)
{
    QString error;
    if (!CompressStream(bytes, 2, &error))
        throw Refusal(error);
    db.execute(QStringLiteral("update users set unittree=? where userid=?"), {bytes, userid});
}

}  // namespace

QStringList BarredUnits(const db::Database &db, const QString &userid)
{
    return rightsOf(db, userid, kBarredUnit);
}

void SetBarredUnits(const db::Database &db, const Session &acting, const QString &userid, const QStringList &unitCodes)
{
    // Spans both replacements, so the bars and the exceptions derived from them are committed
    // together.
    db::Transaction tx(db);
    replaceRights(db, acting, userid, kBarredUnit, unitCodes);
    // A bar covers the units below the barred unit; one the list leaves allowed is allowed again
    // on its own, with what hangs below it.
    QSet<QString> barred;
    // Trimmed as replaceRights trims them, so the walk compares the codes that were stored.
    for (const QString &code : unitCodes)
        barred.insert(code.trimmed());
    QHash<QString, QStringList> children;
    for (const QVariantMap &row : db.rows(QStringLiteral("select distinct dwdm, updwdm from hzfmb where dwdm is not null")))
        children[SqlText(row.value(QStringLiteral("updwdm")))] << SqlText(row.value(QStringLiteral("dwdm")));
    QStringList allowed;
    QSet<QString> walked;
    // Starts from every barred unit, so one below an allowed unit is walked too. With 01 and 0101
    // barred and 0101 and 0102 below 01, 0102 becomes an exception and 0101 is walked in turn.
    // Units below 0102 get no row of their own, being covered by its exception.
    QStringList toWalk(barred.cbegin(), barred.cend());
    while (!toWalk.isEmpty()) {
        const QString code = toWalk.takeLast();
        if (walked.contains(code))
            continue;   // a cycle in bad data ends here
        walked.insert(code);
        for (const QString &child : children.value(code)) {
            if (barred.contains(child))
                toWalk << child;
            else if (!allowed.contains(child))
                allowed << child;
        }
    }
    replaceRights(db, acting, userid, kAllowedBelowBar, allowed);
    tx.commit();
}

QStringList DeniedCommands(const db::Database &db, const QString &userid)
{
    return rightsOf(db, userid, kDeniedCommand);
}

void SetDeniedCommands(const db::Database &db, const Session &acting, const QString &userid, const QStringList &commands)
{
    replaceRights(db, acting, userid, kDeniedCommand, commands);
}

void SetOperatorRights(const db::Database &db, const Session &acting, const QString &userid, const QStringList &unitCodes,
                       const QStringList &commands)
{
    // Holds units and commands together: a failure in the second leaves the first uncommitted.
    db::Transaction tx(db);
    SetBarredUnits(db, acting, userid, unitCodes);
    SetDeniedCommands(db, acting, userid, commands);
    tx.commit();
}

void CreateOperatorWithRights(const db::Database &db, const Session &acting, const OperatorRecord &record,
                              const QString &password, const QStringList &unitCodes, const QStringList &commands)
{
    db::Transaction tx(db);
    // The operator has to exist first, because saving rights refuses an unknown userid.
    CreateOperator(db, acting, record, password);
    SetOperatorRights(db, acting, record.userid.trimmed(), unitCodes, commands);
    tx.commit();
}

UnitTreeNode OperatorUnitTree(const db::Database &db, const QString &userid)
{
    // A fresh session stands for the operator, so the administrator's own bars do not shape the
    // tree. The userid must be set before loadBarredUnits, which loads the bars for this session.
    Session asOperator;
    asOperator.CurUserID = userid;
    // an operator barred from the own unit works in the tree of his unit
    asOperator.CurUnitCode =
        db.scalar(QStringLiteral("select dwbm from users where userid=?"), {userid}).toString().trimmed();
    asOperator.loadBarredUnits(db);
    return OperatorWorkingTree(db, asOperator);
}

QByteArray RebuildUnitTree(const db::Database &db, const Session &acting, const QString &userid)
{
    RequireAdministrator(acting);
    RequireOperator(db, userid);
    const QByteArray bytes = treeFileBytes(OperatorUnitTree(db, userid));
    storeTree(db, userid, bytes);
    QString error;
    // The local file belongs to the logged-in user, so it is rewritten only when the administrator
    // rebuilds their own tree. Rebuilding another operator's tree changes only the database.
    if (userid == acting.CurUserID && !writeBytes(UnitTreeFilePath(), bytes, &error))
        throw Refusal(error);
    return bytes;
}

void SaveOperatorUnitTree(const db::Database &db, const Session &acting, const QString &userid, const QString &path)
{
    RequireAdministrator(acting);
    RequireOperator(db, userid);
    storeTree(db, userid, readTreeBytes(path.isEmpty() ? UnitTreeFilePath() : path));
}

bool RestoreOperatorUnitTree(const db::Database &db, const QString &userid, const QString &path, QString *error)
{
    if (error)
        error->clear();
    const QByteArray stored = db.scalar(QStringLiteral("select unittree from users where userid=?"), {userid}).toByteArray();
    // No stored tree is not an error: the result is false with the error text left empty.
    if (stored.isEmpty())
        return false;
    QByteArray bytes;
    // The cap is worked out from the stored size and limits how far the data may expand.
    if (!DecompressStream(stored, bytes, error, StoredUnitTreeSizeCap(stored.size())))
        return false;
    // a stored tree that does not read as one is not written over the operator's file
    bool readable = false;
    // The parsed tree itself is dropped; only whether it could be read matters, and the original
    // bytes are what is written.
    ParseUnitTreeFile(bytes, QStringLiteral("Bm_TreeBulid.txt"), &readable, error);
    if (!readable)
        return false;
    return writeBytes(path.isEmpty() ? UnitTreeFilePath() : path, bytes, error);
}

}  // namespace quorin::admin
