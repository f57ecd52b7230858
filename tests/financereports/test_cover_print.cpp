// The printed cover of the report set: its title, its eight lines with their values beside the
// labels, the seal and the two signatures on their lines, and where it sits on A4 and on A3.
#include <gtest/gtest.h>

#include "financereports/logic/CoverPrint.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

const QStringList kCoverValues{u"司法局"_s,       u"301001"_s,  u"张三"_s,     u"李四"_s,
                               u"010-12345678"_s, u"北京路1号"_s, u"100000"_s, u"2014-01-20"_s};

// The text item on the document's first page: a pointer into the document, not into a copy of the page.
const report::LaidOutItem *TextItem(const report::LaidOutDocument &document, const QString &text)
{
    if (document.pages.isEmpty())
        return nullptr;
    for (const report::LaidOutItem &item : document.pages.constFirst().items)
        if (item.kind == report::LaidOutItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

TEST(CoverPrint, EachValueStandsOnItsLabelsLineWithTheSealAndSignatures)
{
    const report::LaidOutDocument cover = CoverPrintDocument(kCoverValues, CoverPaper::A4);
    ASSERT_EQ(cover.pageCount(), 1);
    const report::LaidOutItem *title = TextItem(cover, u"行政事业单位资产管理信息系统统计报表"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);

    const QStringList labels{u"部门（地区）名称："_s,   u"财政预算代码："_s,       u"资产管理负责人："_s,
                             u"填      报      人："_s, u"电   话   号   码："_s, u"单   位   地   址："_s,
                             u"邮   政   编   码："_s,   u"报   送   日   期："_s};
    EXPECT_EQ(CoverPrintLabels(), labels);
    double above = title->rect.bottom();
    for (int line = 0; line < labels.size(); ++line) {
        SCOPED_TRACE(labels.at(line).toStdString());
        const report::LaidOutItem *label = TextItem(cover, labels.at(line));
        const report::LaidOutItem *value = TextItem(cover, kCoverValues.at(line));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        // the lines run down the page under the title, each value to the right of its label
        EXPECT_GT(label->rect.top(), above);
        EXPECT_DOUBLE_EQ(value->rect.top(), label->rect.top());
        EXPECT_GE(value->rect.left(), label->rect.right());
        above = label->rect.bottom();
    }

    // the unit's seal beside its name, the two signatures beside the people who sign
    const struct {
        QString text;
        QList<int> lines;
    } marks[] = {{u"（单位公章）"_s, {0}}, {u"（签章）"_s, {2, 3}}};
    for (const auto &mark : marks) {
        QList<int> lines;
        for (const report::LaidOutItem &item : cover.pages.at(0).items) {
            if (item.text != mark.text)
                continue;
            for (int line = 0; line < labels.size(); ++line)
                if (TextItem(cover, labels.at(line))->rect.top() == item.rect.top()) {
                    lines << line;
                    EXPECT_GE(item.rect.left(), TextItem(cover, kCoverValues.at(line))->rect.right());
                }
        }
        EXPECT_EQ(lines, mark.lines) << mark.text.toStdString();
    }
}

TEST(CoverPrint, MissingValuesPrintEmptyAndExtraOnesAreLeftOut)
{
    const report::LaidOutDocument cover =
        CoverPrintDocument({u"司法局"_s, QString(), u"张三"_s}, CoverPaper::A4);
    for (const QString &label : CoverPrintLabels())
        EXPECT_NE(TextItem(cover, label), nullptr) << label.toStdString();
    EXPECT_EQ(cover.pageText(0).count(u"司法局"_s), 1);
    EXPECT_FALSE(cover.pageText(0).contains(u"北京路1号"_s));

    const report::LaidOutDocument more = CoverPrintDocument(kCoverValues + QStringList{u"多余"_s}, CoverPaper::A4);
    EXPECT_FALSE(more.pageText(0).contains(u"多余"_s));
}

// A4 with margins of 10 mm unless the paper box says "A3"; on A3 the same cover moves to 70 mm
// from the left and 50 mm from the top, both landscape.
TEST(CoverPrint, ThePaperBoxChoosesTheSheetAndWhereTheCoverSits)
{
    const struct {
        const char *box;
        CoverPaper paper;
        QSizeF page;
        QPointF origin;   // the left and top margins
    } cases[] = {
        {"A4", CoverPaper::A4, {297, 210}, {10, 10}},
        {"", CoverPaper::A4, {297, 210}, {10, 10}},
        {"A3", CoverPaper::A3, {420, 297}, {70, 50}},
    };
    const report::LaidOutDocument onA4 = CoverPrintDocument(kCoverValues, CoverPaper::A4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(CoverPaperOf(QString::fromLatin1(c.box)), c.paper);
        const report::ReportLayout layout = CoverPrintLayout(kCoverValues, c.paper);
        EXPECT_EQ(layout.paper.orientation, QPageLayout::Landscape);
        EXPECT_DOUBLE_EQ(layout.paper.margins.left(), c.origin.x());
        EXPECT_DOUBLE_EQ(layout.paper.margins.top(), c.origin.y());

        const report::LaidOutDocument cover = CoverPrintDocument(kCoverValues, c.paper);
        ASSERT_EQ(cover.pageCount(), 1);
        EXPECT_EQ(cover.orientation, QPageLayout::Landscape);
        EXPECT_NEAR(cover.pageSizeMm.width(), c.page.width(), 0.5);
        EXPECT_NEAR(cover.pageSizeMm.height(), c.page.height(), 0.5);
        // every text where it is on A4, moved by the margins; nothing off the sheet
        ASSERT_EQ(cover.pages.at(0).items.size(), onA4.pages.at(0).items.size());
        for (int i = 0; i < cover.pages.at(0).items.size(); ++i) {
            const report::LaidOutItem &item = cover.pages.at(0).items.at(i);
            if (item.kind != report::LaidOutItem::Kind::Text)
                continue;
            EXPECT_EQ(item.rect.topLeft() - c.origin, onA4.pages.at(0).items.at(i).rect.topLeft() - QPointF(10, 10))
                << item.text.toStdString();
            EXPECT_GE(item.rect.left(), c.origin.x());
            EXPECT_LE(item.rect.right(), c.page.width() - 10);
            EXPECT_LE(item.rect.bottom(), c.page.height() - 10);
        }
    }
}

}  // namespace
}  // namespace quorin::financereports
