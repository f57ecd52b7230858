/*
 * Builds the finance package: it checks the request, settles the code list, writes the task files
 * into a temporary folder, zips them with the task XML, saves the zip and, for an online run,
 * uploads it. The map of slots to file names ties the steps together: each task enters its file
 * there, and both the XML and the zip are made from it. The code list must be settled before the
 * read transaction opens, and the map must be complete before the XML is filled. Failures along
 * the way are thrown as Refusal.
 */
#include "financeexchange/logic/FinancePackage.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/OutOfScope.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/FileNames.h"
#include "core/util/Gbk.h"
#include "financeexchange/logic/CardRecords.h"
#include "financeexchange/logic/CoverTask.h"
#include "financeexchange/logic/DisposalTasks.h"
#include "financeexchange/logic/FinanceCodes.h"
#include "financeexchange/logic/FinanceServer.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/IntangibleRecords.h"
#include "financeexchange/logic/ReportTables.h"
#include "financeexchange/logic/SheetTasks.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "office/ZipFile.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// Names of five bytes or fewer are no task file's.
constexpr int kShortestName = 6;

// File names are GBK bytes, so the message converts the name before showing it. The whole file is
// held in memory while it is added to the zip.
QByteArray writtenFile(const QString &folder, const QByteArray &name)
{
    QFile file(TaskFilePath(folder, name));
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(u"任务文件无法读取：%1"_s.arg(FromGbk(name)));
    return file.readAll();
}

// Packs the task XML and the written files, in the finance software's order, into the zip at path.
void packTasks(const QString &path, const QString &folder, const QByteArray &xmlName, const QByteArray &xml,
               const TaskSlots &written)
{
    office::ZipWriter zip(path);
    // The XML is the first entry. Once ok turns false the loop ends and nothing more is added.
    bool ok = zip.isOpen() && zip.addRaw(xmlName, xml);
    for (auto it = written.constBegin(); ok && it != written.constEnd(); ++it)
        if (it.value().size() >= kShortestName)
            ok = zip.addRaw(it.value(), writtenFile(folder, it.value()));
    // close() stands first so that it runs even after a failed entry; the other way round, the
    // short circuit would skip it.
    if (!zip.close() || !ok)
        throw Refusal(u"财政数据包无法写入，请检查临时文件夹的磁盘空间。"_s);
}

}  // namespace

