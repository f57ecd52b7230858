// The second-level unit transfer: a folder of Paradox tables written from the unit's rows and read
// back, every file checked before anything is deleted, the imported rows the current unit's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Refusals.h"
#include "TransferDb.h"
#include "office/ParadoxTable.h"
#include "transfer/logic/SecondLevelTransfer.h"

using namespace quorin;
using namespace quorin::transfer;
using quorin::test::RefusalOf;

namespace {

// Requests built by the fixture start from this list, and a test that wants fewer groups assigns
// its own afterwards. One group can cover several tables, so the six groups lead to nineteen
// files.
const QList<AssetGroup> kEveryGroup{AssetGroup::Equipment, AssetGroup::Furniture, AssetGroup::Buildings,
                                    AssetGroup::Books, AssetGroup::Construction, AssetGroup::Other};

// Gives each test an emptied folder zcbf below the database's own directory and a code list with
// just two second-level units, 二级A and 二级B, both belonging to U1. The tests seed their own asset
// rows.
class SecondLevel : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        folder = QDir(database().dir()).filePath(QStringLiteral("zcbf"));
        // Files left by an earlier export would otherwise be read as this test's. The removal
        // takes the folder itself too, so mkpath has to make it again.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Entries already in the code list are cleared, so that the later counts of one for 二级A
        // and 二级B measure the rows inserted here and nothing else.
        db().execute(QStringLiteral("delete from classify where classify='二级部门'"));
        for (const char *name : {"二级A", "二级B"})
            insert(db(), QStringLiteral("classify"), {{QStringLiteral("classify"), QStringLiteral("二级部门")},
                                                      {QStringLiteral("name"), QString::fromUtf8(name)}, {QStringLiteral("dwbm"), QStringLiteral("U1")}});
    }
    // Puts one row into each of five tables. The code joins the unit and the second-level unit, so
    // seed U1 with 二级A gives A-U1二级A, and a row can still be recognised after its second-level
    // unit changes. The column for the second-level unit differs by table: field1 in apparatus and
    // earth, office_2 in room and zjgc, field4 in books.
    void seed(const QString &unit, const QString &second)
    {
        const QString u = QStringLiteral("dwbm");
        // The number 5 and G-OLD are values an import must not give back: an imported card has num
        // 1 and a new vrk_guid. A row still carrying G-OLD was therefore never replaced, which is
        // how later tests tell that nothing was deleted.
        insert(db(), QStringLiteral("apparatus"), {{u, unit}, {QStringLiteral("code"), QStringLiteral("A-") + unit + second}, {QStringLiteral("num"), 5},
                                                   {QStringLiteral("price"), 12.5}, {QStringLiteral("field1"), second},
                                                   {QStringLiteral("vrk_guid"), QStringLiteral("G-OLD")}});
        // 20.25, like 12.5 and 1000.5 in the other tables, has an exact binary form, so the counts
        // can compare it with = after the round trip.
        insert(db(), QStringLiteral("room"), {{u, unit}, {QStringLiteral("roomcode"), QStringLiteral("R-") + unit + second}, {QStringLiteral("state"), QStringLiteral("1")},
                                              {QStringLiteral("office_2"), second}, {QStringLiteral("buildarea"), 20.25}});
        insert(db(), QStringLiteral("earth"), {{u, unit}, {QStringLiteral("code"), QStringLiteral("E-") + unit + second}, {QStringLiteral("state"), QStringLiteral("1")},
                                               {QStringLiteral("field1"), second}});
        insert(db(), QStringLiteral("zjgc"), {{u, unit}, {QStringLiteral("itemcode"), QStringLiteral("Z-") + unit + second}, {QStringLiteral("office_2"), second},
                                              {QStringLiteral("budgetsum"), 1000.5}});
        insert(db(), QStringLiteral("books"), {{u, unit}, {QStringLiteral("code"), QStringLiteral("B-") + unit + second}, {QStringLiteral("num"), 3},
                                               {QStringLiteral("field4"), second}, {QStringLiteral("optiondate"), QStringLiteral("2020-05-06")}});
    }
    // An empty unit asks for every second-level unit, any other text for that one. The flag and
    // the name are set together, so a request with the flag but no name has to be made by hand, as
    // the refusal test does.
    SecondLevelExport exportRequest(const QString &unit = {})
    {
        SecondLevelExport r;
        r.folder = folder;
        r.groups = kEveryGroup;
        r.oneUnit = !unit.isEmpty();
        r.unit = unit;
        return r;
    }
    // The code list is asked for just when every second-level unit comes in, because an export of
    // one unit writes no classify.db. The deleteFirst field keeps its default here, and the tests
    // count on that default replacing the rows.
    SecondLevelImport importRequest(const QString &unit = {})
    {
        SecondLevelImport r;
        r.folder = folder;
        r.groups = kEveryGroup;
        r.oneUnit = !unit.isEmpty();
        r.unit = unit;
        r.codeList = unit.isEmpty();
        return r;
    }
    QString folder;
};

