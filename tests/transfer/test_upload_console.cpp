// Writing upload files and splitting units into them by way of the receive database, on both engines.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "DiskFull.h"
#include "Refusals.h"
#include "TransferDb.h"
#include "TransferFiles.h"
#include "core/data/Refusal.h"
#include "transfer/logic/ReportIntakes.h"
#include "transfer/logic/UploadConsole.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

using transfer::test::FileTableOf;
using transfer::test::ReadBackupFile;

// Holds two furniture cards, F1 of U1 and F2 of U2. A file for one unit must therefore carry one
// fitment row and a file for both must carry two, which most of the row counts below rest on.
class UploadConsole : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        seedUnitLibrary();
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F1")}, {QStringLiteral("name"), QStringLiteral("书桌")},
                                                 {QStringLiteral("dwbm"), QStringLiteral("U1")}});
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F2")}, {QStringLiteral("name"), QStringLiteral("书柜")},
                                                 {QStringLiteral("dwbm"), QStringLiteral("U2")}});
    }
    // Each test has its own directory, which Qt deletes with the fixture, so files of one test are
    // not seen by the next.
    QTemporaryDir dir;
};

TEST_F(UploadConsole, FurnitureAloneWritesFourteenTablesAndTheDescription)
{
    DbBackup engine(db());
    UploadFileRequest request;
    request.fileName = dir.filePath(QStringLiteral("up.dat"));
    // Just the furniture flag is set. It brings fitment and fitlose, and the twelve tables that go
    // into each upload file make up the fourteen.
    request.classes = {false, true, false, false, false};
    // Without the script the description ends after the user's text, so it can be compared whole.
    request.includeScript = false;
    // A fixed time makes the description predictable. It also shows the format: month and day are
    // written without leading zeros, hour and minute with two digits, as in 2013年5月7日09:05.
    request.when = QDateTime(QDate(2013, 5, 7), QTime(9, 5));
    WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), request);

    const BackupContent file = ReadBackupFile(request.fileName);
    QStringList names;
    for (const FileTable &t : file.tables)
        names << t.name;
    EXPECT_EQ(names, (QStringList{"fitment", "fitlose", "fmb", "wxzc", "wxfj", "wxbs", "fzj", "zichang", "ndjc", "dwgkb",
                                  "czxl", "department", "N_czb_gzbb", "N_czb_hzbb"}));
    // The description is stored as GBK bytes and has to be decoded first. Its lines end in a
    // carriage return alone, and an empty user text is written as <无>.
    EXPECT_EQ(DecodeGbk(file.description),
              QStringLiteral("备份内容:手工备份数据\r表数目:14\r备份时间:2013年5月7日09:05\r用户备份信息:<无>\r"));
    EXPECT_EQ(FileTableOf(file, QStringLiteral("fitment"))->rowCount, 2);
}

TEST_F(UploadConsole, EveryClassListsItsTablesBeforeTheFixedOnes)
{
    // Default flags stand for all classes. Of the 31 tables 12 are fixed, as the last check shows,
    // so the five classes together bring 19.
    const QList<BackupTable> all = UploadTables({});
    ASSERT_EQ(all.size(), 31);
    EXPECT_EQ(all.at(3).name, QStringLiteral("bdk"));
    // The condition has neither a where nor an and in front, and it limits the change records in
    // the file to adjustments.
    EXPECT_EQ(all.at(3).condition, QStringLiteral(" classify='调整'"));
    EXPECT_EQ(UploadTables({false, false, false, false, false}).size(), 12);
}

TEST_F(UploadConsole, TheScriptFollowsTheDescription)
{
    DbBackup engine(db());
    UploadFileRequest request;
    request.fileName = dir.filePath(QStringLiteral("script.dat"));
    request.classes = {false, true, false, false, false};
    request.userText = QStringLiteral("一季度");
    WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), request);
    // The request leaves includeScript at its default, so this test also shows that the script is
    // written unless it is switched off.
    const QString description = DecodeGbk(ReadBackupFile(request.fileName).description);
    EXPECT_TRUE(description.contains(QStringLiteral("用户备份信息:一季度\rSQL脚本:\r"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("fitment"), Qt::CaseInsensitive));
}

