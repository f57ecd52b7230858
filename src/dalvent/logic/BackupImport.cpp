#include "dalvent/logic/BackupImport.h"

#include <QDir>

#include "assets/common/logic/ExchangeCards.h"
#include "core/data/CodeLists.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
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

// The staged columns in the order of a record's map (by name), so that a whole record is taken as it
// stands.
QStringList stagedColumns()
{
    QStringList columns = PackageCardColumnNames();
    columns.sort();
    return columns;
}

}  // namespace

BackupRecords ReadBackupFile(const QString &folder)
{
    const QDir dir(folder);
    QString found;
    if (!folder.trimmed().isEmpty())
        for (const QString &name : dir.entryList(QDir::Files))
            if (name.compare(kRecordsFile, Qt::CaseInsensitive) == 0)
                found = dir.filePath(name);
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

    // the records staged under a run of their own, with the unit added when asked
    const QStringList columns = stagedColumns();
    ScratchRun run;
    {
        db::Transaction t(main, db::TransactionStart::Writing);
        // two workstations adding the same unit wait for each other: the second finds it there
        LockRun(main, {kBackupRun, {unit}, {}});
        if (request.addUnit && !LibraryUnitName(main, unit))
            main.execute(u"insert into hzfmb (a1, dwdm, updwdm, a7) values (?, ?, ?, ?)"_s,
                         {request.unitName, unit, request.parentCode, unit});
        run = StartScratchRun(main, QString::fromUtf16(kStagedCardsTable), session);
        QList<QVariantList> rows;
        rows.reserve(records.rows.size());
        for (const QVariantMap &record : records.rows) {
            // a record of every column (as the file's reader gives them) is taken in its own order
            QVariantList row;
            row.reserve(columns.size());
            if (record.size() == columns.size()) {
                auto it = record.cbegin();
                for (qsizetype i = 0; i < columns.size() && it.key() == columns[i]; ++i, ++it)
                    row << it.value();
            }
            if (row.size() != columns.size()) {
                row.clear();
                for (const QString &c : columns)
                    row << record.value(c);
            }
            rows << std::move(row);
        }
        AppendRows(main, run, columns, rows);
        t.commit();
    }
    result.staged = int(records.rows.size());

    try {
        // the staged records are the ones in hand: converted from them, in their order, without
        // reading the run back
        // a card names its department by the main database's list
        const OfficeTexts offices(UnitDepartmentNames(main, unit));

        db::Transaction t(summary, db::TransactionStart::Writing);
        LockRun(summary, {kBackupRun, {unit}, {}});
        if (request.clear)
            ClearUnitCards(summary, unit);
        const QList<assets::ExchangeCard> cards = PackageCardsOf(records.rows, Target::Summary, offices,
                                                                 request.categories.excludedTypes(), kRecordsFile,
                                                                 result.passedOver);
        assets::ExchangeWrite how;
        how.unit = assets::UnitStamp{unit, request.unitName, request.parentCode};
        how.replaceSameNumbers = true;
        how.source = kRecordsFile;
        result.cards = assets::WriteExchangeCards(summary, session, cards, how).cards;
        t.commit();
    } catch (...) {
        DropScratchRun(main, run);
        throw;
    }
    DropScratchRun(main, run);
    return result;
}

}  // namespace quorin::dalvent