TEST_F(SecondLevel, AnExportReadBackGivesTheUnitsRowsWithTheirStateAndNewIdentifiers)
{
    // Both units use the same second-level name, so nothing but the unit code in dwbm separates
    // their rows.
    seed(QStringLiteral("U1"), QStringLiteral("二级A"));
    seed(QStringLiteral("U2"), QStringLiteral("二级A"));
    const QStringList written = ExportSecondLevel(db(), session.unitScope(), exportRequest());
    EXPECT_EQ(written.size(), 19);   // the intangible assets travel with the other assets
    EXPECT_EQ(written.first(), QStringLiteral("classify.db"));

    // Two changes made after the export give the import something to put right: a missing
    // code-list entry and a renamed card. Without them the checks on the name and on 二级B would
    // hold even if the import had done nothing.
    db().execute(QStringLiteral("delete from classify where classify='二级部门' and name='二级B'"));
    db().execute(QStringLiteral("update apparatus set name='改过' where dwbm='U1'"));
    // Five is one row for each table seeded for U1. U2's rows are not in the files, and the
    // code-list entry that comes back is not part of the number.
    EXPECT_EQ(ImportSecondLevel(db(), session.unitScope(), importRequest()), 5);

    // the unit's rows replaced once, another unit's rows untouched
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1'")), 1);
    // Together with the count of one above, this shows that the renamed row went away and the
    // file's row took its place, instead of being added beside it.
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1' and name='改过'")), 0);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U2' and vrk_guid='G-OLD'")), 1);
    // every apparatus row counts one; prices and areas keep their decimals
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1' and num=1 and price=12.5")), 1);
    EXPECT_EQ(count(QStringLiteral("room"), QStringLiteral("dwbm='U1' and buildarea=20.25")), 1);
    EXPECT_EQ(count(QStringLiteral("zjgc"), QStringLiteral("dwbm='U1' and budgetsum=1000.5")), 1);
    EXPECT_EQ(count(QStringLiteral("books"), QStringLiteral("dwbm='U1' and num=3 and optiondate='2020-05-06'")), 1);
    // a disposed room or plot stays disposed
    EXPECT_EQ(count(QStringLiteral("room"), QStringLiteral("dwbm='U1' and state='1'")), 1);
    EXPECT_EQ(count(QStringLiteral("earth"), QStringLiteral("dwbm='U1' and state='1'")), 1);
    // each imported card has an identifier of its own
    const QString guid = db().scalar(QStringLiteral("select vrk_guid from apparatus where dwbm='U1'")).toString();
    // Both checks are needed, since an empty identifier would also differ from G-OLD.
    EXPECT_FALSE(guid.isEmpty());
    EXPECT_NE(guid, QStringLiteral("G-OLD"));
    // the code list gets back the entry it lacked, once
    EXPECT_EQ(count(QStringLiteral("classify"), QStringLiteral("classify='二级部门' and name='二级B' and dwbm='U1'")), 1);
    // There is no condition on dwbm here, so a second 二级A entry under any unit would be found.
    EXPECT_EQ(count(QStringLiteral("classify"), QStringLiteral("classify='二级部门' and name='二级A'")), 1);
}