TEST_F(UploadConsole, SplitWritesAFilePerUnitWithItsOwnRows)
{
    // The split passes units through this second database: it is cleared, filled with a unit's
    // rows and then written out as that unit's file. Its former contents are lost.
    quorin::test::TestDatabase receive(true);
    DbBackup engine(db());
    SplitRequest request;
    request.units = {{QStringLiteral("U1"), QStringLiteral("第一中学")}, {QStringLiteral("U2"), QStringLiteral("第二中学")}};
    // The folder does not exist yet, so the split has to create it.
    request.folder = dir.filePath(QStringLiteral("text"));
    request.file.includeScript = false;
    const QStringList files = SplitUploadFiles(engine, db(), receive.db(), session.unitScopeOfVisibleUnits(), request);
    // An assertion, not an expectation, because the second entry is used right after it.
    ASSERT_EQ(files, (QStringList{dir.filePath(QStringLiteral("text/第一中学.dat")), dir.filePath(QStringLiteral("text/第二中学.dat"))}));

    const BackupContent second = ReadBackupFile(files.at(1));
    const FileTable *fitment = FileTableOf(second, QStringLiteral("fitment"));
    ASSERT_NE(fitment, nullptr);
    EXPECT_EQ(fitment->rowCount, 1);
    // The cover table fmb must also be cut down to the one unit, not just the asset tables.
    const FileTable *cover = FileTableOf(second, QStringLiteral("fmb"));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->rowCount, 1);
    // the receive database holds the last unit only; the engine is back on the main database
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 1);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select dwbm from fitment")).toString(), QStringLiteral("U2"));
    EXPECT_TRUE(receive.db().tableExists(QStringLiteral("fitment_ls")));
    // Connection names are compared because they tell which database the engine is working on.
    EXPECT_EQ(engine.database().connectionName(), db().connectionName());
}

// Units named by another unit's data: a name that climbs out of the folder, an absolute path, and
// two units of one name. Each unit gets one file of its own, inside the chosen folder.
TEST_F(UploadConsole, SplitWritesOnlyInsideTheChosenFolderOneFilePerUnit)
{
    // Both units get the same name in hzfmb, but each has its own code and an xx_1 value such as
    // 1U3. Each also gets one card, F-U3 or F-U4, by which its file can be recognised later.
    for (const char *unit : {"U3", "U4"}) {
        db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values (?,?,'U1','同名学校',?)"),
                     {QString::fromLatin1(unit), QString::fromLatin1(unit), QStringLiteral("1") + QString::fromLatin1(unit)});
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F-") + QString::fromLatin1(unit)},
                                                 {QStringLiteral("dwbm"), QString::fromLatin1(unit)}});
    }
    quorin::test::TestDatabase receive(true);
    DbBackup engine(db());
    SplitRequest request;
    request.units = {{QStringLiteral("U1"), QStringLiteral("../../x")}, {QStringLiteral("U2"), QStringLiteral("/tmp/x")},
                     {QStringLiteral("U3"), QStringLiteral("同名学校")}, {QStringLiteral("U4"), QStringLiteral("同名学校")}};
    request.folder = dir.filePath(QStringLiteral("out/sub"));
    request.file.includeScript = false;
    const QStringList files = SplitUploadFiles(engine, db(), receive.db(), session.unitScopeOfVisibleUnits(), request);
    // Slashes become underscores and the leading dots go, so neither name can leave the folder.
    // The two units named 同名学校 both carry their code, the first one as well, while names that
    // occur once stay without it.
    EXPECT_EQ(files, (QStringList{dir.filePath(QStringLiteral("out/sub/_._x.dat")), dir.filePath(QStringLiteral("out/sub/_tmp_x.dat")),
                                  dir.filePath(QStringLiteral("out/sub/同名学校_U3.dat")),
                                  dir.filePath(QStringLiteral("out/sub/同名学校_U4.dat"))}));

    // nothing anywhere else under the test's folder, and each file holds its own unit's card
    QStringList written;
    // The whole temporary directory is searched, not just out/sub. A name like ../../x taken
    // literally from there would land in the directory's root, and this walk would find it.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        written << it.next();
    // The iterator promises no order, so both lists are sorted before they are compared.
    written.sort();
    QStringList expected = files;
    expected.sort();
    EXPECT_EQ(written, expected);
    // The entries stand in the order of request.units, which is also the order of the returned
    // files, so one index serves both lists.
    const QStringList cardsOf{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F-U3"), QStringLiteral("F-U4")};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto file = ReadBackupFile(files.at(i));   // kept: the table points into it
        const FileTable *fitment = FileTableOf(file, QStringLiteral("fitment"));
        ASSERT_NE(fitment, nullptr);
        ASSERT_EQ(fitment->rows.size(), 1) << files.at(i).toStdString();
        QStringList values;
        // Every value of the row is decoded and searched, so the test does not depend on where the
        // card number stands among the columns.
        for (const FileValue &v : fitment->rows.first())
            values << DecodeGbk(v.bytes);
        EXPECT_TRUE(values.contains(cardsOf.at(i))) << values.join(u'|').toStdString();
    }
}

