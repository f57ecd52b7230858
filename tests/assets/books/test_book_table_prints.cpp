// The two A3 tables as laid out: their titles, the unit and period lines, the ruled headings, one
// line per stored row in the order of the table, the signature lines, A3 portrait in the serif faces.

#include <gtest/gtest.h>

#include "BooksDb.h"
#include "assets/books/logic/BookChangeTable.h"
#include "assets/books/logic/BookCheckTable.h"
#include "assets/books/logic/BookReports.h"

namespace quorin::books::test {

namespace {

// Takes the two A3 tables from stored books to laid-out pages and checks the text of the result.
// Each test stores its cards, lets RunBookChangeTable or RunBookCheckTable fill the run, and then
// has BookChangeDocument or BookCheckDocument lay out the page from it. The order matters, because
// a document made from an unfilled run has no pages. Rows are checked with hasLineWith, which
// looks for texts in sequence within one line.
class BookTablePrints : public BooksDb {
protected:
    // The base set-up comes first, as the update needs the database it prepares. Without a where
    // clause the update renames every department, and this name is what the tables print after 单位.
    void SetUp() override
    {
        BooksDb::SetUp();
        db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    }
    // Belongs to one test, since every test gets its own fixture; it carries the figures from the
    // run to the layout.
    ScratchRun run;
};

// The laid-out lines that hold all of the texts, in order.
bool hasLineWith(const QString &page, const QStringList &texts)
{
    // The texts are matched as substrings with gaps allowed, so "2" is also found inside "240". A
    // match says the texts occur in this order, not that they fill neighbouring columns.
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        qsizetype from = 0;
        bool all = true;
        for (const QString &t : texts) {
            from = line.indexOf(t, from);
            if (from < 0) {
                all = false;
                break;
            }
            // Continuing behind the match makes a repeated text need its own place: 2, 60, 2 is
            // not satisfied by a line with a single 2.
            from += t.size();
        }
        if (all)
            return true;
    }
    return false;
}

TEST_F(BookTablePrints, TheIncreaseDecreaseTable)
{
    storeBook(QStringLiteral("A"));   // 2 copies, 60, before the period
    // Dated inside the period, so it counts as an increase. Its class is reported twice, within
    // 中文图书 and again in the 其中 row below it; the closing amount is 60 + 45.5 = 105.5.
    storeBook(QStringLiteral("B"), QStringLiteral("U1"),
              {{"classify", QStringLiteral("港台版图书")}, {"optiondate", QStringLiteral("2024-03-01")}, {"total", 45.5},
               {"kc_total", 45.5}});
    RunBookChangeTable(db(), session, session.unitScopeOfVisibleUnits(), QStringLiteral("2024-01-01"),
                       QStringLiteral("2024-12-31"), run);
    const report::LaidOutDocument document =
        BookChangeDocument(db(), run, QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"));
    ASSERT_EQ(document.pageCount(), 1);
    // Width before height in millimetres, which makes it portrait; toSize() rounds the page size
    // to whole numbers.
    EXPECT_EQ(document.pageSizeMm.toSize(), QSize(297, 420));
    const QString page = document.pageText(0);
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("图书资料增减情况表")})) << page.toStdString();
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("单位：第一中学"), QStringLiteral("时间：2024-01-01 至 2024-12-31")}));
    // The blanks inside the headings are part of the printed text and have to match exactly.
    for (const char *head : {"期 初 数", "本   年   增   加   数", "本  年   减   少   数", "年  末   数", "报损 (丢失)",
                             "新  购", "小  计", "金 额"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(head))) << head;
    // 中文图书: 2 at the start, 2 new (45.5), 4 at the end; the Hong Kong and Taiwan row; the totals
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("中文图书"), QStringLiteral("2"), QStringLiteral("60"), QStringLiteral("2"),
                                   QStringLiteral("45.5"), QStringLiteral("4"), QStringLiteral("105.5")}));
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("其中:港台版中文书"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("2"), QStringLiteral("45.5")}));
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("合  计"), QStringLiteral("2"), QStringLiteral("60")}));
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("制表人："), QStringLiteral("单位负责人：")}));
    // the rows in the order of the table
    const QStringList order{QStringLiteral("中文图书"), QStringLiteral("外文图书"), QStringLiteral("其中:原版书"),
                            QStringLiteral("中文报刊"), QStringLiteral("光盘资料"), QStringLiteral("合  计")};
    qsizetype at = 0;
    for (const QString &label : order) {
        // The line break in front of the label ties the match to the start of a line, so a label
        // inside another text does not count. A missing label gives -1 and fails the comparison.
        const qsizetype found = page.indexOf(QLatin1Char('\n') + label, at);
        EXPECT_GT(found, at) << label.toStdString();
        at = found;
    }
    for (const auto &item : document.pages.first().items)
        if (item.kind == report::LaidOutItem::Kind::Text) {
            EXPECT_EQ(item.family, BookTableFamilies()) << item.text.toStdString();
        }
}

TEST_F(BookTablePrints, TheInventoryCheckTable)
{
    storeBook(QStringLiteral("A"), QStringLiteral("U1"), {{"total", 300.0}});
    // These two figures reach the table as 200 in the row 中文图书 and 40 in the row 外文图书.
    db().execute(QStringLiteral("update tscwzs set code01=200, code03=40"));
    RunBookCheckTable(db(), session, session.unitScopeOfVisibleUnits(), QStringLiteral("2024-12-31"), run);
    const report::LaidOutDocument document = BookCheckDocument(db(), run, QStringLiteral("2024-12-31"));
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pageSizeMm.toSize(), QSize(297, 420));
    const QString page = document.pageText(0);
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("图书资料清查情况表")})) << page.toStdString();
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("单位：第一中学"), QStringLiteral("清查时间：2024-12-31")}));
    for (const char *head : {"图书类别名称", "清 查 结 果 数", "图  书  资  料  财  产  帐  面  数", "有 帐 有 物 数",
                             "有 帐 无 物 数", "有 物 无 帐 数", "财务决算", "金额（元）", "增加", "减少"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(head))) << head;
    // The card's 2 copies and 300 appear twice, followed by the 200 set above. The difference 300
    // - 200 = 100 goes into the first of the last two columns and leaves 0 in the second.
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("中文图书"), QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("2"),
                                   QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("0")}));
    // No foreign book is stored, so the 40 stands against 0 and the difference falls into the
    // second column instead.
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("外文图书"), QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("40")}));
    // Each column is added up by itself: 200 + 40 = 240, 100 + 0 = 100 and 0 + 40 = 40. The two
    // differences are not set off against each other, which would give 60.
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("合  计"), QStringLiteral("240"), QStringLiteral("100"), QStringLiteral("40")}));
    EXPECT_TRUE(hasLineWith(page, {QStringLiteral("制表人："), QStringLiteral("单位负责人："), QStringLiteral("打印时间：")}));

    // nothing is printed before a run
    EXPECT_EQ(BookCheckDocument(db(), ScratchRun{}, QStringLiteral("2024-12-31")).pageCount(), 0);
    // Uses a new ScratchRun, because the fixture's own run has been filled by now.
    EXPECT_EQ(BookChangeDocument(db(), ScratchRun{}, QString(), QString()).pageCount(), 0);
}

}  // namespace

}  // namespace quorin::books::test
