// The summary import of a received upload file: the file is restored into a scratch receive
// database as the receiving console does, its units are listed, every one is ticked as received
// and taken over into a scratch summary database (the checks, the copy of each table of the list,
// the unit library). The input is the upload file.
#include <QDir>
#include <QFile>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "summary/logic/SummaryImport.h"
#include "transfer/logic/DbBackup.h"

using namespace quorin;

namespace {

// The core's tables, the tables the import's list names that travel with cards, and the annual
// tables of its own (the annual check record comes with them, declared by its owner): enough for
// every step of the import to run.
const QStringList &declaredTables()
{
    static const QStringList tables = [] {
        schema::registerCoreTables();
        db::SchemaRegistry &r = db::SchemaRegistry::instance();
        const QString unit = QStringLiteral("id:id, dwbm:v50, updwdm:v50, dwname:v200, nd:v10, ");
        r.table(QStringLiteral("apparatus"), unit + QStringLiteral("fixtureno:v50, name:v200, price:f, num:i, memo:t, photo:b"),
                QStringLiteral("fuzz"));
        r.table(QStringLiteral("house"), unit + QStringLiteral("code:v50, usezy:v20, usecz_p:v20"), QStringLiteral("fuzz"));
        summary::DeclareImportTables(r);
        return r.tableNames();
    }();
    return tables;
}

db::Database scratchDatabase(const QString &folder, const QString &name)
{
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QDir(folder).filePath(name);
    db::Database db = db::Database::open(config);
    db::SchemaRegistry::instance().ensureSchema(db);
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList &tables = declaredTables();
    const QString folder = fuzz::freshFolder(QStringLiteral("summaryimport"));
    const QString path = QDir(folder).filePath(QStringLiteral("upload.dat"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            __builtin_trap();
    }
    db::Database receive = scratchDatabase(folder, QStringLiteral("receive.db"));
    db::Database main = scratchDatabase(folder, QStringLiteral("summary.db"));
    main.execute(QStringLiteral("insert into fmb (dwdm, a7, a1, xx_1) values ('TOP', 'TOP', '教育局', '001')"));
    try {
        transfer::DbBackup engine(receive);
        transfer::RestoreRequest request;
        request.fileName = path;
        request.allowedTables = tables;
        request.passwords = {transfer::UploadFilePassword()};
        request.loadInfoFile = QDir(folder).filePath(QStringLiteral("LoadInfo.ini"));
        engine.restore(request);

        Session session;
        session.CurUserID = QStringLiteral("00000");
        session.CurUnitCode = QStringLiteral("TOP");
        session.loadBarredUnits(main);
        summary::ImportRequest import;
        import.year = QStringLiteral("2013");
        import.overwrite = true;
        import.units = summary::ReceivedUnits(receive);
        for (summary::ReceivedUnit &u : import.units)
            u.ticked = true;
        summary::ImportReceivedUnits(main, receive, session.unitScopeOfVisibleUnits(), import);
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    }
    main.close();
    receive.close();
    return 0;
}
