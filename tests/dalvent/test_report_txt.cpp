// The report package's text export: which lines give a row and what each value becomes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "dalvent/logic/ReportData.h"

using namespace quorin;
using namespace quorin::dalvent;
using namespace Qt::StringLiterals;

namespace {

// The values of a complete statement: texts 't<column>', numbers as their column's place.
QStringList values(int count = kReportCells)
{
    QStringList v;
    for (int i = 0; i < count; ++i)
        v << (IsReportNumberColumn(i) ? QString::number(i) : u"'t%1'"_s.arg(i));
    return v;
}

QString statement(const QStringList &v, const QString &opening = u"VALUES ("_s)
{
    return u"  INSERT INTO gyqcuser.Y2007FloatReportData (unitid, deptid) "_s + opening + v.join(u","_s) + u")\t"_s;
}

QStringList with(int column, const QString &value, int count = kReportCells)
{
    QStringList v = values(count);
    v[column] = value;
    return v;
}

constexpr int kUnit = 0, kRowPos = 5, kStr1 = 10, kNum1 = 11, kMemo = 110;

}  // namespace

TEST(ReportTxt, Lines)
{
    struct Case {
        const char *what;
        QString line;
        bool row;          // the line gives a row
        bool reason;       // a line that gives none says why
        int column = -1;   // the column checked
        QVariant value = {};
    };
    const QList<Case> cases = {
        {"blank before the list", statement(values()), true, false, kUnit, u"t0"_s},
        {"no blank", statement(values(), u"VALUES("_s), true, false, kUnit, u"t0"_s},
        {"any one character", statement(values(), u"VALUES\t("_s), true, false},
        {"two blanks", statement(values(), u"VALUES  ("_s), false, false},
        {"lower-case word", statement(values(), u"values ("_s), false, false},
        {"no statement", u"GO"_s, false, false},
        {"quoted comma stays one value", statement(with(kStr1, u"'a,b'"_s)), true, false, kStr1, u"a,b"_s},
        {"doubled quote kept", statement(with(kStr1, u"'O''Neil'"_s)), true, false, kStr1, u"O''Neil"_s},
        {"empty quoted number", statement(with(kNum1, u"''"_s)), true, false, kNum1, 0.0},
        {"quoted number", statement(with(kNum1, u"'12.5'"_s)), true, false, kNum1, 12.5},
        {"blank then number", statement(with(kNum1, u"' 5'"_s)), true, false, kNum1, 5.0},
        {"blank then number in rowpos", statement(with(kRowPos, u"' 5'"_s)), true, false, kRowPos, 0.0},
        {"null in a text column", statement(with(kStr1, u"null"_s)), true, false, kStr1, u"null"_s},
        {"null in a number column", statement(with(kNum1, u"null"_s)), true, false, kNum1, 0.0},
        {"NULL in a number column", statement(with(kNum1, u"NULL"_s)), false, true},
        {"letters in a number column", statement(with(kNum1, u"'12元'"_s)), false, true},
        {"negative with exponent", statement(with(kNum1, u"-1.5E3"_s)), true, false, kNum1, -1500.0},
        {"110 values: no memo", statement(values(110)), true, false, kMemo, QString()},
        {"109 values", statement(values(109)), false, true},
        {"112 values: the first 111", statement(values(112)), true, false, kMemo, u"t110"_s},
        {"list not closed", statement(values()).chopped(2), false, true},
    };
    for (const Case &c : cases) {
        QString why;
        const std::optional<ReportRow> row = ParseReportLine(c.line, &why);
        EXPECT_EQ(row.has_value(), c.row) << c.what << ": " << why.toStdString();
        EXPECT_EQ(!why.isEmpty(), c.reason) << c.what;
        if (row && c.column >= 0)
            EXPECT_EQ(row->cells.at(c.column), c.value) << c.what;
    }
}

// The export is GBK: its dash reads as 0 in a number column; files are read in order and every
// line that gave no row is named with its file.
TEST(ReportTxt, GbkFilesAndSkippedLines)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray dashed = statement(with(kNum1, u"'#'"_s)).toLatin1();
    dashed.replace("#", "\xA1\xAA");
    const QString first = write(u"a.txt"_s, dashed + "\r\n" + statement(values(109)).toLatin1() + "\r\n");
    const QString second = write(u"b.txt"_s, "GO\n" + statement(with(kStr1, u"'x'"_s)).toLatin1());

    const ReportTexts texts = ReadReportTexts({first, second});
    EXPECT_EQ(texts.files, 2);
    ASSERT_EQ(texts.rows.size(), 2);
    EXPECT_EQ(texts.rows[0].num(1), 0.0);
    EXPECT_EQ(texts.rows[1].str(1), u"x"_s);
    ASSERT_EQ(texts.skipped.size(), 1);
    EXPECT_TRUE(texts.skipped[0].startsWith(u"a.txt 第2行："_s)) << texts.skipped[0].toStdString();
}
