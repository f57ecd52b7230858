#include "dalvent/logic/BackupImport.h"

#include "assets/common/logic/Departments.h"
#include "assets/common/logic/ExchangeCards.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Failures.h"
#include "core/util/FileNames.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/CardImport.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/PackageCards.h"
#include "office/GbkLines.h"
#include "office/OfficeError.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

const QString kRecordsFile = u"assetsCfg.txt"_s;
// The run's lock: one backup of a unit at a time.
const QString kBackupRun = u"备份文件导汇总"_s;

// The database a connection works in: its file, or its server, database and schema.
QString DatabaseOf(const db::Database &db)
{
    if (db.engine() == db::Engine::SQLite)
        return db.scalar(u"select file from pragma_database_list where name='main'"_s).toString();
    return db
        .scalar(u"select coalesce(host(inet_server_addr()), '') || ':' || coalesce(inet_server_port(), 0) || '/'"
                u" || current_database() || '/' || current_schema()"_s)
        .toString();
}

// Two connections to one database (whose writing transactions wait for each other's locks).
bool SameDatabaseApart(const db::Database &a, const db::Database &b)
{
    return a.connectionName() != b.connectionName() && a.engine() == b.engine() && DatabaseOf(a) == DatabaseOf(b);
}

}  // namespace

BackupRecords ReadBackupFile(const QString &folder)
{
    const QString found = FileInFolder(folder, kRecordsFile);
    if (found.isEmpty())
        throw Refusal(u"所选文件夹中没有卡片备份文件%1，请重新选择文件夹。"_s.arg(kRecordsFile));
    const QByteArray bytes = office::GbkLineReader::ReadFile(found);
    ReadBudget budget = office::officeBudget(found, office::GbkLineLimits());
    return ReadBackupRecords(bytes, budget);
}

QStringList LibraryUnitCodes(const db::Database &main, const UnitScope &scope)
{
    const SqlCondition units = scope.condition(u"dwdm"_s);
    QStringList codes;
    for (const QVariantMap &row : main.rows(u"select dwdm from hzfmb where 1=1%1 order by dwdm"_s.arg(units.text), units.params))
        codes << row.value(u"dwdm"_s).toString();
    return codes;
}

std::optional<QString> LibraryUnitName(const db::Database &main, const QString &code)
{
    const QVariantMap row = main.row(u"select a1 from hzfmb where dwdm=?"_s, {code});
    if (row.isEmpty())
        return std::nullopt;
    return row.value(u"a1"_s).toString();
}

BackupImportResult ImportBackupRecords(const db::Database &main, const db::Database &summary, const Session &session,
                                       const BackupRecords &records, const BackupImportRequest &request)
{
    const QString unit = request.unitCode.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择组织结构代码！"_s, u"ComboBox1"_s);
    session.unitScopeOfVisibleUnits().require(unit);
    BackupImportResult result;

    // The step the run is at, named by a failure of the database, and what is kept by then: the
    // main database's part (the unit added, the records staged), the cards.
    QString step = u"暂存卡片备份记录"_s;
    bool mainKept = false;
    bool unitAdded = false;
    bool cardsKept = false;
    try {
        // the records staged under a run of their own
        static const QStringList columns = PackageCardColumnNames();
        db::Transaction staging(main, db::TransactionStart::Writing);
        // two workstations adding the same unit wait for each other: the second finds it there
        LockRun(main, {kBackupRun, {unit}, {}});
        const ScratchRun run = StartScratchRun(main, QString::fromUtf16(kStagedCardsTable), session);
        {
            QList<QVariantList> rows;
            rows.reserve(records.rows.size());
            // a record holds its values in the columns' order: staged as it stands
            for (const PackageRecord &record : records.rows)
                rows << record.values();
            // a failing import rolls the staging back whole: the rows need no savepoint of their own
            AppendRows(main, run, columns, rows, 0, db::BatchUndo::WithCaller);
        }
        result.staged = int(records.rows.size());

        // The staged records are the ones in hand: converted from them, in their order, without
        // reading the run back. The unit goes into the library (of `library`, a connection to the
        // main database) with the cards, in the transaction that keeps them or the one committed
        // just before theirs (`beforeCommit`): a refused or failed import leaves it as it was.
        const auto convert = [&](const db::Database &library, const std::function<void()> &beforeCommit) {
            step = u"把卡片写入汇总库"_s;
            // a card names its department by the main database's list
            const OfficeTexts offices(assets::UnitDepartmentNames(main, unit));

            db::Transaction t(summary, db::TransactionStart::Writing);
            LockRun(summary, {kBackupRun, {unit}, {}});
            if (request.addUnit && !LibraryUnitName(library, unit)) {
                library.execute(u"insert into hzfmb (a1, dwdm, updwdm, a7) values (?, ?, ?, ?)"_s,
                                {request.unitName, unit, request.parentCode, unit});
                unitAdded = true;
            }
            if (request.clear)
                ClearUnitCards(summary, unit);
            assets::ExchangeWrite how;
            how.unit = assets::UnitStamp{unit, request.unitName, request.parentCode};
            how.replaceSameNumbers = true;
            how.source = kRecordsFile;
            // the records and the departments are in hand: the cards are made beside the writing
            how.sourceApart = true;
            // the package's mapping refuses a number met twice in a table
            how.numbersOnce = true;
            // each card goes into its row as it is made, none kept
            const QStringList excluded = request.categories.excludedTypes();
            const auto cards = [&](const assets::ExchangeCardSink &sink) {
                ForEachPackageCard(records.rows, Target::Summary, offices, excluded, kRecordsFile, result.passedOver, sink);
            };
            result.cards = assets::WriteExchangeCards(summary, session, cards, how).cards;
            step = u"保存导入的数据"_s;
            if (beforeCommit)
                beforeCommit();
            t.commit();
        };

        if (SameDatabaseApart(main, summary)) {
            // the summary database is the main one on a connection of its own, which would wait for
            // this one's lock: the staged run is committed first and dropped once the cards are in;
            // the unit goes in with the cards, on their connection
            staging.commit();
            try {
                convert(summary, {});
            } catch (...) {
                DropScratchRun(main, run);
                throw;
            }
            cardsKept = true;
            step = u"清除暂存的备份记录"_s;
            DropScratchRun(main, run);
            return result;
        }
        // the staged run is dropped in the transaction that wrote it, so it is never left behind nor
        // written out: a failing conversion takes it back with the rest
        if (main.connectionName() == summary.connectionName()) {
            convert(main, {});
            EndScratchRun(main, run);
            staging.commit();   // the cards' own commit
            return result;
        }
        // another database: the main one's part is committed just before the cards', so that a
        // failure before them keeps nothing of either
        convert(main, [&] {
            EndScratchRun(main, run);
            staging.commit();
            mainKept = true;
        });
        return result;
    } catch (const db::DbError &e) {
        const QString outcome = cardsKept               ? u"卡片已全部导入，暂存的备份记录未能清除。"_s
                                : mainKept && unitAdded ? u"卡片都没有导入，单位已加入单位库。"_s
                                                        : u"卡片都没有导入，单位库保持原样。"_s;
        throw db::DbError(db::withLine(e.message(), u"%1时出错，%2"_s.arg(step, outcome)), e.sql(), e.cause());
    }
}

}  // namespace quorin::dalvent
