// A backup/upload file restored into a scratch SQLite database: the engine's whole restore, its
// first reading (budgets, table list, answers) and its second (values into columns of every kind,
// row writing). The first byte chooses: bit 0 set, the file's check value is made again over the
// bytes that follow, so that changed bytes reach the body; bit 1 set, old rows are kept.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "transfer/logic/BackupFormat.h"
#include "transfer/logic/DbBackup.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

// The scratch schema: a card table and a table of every column kind, as the corpus writes them.
db::SchemaRegistry &scratchSchema()
{
    static db::SchemaRegistry &r = [] () -> db::SchemaRegistry & {
        db::SchemaRegistry &schema = db::SchemaRegistry::instance();
        schema.table(QStringLiteral("fz_cards"),
                     QStringLiteral("id:id, dwbm:v50, fixtureno:v50, name:v200, price:f, num:i, optiondate:v20, memo:t, photo:b"),
                     QStringLiteral("fuzz"));
        schema.table(QStringLiteral("fz_types"),
                     QStringLiteral("id:id, code:v20, txt:v50, memo:t, n:i, f:f, pic:b, flag:i, day:v20"), QStringLiteral("fuzz"));
        return schema;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) && file.size() >= 4) {
        file.chop(4);
        char word[4];
        qToLittleEndian<quint32>(CheckValueOf(file), word);
        file.append(word, 4);
    }
    const QString folder = fuzz::freshFolder(QStringLiteral("restore"));
    const QString path = QDir(folder).filePath(QStringLiteral("backup.dat"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        __builtin_trap();
    out.close();

    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QDir(folder).filePath(QStringLiteral("scratch.db"));
    db::Database scratch = db::Database::open(config);
    scratchSchema().ensureSchema(scratch);
    scratch.execute(QStringLiteral("insert into fz_cards (dwbm, fixtureno) values ('U1', 'OLD')"));
    try {
        DbBackup engine(scratch);
        RestoreRequest request;
        request.fileName = path;
        request.allowedTables = {QStringLiteral("fz_cards"), QStringLiteral("fz_types")};
        request.passwords = {QStringLiteral("secret1")};
        request.loadInfoFile = QDir(folder).filePath(QStringLiteral("LoadInfo.ini"));
        const bool keepOld = (data[0] & 2) != 0;
        request.deleteOldData = [keepOld](const QString &, const QString &) { return !keepOld; };
        engine.restore(request);
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    }
    scratch.close();
    return 0;
}
