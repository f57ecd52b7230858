// The records file of a card package backup: 72 fields closed by "|" a line, headings passed
// over, a line whose number field fails listed and not stored.

#include <gtest/gtest.h>

#include "core/util/Gbk.h"
#include "core/util/ReadBudget.h"
#include "dalvent/logic/BackupRecords.h"
#include "office/GbkLines.h"
#include "office/OfficeError.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

// A record's 72 fields: numbers "1", texts "t<k>", the card number and remark given.
QStringList recordFields(const QString &number)
{
    // Positions count from 1, while the list f counts from 0, so field k sits at f[k - 1]: f[4] is
    // field 5, the card number, and f[7] is field 8, a numeric day.
    static const QList<int> numbers = {1, 8, 9, 10, 16, 17, 18, 19, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 43, 46, 47, 50,
                                       52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 65, 67};
    QStringList f;
    for (int k = 1; k <= 72; ++k)
        f << (numbers.contains(k) ? u"1"_s : u"t%1"_s.arg(k));
    f[4] = number;
    f[7] = u"20060517"_s;
    f[71] = u"备注"_s;
    return f;
}

// Joining 72 fields gives 71 separators; the one added here closes the last field, without which
// the reader takes that field as empty.
QString closed(const QStringList &fields)
{
    return fields.join(u'|') + u"|"_s;
}

// The reader works on GBK bytes, so the text is encoded first. A new budget is made for each call,
// so what one read uses up does not count against the next.
BackupRecords read(const QString &text)
{
    ReadBudget budget = office::officeBudget(u"assetsCfg.txt"_s, office::GbkLineLimits());
    return ReadBackupRecords(ToGbk(text), budget);
}

}  // namespace

TEST(BackupRecords, Lines)
{
    const QString heading = u"序号|类型|分类号|"_s;
    QStringList noField9 = recordFields(u"R3"_s);
    noField9[8] = u""_s;
    // Letters in field 65 do not drop the line as an empty field 9 does: the value is stored as 0.
    // Field 69 holding nothing but blanks is stored as "0".
    QStringList letters65 = recordFields(u"R4"_s);
    letters65[64] = u"abc"_s;
    letters65[68] = u"  "_s;
    QStringList kept69 = recordFields(u"R5"_s);
    kept69[68] = u" 1"_s;
    QStringList shifted = recordFields(u"R6"_s);
    shifted[5] = u"名|称"_s;
    // The eight lines mix the three line ends and finish without one, so the count of 8 also shows
    // that "\r\n" ends one line and not two.
    const QString text = heading + u"\r\n"_s + closed(recordFields(u"R1"_s)) + u"\n"_s
                         + recordFields(u"R2"_s).join(u'|') + u"\r"_s   // the last field not closed
                         + closed(noField9) + u"\r\n"_s + closed(letters65) + u"多余|文字|\r\n"_s + closed(kept69)
                         + u"\r\n"_s + closed(shifted) + u"\r\n"_s + u"  "_s + closed(recordFields(u"R7"_s));   // no line end

    const BackupRecords records = read(text);
    EXPECT_EQ(records.lines, 8) << "the heading counts as a line";
    QStringList numbers;
    for (const PackageRecord &row : records.rows)
        numbers << row.value(u"serialcode"_s).toString();
    EXPECT_EQ(numbers, (QStringList{u"R1"_s, u"R2"_s, u"R4"_s, u"R5"_s, u"R7"_s}));
    EXPECT_EQ(records.listed, (QStringList{u"第4行：第9个字段不是数字，未导入"_s, u"第7行：第8个字段不是数字，未导入"_s}));

    const QVariantMap r1 = records.rows.at(0);
    EXPECT_EQ(r1.size(), 72);
    EXPECT_EQ(r1.value(u"serialnum"_s), QVariant(1.0));
    EXPECT_EQ(r1.value(u"assetsusedate"_s), QVariant(20060517.0));
    EXPECT_EQ(r1.value(u"assetstype"_s), QVariant(u"t2"_s));
    EXPECT_EQ(r1.value(u"remarks"_s), QVariant(u"备注"_s));
    // R2 did carry a remark, but with 71 separators it was never closed and is lost. Field 71
    // before it is kept, as the next check shows.
    EXPECT_EQ(records.rows.at(1).value(u"remarks"_s), QVariant(u""_s)) << "a last field without its separator is empty";
    EXPECT_EQ(records.rows.at(1).value(u"getmode"_s), QVariant(u"t71"_s));
    EXPECT_EQ(records.rows.at(2).value(u"assetswriterdate"_s), QVariant(0.0));
    EXPECT_EQ(records.rows.at(2).value(u"assetschecker"_s), QVariant(u"t66"_s));
    EXPECT_EQ(records.rows.at(2).value(u"checkaccounts"_s), QVariant(u"0"_s));
    EXPECT_EQ(records.rows.at(2).value(u"remarks"_s), QVariant(u"备注"_s)) << "text after the 72nd separator is ignored";
    // The leading blank stays: a text with something in it is stored untrimmed, unlike the
    // all-blank one of R4.
    EXPECT_EQ(records.rows.at(3).value(u"checkaccounts"_s), QVariant(u" 1"_s));
}

TEST(BackupRecords, OneRecord)
{
    struct Case {
        const char *what;
        QString line;
        QStringList listed;
        // Left empty, this says that no row is expected; the loop below derives the expected row
        // count, 0 or 1, from it.
        QString column = {};   // a value of the record read, when it is stored
        QVariant value = {};
    };
    // One character past the limit of 200 that the next case just meets, so the pair fixes the
    // limit as inclusive.
    QStringList wide = recordFields(u"W"_s);
    wide[1] = QString(201, u'x');
    QStringList fit = recordFields(u"F"_s);
    fit[1] = QString(200, u'x');
    QStringList price = recordFields(u"P"_s);
    price[15] = u"1150.5"_s;
    const QList<Case> cases{
        {"a text past its column's width lists the line", closed(wide), {u"第1行：第2个字段超过200个字符，未导入"_s}},
        {"a text as wide as its column is stored", closed(fit), {}, u"assetstype"_s, QString(200, u'x')},
        {"numbers are stored as numbers", closed(price), {}, u"assetsprice"_s, 1150.5},
        {"blanks and control characters round a line are trimmed", u" \t"_s + closed(recordFields(u"T"_s)) + u"  \x1a"_s,
         {}, u"serialcode"_s, u"T"_s},
    };
    for (const Case &c : cases) {
        const BackupRecords records = read(c.line);
        EXPECT_EQ(records.listed, c.listed) << c.what;
        // Asserted rather than expected, because first() below must not be called on an empty
        // list.
        ASSERT_EQ(records.rows.size(), c.column.isEmpty() ? 0 : 1) << c.what;
        if (!c.column.isEmpty())
            EXPECT_EQ(records.rows.first().value(c.column), c.value) << c.what;
    }
}

TEST(BackupRecords, LineEndsAndEmptyFile)
{
    // The file ends with a line end here, and that must not count as a third, empty line.
    for (const QString &end : {u"\r\n"_s, u"\n"_s, u"\r"_s}) {
        const BackupRecords records = read(closed(recordFields(u"A"_s)) + end + closed(recordFields(u"B"_s)) + end);
        EXPECT_EQ(records.rows.size(), 2) << end.size();
        EXPECT_EQ(records.lines, 2);
    }
    EXPECT_EQ(read({}).rows.size(), 0);
}

}  // namespace quorin::dalvent::test
