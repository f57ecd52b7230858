// A printed card from a field list over a card's texts, and a card's picture file.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardPrint.h"
#include "core/settings/Settings.h"

namespace quorin::assets {

TEST(CardPrint, AFieldListPrintsTheCardsTextsUnderItsCaptions)
{
    // The list only names captions and columns; the values come from the texts below. The floors
    // column is given no text there on purpose.
    const CardPrintList list{QStringLiteral("房屋管理卡"),
                             QStringLiteral("房屋卡片"),
                             {{QStringLiteral("房屋编号"), QStringLiteral("fixtureno")}, {QStringLiteral("面    积"), QStringLiteral("area")},
                              {QStringLiteral("层    数"), QStringLiteral("floors")}},
                             {QStringLiteral("结  构")},
                             {{QStringLiteral("结构"), QStringLiteral("frame")}},
                             QStringLiteral("abstract")};
    const QHash<QString, QString> texts{{QStringLiteral("fixtureno"), QStringLiteral("F01")},
                                        {QStringLiteral("area"), QStringLiteral("1200.5")},
                                        {QStringLiteral("frame"), QStringLiteral("砖混")},
                                        {QStringLiteral("abstract"), QStringLiteral("新建")}};
    // The last two arguments are the unit's line, printed as it stands, and the operator, who
    // appears behind "制表：".
    const CardPrint card = CardPrintOf(list, texts, QStringLiteral("单位：第一中学"), QStringLiteral("张三"));
    EXPECT_EQ(card.fields.size(), 3);
    // The field without a text keeps its place, so the count stays three and the caption is still
    // printed.
    EXPECT_EQ(card.fields.at(2).value, QString()) << "a column without a text prints empty";

    const report::LaidOutDocument document = CardPrintDocument(card);
    // Asserted, since the text of page 0 is read next.
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList lines = document.pageText(0).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0).trimmed(), QStringLiteral("房屋管理卡"));
    const QString text = lines.join(QLatin1Char('\n'));
    // "保管：" stands in neither the list nor the texts: the document adds it by itself.
    for (const QString &expected : {QStringLiteral("单位：第一中学"), QStringLiteral("F01"), QStringLiteral("1200.5"), QStringLiteral("结  构"),
                                    QStringLiteral("砖混"), QStringLiteral("新建"), QStringLiteral("制表：张三"), QStringLiteral("保管：")})
        EXPECT_TRUE(text.contains(expected)) << expected << " in " << text;
}

TEST(CardPicture, ANumberNamesAFileOfTheKindsFolderAndNeverAPath)
{
    // The spaces around the number are dropped, and the file is looked for as a .bmp in the kind's
    // folder below the program folder.
    EXPECT_EQ(CardPictureFile(QStringLiteral("sbtx"), QStringLiteral(" P0001 ")), ProgramPath(QStringLiteral("sbtx/P0001.bmp")));
    // A blank number, a separator of either kind or a leading dot gives an empty path, so a caller
    // has to check for that before it opens anything.
    for (const char *number : {"", "  ", "../sbtx/P0001", "a\\b", ".hidden"})
        EXPECT_TRUE(CardPictureFile(QStringLiteral("sbtx"), QString::fromLatin1(number)).isEmpty()) << number;
}

}  // namespace quorin::assets