TEST(SplitFileNames, ANameThatRepeatsInAnyCaseCarriesTheUnitCode)
{
    // School and school differ in case alone and would be one file on some file systems, so both
    // carry their code, with the slash of A/2 made an underscore. A4 has no name and falls back to
    // its code, which clashes with the units named A4. The last entry repeats both name and code
    // and is told apart by _2.
    EXPECT_EQ(SplitFileNames({{QStringLiteral("A1"), QStringLiteral("School")}, {QStringLiteral("A/2"), QStringLiteral("school")},
                              {QStringLiteral("A3"), QStringLiteral("小学")}, {QStringLiteral("A4"), QString()},
                              {QStringLiteral("A5"), QStringLiteral("A4")}, {QStringLiteral("A5"), QStringLiteral("A4")}}),
              (QStringList{QStringLiteral("School_A1.dat"), QStringLiteral("school_A_2.dat"), QStringLiteral("小学.dat"),
                           QStringLiteral("A4_A4.dat"), QStringLiteral("A4_A5.dat"), QStringLiteral("A4_A5_2.dat")}));
}

TEST_F(UploadConsole, AUnitWithoutANameInTheTreeIsWrittenUnderItsCodeAndKeepsItsName)
{
    quorin::test::TestDatabase receive(true);
    DbBackup engine(db());
    SplitRequest request;
    // The label has no bracket, so SplitUnitNameOf gives an empty name and the file is named after
    // the code U2.
    request.units = {{QStringLiteral("U2"), SplitUnitNameOf(QStringLiteral("U2.第二中学"))}};
    request.folder = dir.filePath(QStringLiteral("text"));
    request.file.includeScript = false;
    EXPECT_EQ(SplitUploadFiles(engine, db(), receive.db(), session.unitScopeOfVisibleUnits(), request),
              QStringList{dir.filePath(QStringLiteral("text/U2.dat"))});
    // An empty name in the request must not overwrite the name that the unit's own data carries.
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select a1 from fmb")).toString(), QStringLiteral("第二中学"));
}

TEST_F(UploadConsole, AllUnitsInOneFileKeepTheirOwnNames)
{
    quorin::test::TestDatabase receive(true);
    // Gives U1 a row in hzfmb with its name, from which its cover is expected to be filled.
    db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"));
    DbBackup engine(db());
    SplitRequest request;
    request.units = {{QStringLiteral("U1"), QStringLiteral("第一中学")}, {QStringLiteral("U2"), QStringLiteral("第二中学")}};
    // With this flag off, the split writes one file under fileName, and the folder is not needed.
    request.onePerUnit = false;
    request.fileName = dir.filePath(QStringLiteral("all.dat"));
    request.file.includeScript = false;
    SplitUploadFiles(engine, db(), receive.db(), session.unitScopeOfVisibleUnits(), request);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 2);
    // The order by makes the first row U1's and the second U2's, so each name can be checked
    // against its own unit. With several units in one file, no single name may be written over all
    // covers.
    const QList<QVariantMap> covers = receive.db().rows(QStringLiteral("select dwdm, a1 from fmb order by dwdm"));
    ASSERT_EQ(covers.size(), 2);
    EXPECT_EQ(covers.at(0).value(QStringLiteral("a1")).toString(), QStringLiteral("第一中学"));
    EXPECT_EQ(covers.at(1).value(QStringLiteral("a1")).toString(), QStringLiteral("第二中学"));
    // FileTableOf points into the content it is given. The temporary lives until the end of this
    // statement, so the pointer may be read here but not kept.
    EXPECT_EQ(FileTableOf(ReadBackupFile(request.fileName), QStringLiteral("fitment"))->rowCount, 2);
}

TEST_F(UploadConsole, NoUnitIsRefusedBeforeTheReceiveDatabaseIsCleared)
{
    quorin::test::TestDatabase receive(true);
    // A row that no split would bring in. If it is still there afterwards, the refusal came before
    // the clearing.
    receive.db().execute(QStringLiteral("insert into fitment (fitmentno, dwbm) values ('R1', 'U9')"));
    DbBackup engine(db());
    SplitRequest request;
    request.onePerUnit = false;
    request.fileName = dir.filePath(QStringLiteral("none.dat"));
    // The request has no units at all, which must not be taken to mean all of them.
    EXPECT_THROW(SplitUploadFiles(engine, db(), receive.db(), session.unitScopeOfVisibleUnits(), request), Refusal);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 1);
    EXPECT_FALSE(QFile::exists(request.fileName));
}