TEST_F(SecondLevel, OneSecondLevelUnitGoesOutAndComesInUnderTheChosenUnit)
{
    seed(QStringLiteral("U1"), QStringLiteral("二级A"));
    seed(QStringLiteral("U1"), QStringLiteral("二级B"));
    ExportSecondLevel(db(), session.unitScope(), exportRequest(QStringLiteral("二级A")));
    // SetUp emptied the folder, so the missing file shows that this export did not write it.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("classify.db"))));

    // the exported unit's rows now stand under 二级C: taken in as 二级C, they are replaced by the
    // file's rows, which are given 二级C; 二级B keeps its rows
    for (const char *move : {"update apparatus set field1='二级C' where field1='二级A'", "update room set office_2='二级C' where office_2='二级A'",
                             "update earth set field1='二级C' where field1='二级A'", "update zjgc set office_2='二级C' where office_2='二级A'",
                             "update books set field4='二级C' where field4='二级A'"})
        db().execute(QString::fromUtf8(move));
    // The new name marks the rows that stand in the database. The file was written earlier and
    // seed gives no name, so a null name after the import means that the row came from the file.
    db().execute(QStringLiteral("update apparatus set name='改过' where field1='二级C'"));
    ImportSecondLevel(db(), session.unitScope(), importRequest(QStringLiteral("二级C")));
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("field1='二级C' and code='A-U1二级A' and name is null")), 1);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("field1='二级B' and code='A-U1二级B'")), 1);
    // The files still say 二级A. A count of zero shows that the chosen unit was written over that
    // value on the way in.
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("field1='二级A'")), 0);
    EXPECT_EQ(count(QStringLiteral("zjgc"), QStringLiteral("office_2='二级C'")), 1);
    EXPECT_EQ(count(QStringLiteral("books"), QStringLiteral("field4='二级B'")), 1);

    // without deleting first the rows are added
    SecondLevelImport add = importRequest(QStringLiteral("二级C"));
    add.deleteFirst = false;
    add.groups = {AssetGroup::Furniture};
    // No furniture was seeded, so the furniture files hold no rows and the import returns 0.
    EXPECT_EQ(ImportSecondLevel(db(), session.unitScope(), add), 0);
}

