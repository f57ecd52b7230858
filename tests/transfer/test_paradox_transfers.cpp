// The Paradox transfers: a delivered folder taken in by the unit's code and only read, and the
// unit's result tables copied out into a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Refusals.h"
#include "TransferDb.h"
#include "office/ParadoxTable.h"
#include "transfer/logic/ParadoxTransfers.h"

using namespace quorin;
using namespace quorin::transfer;
using quorin::test::RefusalOf;

namespace {

// Every column becomes text of width 50, whatever the real table uses. The cells of a row are
// matched to the names by position, so both lists must keep the same order.
office::ParadoxTable Table(const QStringList &names, const QList<QVariantList> &rows)
{
    office::ParadoxTable t;
    for (const QString &n : names)
        t.fields << office::ParadoxField{n, office::ParadoxType::Alpha, 50};
    t.rows = rows;
    return t;
}

class ParadoxTransfers : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        // The folder lies in the test database's directory and is wiped before each test. A table
        // file left by an earlier test would otherwise count as part of the next delivery.
        folder = QDir(database().dir()).filePath(QStringLiteral("delivered"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    // A delivery of unit U1: its cover and two tables, their rows naming another unit.
    void deliver()
    {
        // File and column names are in capitals here, while another test writes its cover as
        // fmb.db with small letters; the cover has to be found under either spelling.
        Table({QStringLiteral("DWDM"), QStringLiteral("A1"), QStringLiteral("UPDWDM")},
              {{QStringLiteral("U1"), QStringLiteral("第一中学"), QStringLiteral("U0")}})
            .write(QDir(folder).filePath(QStringLiteral("FMB.DB")));
        // Gives n equal rows under code X9 and a foreign name. Neither may survive the receipt, so
        // any row found under U1 got its code from the cover.
        const auto rows = [](int n) {
            QList<QVariantList> out;
            for (int i = 0; i < n; ++i)
                out << QVariantList{QStringLiteral("X9"), QStringLiteral("别的单位"), QStringLiteral("2024")};
            return out;
        };
        Table({QStringLiteral("dwbm"), QStringLiteral("dwname"), QStringLiteral("nd")}, rows(3))
            .write(QDir(folder).filePath(QStringLiteral("yq_cx.db")));
        Table({QStringLiteral("dwbm"), QStringLiteral("dwname"), QStringLiteral("nd")}, rows(2))
            .write(QDir(folder).filePath(QStringLiteral("class_10.db")));
    }
    QByteArray bytesOf(const QString &name) const
    {
        QFile f(QDir(folder).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ReceiveResult receive()
    {
        // The cover is read while the arguments are evaluated, before the receipt starts, so a
        // refusal over the cover comes before any table is touched. The scope is taken from the
        // session anew on each call, which lets a test bar a unit between calls.
        return ReceiveDeliveredTables(db(), session.unitScopeOfVisibleUnits(), folder, ReadDeliveredUnit(folder));
    }
    QString folder;
};

TEST_F(ParadoxTransfers, ADeliveryReplacesTheUnitsRowsByCodeAndLeavesTheFolderAsDelivered)
{
    deliver();
    // Taken before the first receipt, for comparison with the file after both runs.
    const QByteArray before = bytesOf(QStringLiteral("yq_cx.db"));
    // the unit's earlier row, a unit of the same name under another code, and another unit
    insert(db(), QStringLiteral("yq_cx"), {{QStringLiteral("dwbm"), QStringLiteral("U1")}, {QStringLiteral("nd"), QStringLiteral("2023")}});
    // U7 bears the name of U1's cover. Replacing rows by name instead of code would delete this
    // one.
    insert(db(), QStringLiteral("yq_cx"), {{QStringLiteral("dwbm"), QStringLiteral("U7")}, {QStringLiteral("dwname"), QStringLiteral("第一中学")}});
    insert(db(), QStringLiteral("jg_cx"), {{QStringLiteral("dwbm"), QStringLiteral("U1")}});

    // The second run meets the rows of the first and must replace them: yq_cx ends with 3 rows,
    // not 6. Each run reports 5 rows, 3 from yq_cx and 2 from class_10.
    for (int run = 0; run < 2; ++run) {
        const ReceiveResult result = receive();
        EXPECT_EQ(result.rows, 5);
        EXPECT_EQ(result.missing.size(), 16);
    }
    // Code, name and upper unit come from the cover, the year from the delivered row. With the
    // next count also 3, the 2023 row must be gone.
    EXPECT_EQ(count(QStringLiteral("yq_cx"), QStringLiteral("dwbm='U1' and dwname='第一中学' and updwdm='U0' and nd='2024'")), 3);
    EXPECT_EQ(count(QStringLiteral("yq_cx"), QStringLiteral("dwbm='U1'")), 3);
    EXPECT_EQ(count(QStringLiteral("class_10"), QStringLiteral("dwbm='U1'")), 2);
    EXPECT_EQ(count(QStringLiteral("yq_cx"), QStringLiteral("dwbm='U7'")), 1);
    // a table the unit did not deliver loses its earlier rows, as every table of the delivery does
    EXPECT_EQ(count(QStringLiteral("jg_cx"), QStringLiteral("dwbm='U1'")), 0);
    EXPECT_EQ(bytesOf(QStringLiteral("yq_cx.db")), before);
}

TEST_F(ParadoxTransfers, ADamagedOrAnonymousDeliveryChangesNothing)
{
    // This row is the witness: it is counted after the later refusals and must still be there
    // alone. The folder is empty at this point.
    insert(db(), QStringLiteral("yq_cx"), {{QStringLiteral("dwbm"), QStringLiteral("U1")}});
    // no folder cover table
    EXPECT_EQ(RefusalOf([&] { ReadDeliveredUnit(folder); }).message(), QStringLiteral("你选择的文件路径有误，或上报文件已被破坏!"));
    // a cover table without rows
    Table({QStringLiteral("dwdm"), QStringLiteral("a1")}, {}).write(QDir(folder).filePath(QStringLiteral("fmb.db")));
    // The cover file now exists but names no unit, which is refused in other words than a missing
    // cover.
    EXPECT_EQ(RefusalOf([&] { receive(); }).message(), QStringLiteral("你选择的上报文件已被破坏或文件信息不全，请重新上报!"));
    // a damaged table among good ones
    deliver();
    QFile bad(QDir(folder).filePath(QStringLiteral("jg_cx.db")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file is present and opens but holds no table, so it differs from a table that was not
    // delivered.
    bad.write(QByteArray(3000, '\x7f'));
    bad.close();
    RefusalOf([&] { receive(); });
    // The good yq_cx.db in the same folder would have left 3 rows under U1, so a count of 1 shows
    // that nothing of it was taken in.
    EXPECT_EQ(count(QStringLiteral("yq_cx"), QStringLiteral("dwbm='U1'")), 1);
    // a unit the operator is barred from
    QFile::remove(QDir(folder).filePath(QStringLiteral("jg_cx.db")));
    session.BarredUnits = {QStringLiteral("U1")};
    EXPECT_EQ(RefusalOf([&] { receive(); }).message(), UnitScope::outOfScopeText());
    EXPECT_EQ(count(QStringLiteral("yq_cx"), QStringLiteral("dwbm='U1'")), 1);
}

// A delivered value that does not fit its column stops the receipt naming table, row and column;
// the unit's earlier rows stay.
TEST_F(ParadoxTransfers, ADeliveredValueThatDoesNotFitItsColumnChangesNothing)
{
    deliver();
    // Overwrites the good yq_cx.db. The literal is split after \x01 because a hex escape takes in
    // all hex digits that follow, and "24" would become part of it.
    Table({QStringLiteral("dwbm"), QStringLiteral("nd")},
          {{QStringLiteral("X9"), QStringLiteral("2024")}, {QStringLiteral("X9"), QStringLiteral("20\x01" "24")}})
        .write(QDir(folder).filePath(QStringLiteral("yq_cx.db")));
    insert(db(), QStringLiteral("yq_cx"), {{QStringLiteral("dwbm"), QStringLiteral("U1")}, {QStringLiteral("nd"), QStringLiteral("2023")}});
    // Rows are counted from 1: the first row is sound and the control character sits in the
    // second.
    EXPECT_EQ(RefusalOf([&] { receive(); }).message(), QStringLiteral("表yq_cx第2行：nd中含有不能保存的控制字符，请删去后重新输入。"));
    EXPECT_EQ(count(QStringLiteral("yq_cx"), QStringLiteral("dwbm='U1' and nd='2023'")), 1);
    // class_10 was delivered sound, yet none of its rows may stay, for the receipt holds as a
    // whole or not at all.
    EXPECT_EQ(count(QStringLiteral("class_10"), QStringLiteral("dwbm='U1'")), 0);
}

TEST_F(ParadoxTransfers, TheUnitsResultRowsAreCopiedOutReplacingTheFile)
{
    insert(db(), QStringLiteral("zichang"), {{QStringLiteral("dwbm"), QStringLiteral("U1")}, {QStringLiteral("dwname"), QStringLiteral("第一中学")}});
    // The copy below runs under unitScope(), not the scope of visible units that receive() uses,
    // and this second unit's row must stay out of the file.
    insert(db(), QStringLiteral("zichang"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("dwname"), QStringLiteral("第二中学")}});
    // The earlier file has a different column, so a copy that appended or kept the old layout
    // would show when it is read back.
    Table({QStringLiteral("old")}, {{QStringLiteral("旧")}}).write(QDir(folder).filePath(QStringLiteral("zichang.db")));
    QStringList steps;
    QList<ReportCopy> chosen;
    // The entry is picked from the program's own list, so the test uses its real settings. Were
    // zichang dropped from the list, nothing would be chosen and the check of the steps would
    // fail.
    for (const ReportCopy &c : ReportCopies())
        if (c.table == QStringLiteral("zichang"))
            chosen << c;
    CopyReportTables(db(), session.unitScope(), folder, chosen, [&](const QString &s) { steps << s; });
    EXPECT_EQ(steps, QStringList{QStringLiteral(" 正在拷贝 zichang.db 表,请稍候...")});
    const office::ParadoxTable written = office::ParadoxTable::read(QDir(folder).filePath(QStringLiteral("zichang.db")));
    // Asserted, not merely expected, because first() must not be called on an empty list. The same
    // holds for the column below: indexOf gives -1 when the name is absent.
    ASSERT_EQ(written.rows.size(), 1);
    const int name = written.columnNames().indexOf(QStringLiteral("dwname"));
    ASSERT_GE(name, 0);
    EXPECT_EQ(written.rows.first().at(name).toString(), QStringLiteral("第一中学"));
    // The target folder does not exist and is refused, not created. The progress function may be
    // left out.
    EXPECT_EQ(RefusalOf([&] { CopyReportTables(db(), session.unitScope(), folder + QStringLiteral("/none"), chosen); }).message(),
              QStringLiteral("请选择目标路径！"));
}

}  // namespace