TEST_F(UploadConsole, AnUnreadableTableStopsTheWriteWithNoFile)
{
    quorin::test::TestDatabase broken(true);
    // The table czxl is one of the fixed ones, written whatever classes are chosen, so its loss
    // affects any upload file.
    broken.db().execute(QStringLiteral("drop table czxl"));
    DbBackup engine(broken.db());
    UploadFileRequest request;
    request.fileName = dir.filePath(QStringLiteral("broken.dat"));
    request.includeScript = false;
    EXPECT_THROW(WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), request), Refusal);
    // A file left behind without one of its tables could be taken for a complete upload.
    EXPECT_FALSE(QFile::exists(request.fileName));
}

TEST_F(UploadConsole, AReceivedFileReplacesWhatTheReceiveDatabaseHeld)
{
    quorin::test::TestDatabase receive(true);
    receive.db().execute(QStringLiteral("insert into fitment (fitmentno, dwbm) values ('R1', 'U9')"));
    // The file below carries furniture but no equipment. This row shows what happens to a table
    // that the file does not mention.
    receive.db().execute(QStringLiteral("insert into apparatus (dwbm) values ('U9')"));
    DbBackup engine(db());
    UploadFileRequest file;
    file.fileName = dir.filePath(QStringLiteral("furniture.dat"));
    file.classes = {false, true, false, false, false};
    file.includeScript = false;
    WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);

    ReceiveUploadFile(engine, receive.db(), {file.fileName, {}, {}});
    // Two rows are F1 and F2 from the file. With R1 kept there would be three.
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment")).toInt(), 2);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitment where fitmentno='R1'")).toInt(), 0);
    // emptied though the file does not carry it
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 0);
    EXPECT_EQ(engine.database().connectionName(), db().connectionName());
}

// A receive keeps what its file filled, for the summary import to replace that alone: the tables
// the clerk let it restore, the change records as adjustments only. A split keeps nothing.
TEST_F(UploadConsole, AReceiveKeepsTheTablesItsFileFilled)
{
    quorin::test::TestDatabase receive(true);
    DbBackup engine(db());
    UploadFileRequest file;
    file.fileName = dir.filePath(QStringLiteral("up.dat"));
    file.classes = {true, true, false, false, false};
    file.includeScript = false;
    WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);
    // Before any receive the answer is no value at all, which differs from a receive that filled
    // no tables.
    EXPECT_FALSE(ReceivedTables(receive.db()).has_value());

    // The function is asked for each table whether it may be restored. It turns down fitlose,
    // which must then be missing from the kept list although the file carries it.
    ReceiveRequest request{file.fileName, false, [](const QString &table, const QString &) {
                               return table != QStringLiteral("fitlose");
                           }, {}};
    ReceiveUploadFile(engine, receive.db(), request);
    const auto carried = ReceivedTables(receive.db());
    ASSERT_TRUE(carried.has_value());
    QStringList tables = carried->keys();
    tables.sort();
    // Names are kept in lower case, so the file's N_czb_gzbb appears as n_czb_gzbb. The count
    // works out as four tables for equipment, two for furniture and twelve fixed ones, less the
    // refused fitlose, which makes 17.
    EXPECT_EQ(tables, (QStringList{"accessory", "apparatus", "bdk", "czxl", "department", "dwgkb", "fitment", "fixlose",
                                   "fmb", "fzj", "n_czb_gzbb", "n_czb_hzbb", "ndjc", "wxbs", "wxfj", "wxzc", "zichang"}));
    // An empty condition stands for the whole table. The one for bdk begins with and, so that it
    // can follow another condition, and its value is passed as a parameter and not written into
    // the text.
    EXPECT_EQ(carried->value(QStringLiteral("fitment")).text, QString());
    EXPECT_EQ(carried->value(QStringLiteral("bdk")).text, QStringLiteral(" and classify=?"));
    EXPECT_EQ(carried->value(QStringLiteral("bdk")).params, QVariantList{QStringLiteral("调整")});

    // The rows now come from the main database and not from a received file, so the record of the
    // earlier receive no longer describes them and has to go.
    CopyUnitsToReceiveDatabase(db(), receive.db(), session.unitScopeOfVisibleUnits(), {{QStringLiteral("U2"), {}}});
    EXPECT_FALSE(ReceivedTables(receive.db()).has_value());
}