TEST_F(SecondLevel, EveryFileIsCheckedBeforeAnythingIsDeleted)
{
    seed(QStringLiteral("U1"), QStringLiteral("二级A"));
    ExportSecondLevel(db(), session.unitScope(), exportRequest());
    // The damage is run after a fresh export, and the message is the exact refusal that the import
    // must then give.
    struct Case {
        const char *name;
        std::function<void()> damage;
        QString message;
    };
    // The messages name the missing file in brackets after the group's main files, so the loss of
    // fixlose.db is reported under the equipment text although apparatus.db and accessory.db are
    // there.
    const QList<Case> cases = {
        {"a later table of a group missing", [&] { QFile::remove(QDir(folder).filePath(QStringLiteral("fixlose.db"))); },
         QStringLiteral("设备数据表(apparatus.db)或设备附件数据表(accessory.db)不存在（缺少fixlose.db）")},
        {"the last group's file missing", [&] { QFile::remove(QDir(folder).filePath(QStringLiteral("zjgc.db"))); },
         QStringLiteral("在建工程(zjgc.db)不存在（缺少zjgc.db）")},
        {"the code list missing", [&] { QFile::remove(QDir(folder).filePath(QStringLiteral("classify.db"))); },
         QStringLiteral("参数表(classify.db)不存在")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new export writes back the file that the case before removed. Without it the second
        // case could still be refused for fixlose.db.
        ExportSecondLevel(db(), session.unitScope(), exportRequest());
        c.damage();
        EXPECT_EQ(RefusalOf([&] { ImportSecondLevel(db(), session.unitScope(), importRequest()); }).message(), c.message);
        EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1' and vrk_guid='G-OLD'")), 1);
    }
    // A single blank is not empty, so importRequest sets oneUnit and passes the blank on. The
    // refusal shows that a name of blanks counts as no name.
    EXPECT_EQ(RefusalOf([&] { ImportSecondLevel(db(), session.unitScope(), importRequest(QStringLiteral(" "))); }).message(),
              QStringLiteral("请指定二级单位！"));
    SecondLevelExport none = exportRequest();
    none.oneUnit = true;
    EXPECT_EQ(RefusalOf([&] { ExportSecondLevel(db(), session.unitScope(), none); }).message(), QStringLiteral("请选择要传出二级单位!"));
}

// A carried value that does not fit its column stops the import naming table, row and column;
// nothing is deleted.
TEST_F(SecondLevel, ACarriedValueThatDoesNotFitItsColumnChangesNothing)
{
    seed(QStringLiteral("U1"), QStringLiteral("二级A"));
    ExportSecondLevel(db(), session.unitScope(), exportRequest());
    const QString path = QDir(folder).filePath(QStringLiteral("apparatus.db"));
    office::ParadoxTable cards = office::ParadoxTable::read(path);
    // The column is looked up by name in any case, as its position and spelling in the file are
    // not assumed. If it is not found, the index stays at -1 and the assertion stops the test
    // before it is used.
    qsizetype code = -1;
    for (qsizetype i = 0; i < cards.columnNames().size(); ++i)
        if (cards.columnNames().at(i).compare(QStringLiteral("code"), Qt::CaseInsensitive) == 0)
            code = i;
    ASSERT_GE(code, 0);
    // With a single row in the file, the altered row is the first one, which is the 第1行 of the
    // expected message.
    ASSERT_EQ(cards.rows.size(), 1);
    // The control character stands last in the literal because a hex escape takes in any hex
    // digits that follow it.
    cards.rows[0][code] = QStringLiteral("A\x01");
    cards.write(path);
    EXPECT_EQ(RefusalOf([&] { ImportSecondLevel(db(), session.unitScope(), importRequest()); }).message(),
              QStringLiteral("表apparatus第1行：code中含有不能保存的控制字符，请删去后重新输入。"));
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1' and vrk_guid='G-OLD'")), 1);
}

// The busy line before each table is in the words the table's register gives it for the move:
// copied for every second-level unit or for one, or restored.
TEST_F(SecondLevel, EachTableIsAnnouncedInItsRegistersWordsForTheMove)
{
    seed(QStringLiteral("U1"), QStringLiteral("二级A"));
    QStringList ofOneUnit, ofEveryUnit, restored;
    // The returned function holds a reference to the list, not a copy, so the three lists must
    // outlive the calls that report into them.
    const auto recorder = [](QStringList &lines) { return [&lines](const QString &line) { lines << line; }; };
    SecondLevelExport one = exportRequest(QStringLiteral("二级A"));
    one.progress = recorder(ofOneUnit);
    ExportSecondLevel(db(), session.unitScope(), one);
    // Both exports write to the same folder. The one for every unit comes second, so the import
    // below reads its files, classify.db included.
    SecondLevelExport every = exportRequest();
    every.progress = recorder(ofEveryUnit);
    ExportSecondLevel(db(), session.unitScope(), every);
    SecondLevelImport in = importRequest();
    in.progress = recorder(restored);
    ImportSecondLevel(db(), session.unitScope(), in);

    struct Case {
        const char *name;
        const QStringList *shown;
        QStringList expected;   // in the order shown, each as often as shown
    };
    // The leading blank is part of each line. Books and book disposals share one restoring text,
    // so that case expects the same line twice.
    const QList<Case> cases = {
        {"the equipment, every unit", &ofEveryUnit,
         {QStringLiteral(" 正在拷贝仪器设备数据表,请稍候..."), QStringLiteral(" 正在拷贝仪器设备附件数据表,请稍候..."),
          QStringLiteral(" 正在拷贝仪器报损数据表,请稍候...")}},
        {"the equipment, one unit", &ofOneUnit,
         {QStringLiteral(" 正在拷贝设备数据表,请稍候..."), QStringLiteral(" 正在拷贝设备附件数据表,请稍候..."),
          QStringLiteral(" 正在拷贝设备报损数据表,请稍候...")}},
        {"furniture disposals, one unit as every unit", &ofOneUnit, {QStringLiteral(" 正在拷贝家具报损数据表,请稍候...")}},
        {"relics, every unit", &ofEveryUnit, {QStringLiteral(" 正在拷贝文物数据表,请稍候...")}},
        {"the furniture restored", &restored,
         {QStringLiteral(" 正在恢复家具设备表,请稍候..."), QStringLiteral(" 正在恢复家具设备报损表,请稍候...")}},
        {"books and their disposals restored alike", &restored,
         {QStringLiteral(" 正在恢复图书资料表,请稍候..."), QStringLiteral(" 正在恢复图书资料表,请稍候...")}},
        {"relics restored", &restored, {QStringLiteral(" 正在恢复文物及陈列品数据表,请稍候...")}},
        {"the intangible assets restored", &restored, {QStringLiteral(" 正在恢复无形资产数据表,请稍候...")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Lines of other tables are dropped, while order and repeats are kept. A line that is
        // missing, swapped or shown once too often therefore still makes the lists differ.
        QStringList shown;
        for (const QString &line : *c.shown)
            if (c.expected.contains(line))
                shown << line;
        EXPECT_EQ(shown, c.expected);
    }
}

}  // namespace