PackageResult BuildFinancePackage(const db::Database &db, const Session &session, const PackageRequest &request,
                                  const PackageProgress &progress)
{
    // The caller may pass no progress function, and calling an empty std::function throws.
    const auto step = [&progress](const QString &text, int percent) {
        if (progress)
            progress(text, percent);
    };
    const QString saveFolder = request.saveFolder.trimmed();
    if (saveFolder.isEmpty())
        throw Refusal(u"请选择上报文件保存路径！"_s, u"sava_file"_s);
    // Checked before any work, so a run that cannot be uploaded stops before the code list is
    // rewritten. An address shorter than 10 characters counts as not configured.
    if (request.online) {
        if (!request.server || request.server->settings().url.trimmed().size() < 10)
            throw Refusal(u"请先配置财政服务器地址信息"_s);
        if (!request.server->loggedIn())
            throw Refusal(u"请确定服务器连接情况！无法在线上报！"_s);
    }
    if (!QDir(saveFolder).exists())
        throw Refusal(u"上报文件保存路径不存在：%1"_s.arg(QDir::toNativeSeparators(saveFolder)), u"sava_file"_s);
    // Taken once and handed on, so the task files, the code list's year and the package name agree
    // even when the run passes midnight.
    const QDateTime clock = request.clock.isValid() ? request.clock : QDateTime::currentDateTime();
    // bounded(999) yields 0 to 998, and the added 1 makes it 1 to 999. A positive version in the
    // request is used as it is.
    const QString version =
        QString::number(request.version > 0 ? request.version : int(QRandomGenerator::global()->bounded(999)) + 1);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // every task reads the run's units, which were the operator's when the run was prepared: a
    // unit barred since then stops the package before anything of it is written
    for (const FinanceUnit &unit : RunUnits(db, request.run))
        if (!scope.contains(unit.code))
            throw Refusal(OutOfScopeText(unit.code));

    step(u"正在整理部门、人员和存放地点编码..."_s, 2);
    // Either branch commits a transaction of its own, so the changed code list stays even when a
    // later step refuses.
    if (request.refreshCodes)
        RefreshFinanceCodes(db, session, request.run, QString::number(clock.date().year()));
    else
        DropUnnamedFinanceCodes(db, session, request.run);
    // every task file goes into a private folder that is gone on every path
    QTemporaryDir temp;
    if (!temp.isValid())
        throw Refusal(u"无法建立临时文件夹，请检查磁盘空间。"_s);
    const QString folder = temp.path();
    TaskSlots written;
    QStringList guids;
    {
        // Opened after the code list was committed, so LoadFinanceCodes reads the new rows. The
        // tasks' reads run inside it.
        db::Transaction read(db);
        const QHash<QString, UnitFacts> facts = LoadUnitFacts(db, request.run);
        const FinanceCodes codes = LoadFinanceCodes(db, request.run);
        // The context keeps pointers to db, scope, facts and codes, so these must outlive each
        // task that uses it. The values follow the member order of CardTaskContext; reportingUnits
        // stays unset until its first use.
        const CardTaskContext context{&db, &scope, request.run, &facts, &codes, version, clock};
        // Maps the task's own count onto 10 to 60 percent: 30 of 120 gives 10 + 1500 / 120 = 22.
        // An unknown total shows 10 and avoids a division by zero.
        const TaskProgress cardProgress = [&step](const QString &text, qint64 done, qint64 total) {
            step(text, total > 0 ? int(10 + 50 * done / total) : 10);
        };
        step(u"正在生成组织机构任务..."_s, 5);
        written.insert(0, WriteCoverTask(db, request.run, clock, folder));
        for (int slot : kCodeListSlots) {
            const QByteArray name = TaskFileName(slot, clock);
            WriteTaskRecords(folder, name, LineStyle::QueryExport, CodeListRecords(db, request.run, CodeListKind(slot)));
            written.insert(slot, name);
        }
        for (const WrittenTask &task : WriteCardTasks(context, folder, cardProgress))
            written.insert(task.slot, task.name);
        step(u"正在生成资产处置任务..."_s, 62);
        const DisposalTaskFiles disposals = WriteDisposalTasks(db, request.run, facts, clock, folder);
        written.insert(15, disposals.bills);
        written.insert(16, disposals.lines);
        step(u"正在生成资产负债表和人员情况表任务..."_s, 66);
        const QByteArray institution =
            WriteBalanceSheetTask(db, request.run, facts, request.baseDate, BalanceSheet::Institution, clock, folder);
        const QByteArray administrative =
            WriteBalanceSheetTask(db, request.run, facts, request.baseDate, BalanceSheet::Administrative, clock, folder);
        const QByteArray personnel = WritePersonnelTask(db, request.run, facts, request.baseDate, clock, folder);
        // An empty name means the sheet has no file; its slot then stays out of the map, and so
        // out of the XML and the zip.
        for (const auto &sheet : {qMakePair(13, institution), qMakePair(14, administrative), qMakePair(17, personnel)})
            if (!sheet.second.isEmpty())
                written.insert(sheet.first, sheet.second);
        for (const WrittenTask &task : WriteIntangibleTask(context, folder, cardProgress))
            written.insert(task.slot, task.name);
        const QString templates =
            request.programFolder.isEmpty() ? ReportTemplateFolder() : QDir(request.programFolder).filePath(u"lsexcel/data"_s);
        const QList<QByteArray> tables = WriteReportTables(db, request.run, facts, request.baseDate, clock, templates, folder,
                                                           [&step](const QString &text) { step(text, 72); });
        // The slot is read from the eighth and ninth characters of the file name, so "07" there
        // gives slot 7. Names must keep their digits in that place: toInt gives 0 for other text,
        // and slot 0 is the cover's.
        for (const QByteArray &name : tables)
            written.insert(QString::fromLatin1(name.mid(7, 2)).toInt(), name);
        // Units without facts or with an empty guid add nothing to the list that goes into the
        // XML.
        for (const FinanceUnit &unit : RunUnits(db, request.run))
            if (const auto fact = facts.constFind(unit.code); fact != facts.constEnd() && !fact->guid.isEmpty())
                guids << fact->guid;
        // Ended here so that packing, saving and a possibly slow upload do not hold the
        // transaction open.
        read.commit();
    }

    step(u"正在生成数据集合1/6..."_s, 80);
    // A copy, since the request is const and FillTaskXml writes the file names and guids into it.
    TaskXml xml = request.taskXml;
    step(u"正在生成数据集合2/6..."_s, 82);
    FillTaskXml(xml, written, guids);
    step(u"正在生成数据集合3/6..."_s, 84);
    const QByteArray xmlBytes = WriteTaskXml(xml);
    step(u"正在生成数据集合4/6..."_s, 86);

    step(u"正在压缩文件..."_s, 90);
    // Lies in the temporary folder beside the task files and vanishes with them; only the copy
    // made below remains.
    const QString zipPath = QDir(folder).filePath(u"package.zip"_s);
    packTasks(zipPath, folder, QByteArray(kTaskXmlGuid) + ".xml", xmlBytes, written);
    const QString path = QDir(saveFolder).filePath(PackageFileName(request.ownName, clock));
    {
        // the package takes its place only whole: written beside it and renamed over it
        QFile zip(zipPath);
        QSaveFile out(path);
        // The chain stops at the first failure, and without commit() QSaveFile drops what it
        // wrote, so an earlier package at that path stays untouched. The byte count must match the
        // zip's full size.
        const bool copied = zip.open(QIODevice::ReadOnly) && zip.size() > 0 && out.open(QIODevice::WriteOnly)
                            && out.write(zip.readAll()) == zip.size() && out.commit();
        if (!copied)
            throw Refusal(u"财政数据包无法保存：%1"_s.arg(QDir::toNativeSeparators(path)), u"sava_file"_s);
    }
    const QString where = u"数据放在\"%1\""_s.arg(QDir::toNativeSeparators(path));
    PackageResult result{path, u"财政要求规范离线数据生成完成！\r\r"_s + where};
    if (request.online) {
        step(u"正在准备上传文件..."_s, 95);
        try {
            request.server->upload(path);
        } catch (const Refusal &refused) {
            // The package is already saved when the upload is refused, so the message adds its
            // path and the operator can still find the file.
            throw Refusal(refused.message() + u"\r\r"_s + where);
        }
        result.message += u"\r\r上报成功"_s;
    }
    // Reached only on success; a refusal leaves the progress at the last step shown.
    step(QString(), 100);
    return result;
}

}  // namespace quorin::financeexchange