// The receive database holds U1's file; U2's file fills the disk at its disposals, after its cards
// went in. The receive ends with the one message of a full disk (though the console goes on after
// errors) and the receive database holds U1's rows as before: never the rows of two units mixed.
TEST_F(UploadConsole, AReceiveIntoAFullDiskLeavesTheReceiveDatabaseAsItWas)
{
    quorin::test::TestDatabase u2(true);
    insert(u2.db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F2")}, {QStringLiteral("dwbm"), QStringLiteral("U2")}});
    // Each disposal has a text of 1000 characters, four characters repeated 250 times, so sixty
    // rows need far more room than the one card before them.
    for (int i = 1; i <= 60; ++i)
        insert(u2.db(), QStringLiteral("fitlose"), {{QStringLiteral("id"), i}, {QStringLiteral("fitmentno"), QStringLiteral("F2")},
                                                    {QStringLiteral("dwbm"), QStringLiteral("U2")},
                                                    {QStringLiteral("abstract"), QStringLiteral("处置说明").repeated(250)}});
    // This engine stands on U2's database, not on the fixture's, so the file it writes holds the
    // rows inserted above.
    DbBackup engine(u2.db());
    engine.setContinueHandler([](const QString &) { return true; });   // "继续" at every error
    UploadFileRequest file;
    file.fileName = dir.filePath(QStringLiteral("u2.dat"));
    file.classes = {false, true, false, false, false};
    file.includeScript = false;
    WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);

    quorin::test::TestDatabase receive(true);
    insert(receive.db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F1")}, {QStringLiteral("dwbm"), QStringLiteral("U1")}});
    insert(receive.db(), QStringLiteral("fitlose"), {{QStringLiteral("id"), 1}, {QStringLiteral("fitmentno"), QStringLiteral("F1")},
                                                     {QStringLiteral("dwbm"), QStringLiteral("U1")}});
    // The columns are added before the contents are recorded, so they are on both sides of the
    // later comparison and do not show up as a difference.
    AddReceiveColumns(receive.db());
    const QStringList before = quorin::test::DatabaseContents(receive.db());
    {
        // The object lives in a block of its own, so the shortage ends with the block, before the
        // contents are compared and the file is received again.
        quorin::test::DiskFull full(receive.db(), QStringLiteral("fitlose"));
        // The error is caught by hand because its text is checked too: the sentence must be the
        // one for a full disk, and the engine must keep the same message for its caller.
        try {
            ReceiveUploadFile(engine, receive.db(), {file.fileName, {}, {}});
            ADD_FAILURE() << "received into a full disk";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.sentence(), db::diskFullText());
            EXPECT_EQ(engine.errorMessage(), e.message());
        }
        // A transaction left open would take in whatever is written next, so the receive has to
        // end its own before the error reaches the caller.
        EXPECT_FALSE(receive.db().inTransaction());
    }
    // The whole contents are compared, not just the two furniture tables, because a receive also
    // empties tables that the file does not carry.
    EXPECT_EQ(quorin::test::DatabaseContents(receive.db()), before);

    // with room again, U2's file is received whole
    ReceiveUploadFile(engine, receive.db(), {file.fileName, {}, {}});
    for (const QString &table : {QStringLiteral("fitment"), QStringLiteral("fitlose")})
        EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from %1 where dwbm <> 'U2'").arg(table)).toInt(), 0) << table;
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from fitlose")).toInt(), 60);
}

TEST_F(UploadConsole, AFileNamingATableOutsideTheReceiveListsIsRefused)
{
    quorin::test::TestDatabase receive(true);
    DbBackup engine(db());
    BackupRequest request;
    request.fileName = dir.filePath(QStringLiteral("users.dat"));
    // A plain backup accepts any table, while WriteUploadFile chooses from its own list. The file
    // is therefore made with engine.backup, so that it is readable and differs just in the table
    // it names.
    request.tables = {{QStringLiteral("users"), {}, {}}};
    engine.backup(request);
    EXPECT_THROW(ReceiveUploadFile(engine, receive.db(), {request.fileName, {}, {}}), Refusal);
}

TEST(SplitUnitName, IsTheTextBetweenTheDotAndTheBracket)
{
    EXPECT_EQ(SplitUnitNameOf(QStringLiteral("001.A[01")), QStringLiteral("A"));
    // The name starts after the first dot, and later dots belong to it, so 单位.分部 stays whole.
    EXPECT_EQ(SplitUnitNameOf(QStringLiteral("001.单位.分部[01")), QStringLiteral("单位.分部"));
    // Without a bracket there is no name to cut out and the result is empty. The split then names
    // the file after the unit's code.
    EXPECT_EQ(SplitUnitNameOf(QStringLiteral("001.A")), QString());
}

}  // namespace
