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
QStringList exportValues(int count = kReportCells)
{
    // Each value tells its own place: column 10 gives 't10' and column 11 gives 11, so a value
    // shifted by one column shows. Another count makes a list that is too short or too long.
    QStringList v;
    for (int i = 0; i < count; ++i)
        v << (IsReportNumberColumn(i) ? QString::number(i) : u"'t%1'"_s.arg(i));
    return v;
}

QString exportStatement(const QStringList &v, const QString &opening = u"VALUES ("_s)
{
    // The statement names two columns whatever the number of values, so the values can be matched
    // by place alone. The closing bracket and the tab are the last two characters, which the
    // unclosed case chops off.
    return u"  INSERT INTO gyqcuser.Y2007FloatReportData (unitid, deptid) "_s + opening + v.join(u","_s) + u")\t"_s;
}

QStringList exportValuesWith(int column, const QString &value, int count = kReportCells)
{
    // The value goes in as written, so the caller supplies any quotes. The column must lie below
    // count.
    QStringList v = exportValues(count);
    v[column] = value;
    return v;
}

// Places count from 0. The memo is the last of the 111 values and the one that may be missing.
constexpr int kTxtUnit = 0, kTxtRowPos = 5, kTxtStr1 = 10, kTxtNum1 = 11, kTxtMemo = 110;

}  // namespace

TEST(ReportTxt, Lines)
{
    // The two flags tell three outcomes apart: a row; a line that is no statement and is passed
    // over silently; and a statement that cannot be used and gives a reason.
    struct Case {
        const char *what;
        QString line;
        bool row;          // the line gives a row
        bool reason;       // a line that gives none says why
        // With -1 only the outcome is checked, not a value.
        int column = -1;   // the column checked
        // A text never equals a number when Qt 6 compares variants, so the cell's type is checked
        // along with its value.
        QVariant value = {};
    };
    // Exactly one character may be between the word and the bracket, or none. The number columns
    // do not all read alike: ' 5' is 5 in num1 but 0 in rowpos. The word null is matched by case:
    // in lower case it is 0 in a number column and plain text in a text column, while NULL in a
    // number column refuses the line.
    const QList<Case> cases = {
        {"blank before the list", exportStatement(exportValues()), true, false, kTxtUnit, u"t0"_s},
        {"no blank", exportStatement(exportValues(), u"VALUES("_s), true, false, kTxtUnit, u"t0"_s},
        {"any one character", exportStatement(exportValues(), u"VALUES\t("_s), true, false},
        {"two blanks", exportStatement(exportValues(), u"VALUES  ("_s), false, false},
        {"lower-case word", exportStatement(exportValues(), u"values ("_s), false, false},
        {"no statement", u"GO"_s, false, false},
        {"quoted comma stays one value", exportStatement(exportValuesWith(kTxtStr1, u"'a,b'"_s)), true, false, kTxtStr1, u"a,b"_s},
        {"doubled quote kept", exportStatement(exportValuesWith(kTxtStr1, u"'O''Neil'"_s)), true, false, kTxtStr1, u"O''Neil"_s},
        {"empty quoted number", exportStatement(exportValuesWith(kTxtNum1, u"''"_s)), true, false, kTxtNum1, 0.0},
        {"quoted number", exportStatement(exportValuesWith(kTxtNum1, u"'12.5'"_s)), true, false, kTxtNum1, 12.5},
        {"blank then number", exportStatement(exportValuesWith(kTxtNum1, u"' 5'"_s)), true, false, kTxtNum1, 5.0},
        {"blank then number in rowpos", exportStatement(exportValuesWith(kTxtRowPos, u"' 5'"_s)), true, false, kTxtRowPos, 0.0},
        {"null in a text column", exportStatement(exportValuesWith(kTxtStr1, u"null"_s)), true, false, kTxtStr1, u"null"_s},
        {"null in a number column", exportStatement(exportValuesWith(kTxtNum1, u"null"_s)), true, false, kTxtNum1, 0.0},
        {"NULL in a number column", exportStatement(exportValuesWith(kTxtNum1, u"NULL"_s)), false, true},
        {"letters in a number column", exportStatement(exportValuesWith(kTxtNum1, u"'12元'"_s)), false, true},
        {"negative with exponent", exportStatement(exportValuesWith(kTxtNum1, u"-1.5E3"_s)), true, false, kTxtNum1, -1500.0},
        {"110 values: no memo", exportStatement(exportValues(110)), true, false, kTxtMemo, QString()},
        {"109 values", exportStatement(exportValues(109)), false, true},
        {"112 values: the first 111", exportStatement(exportValues(112)), true, false, kTxtMemo, u"t110"_s},
        {"list not closed", exportStatement(exportValues()).chopped(2), false, true},
    };
    for (const Case &c : cases) {
        // Fresh for each case, so a reason left by an earlier line cannot be taken for this one's.
        QString why;
        const std::optional<ReportRow> row = ParseReportLine(c.line, &why);
        EXPECT_EQ(row.has_value(), c.row) << c.what << ": " << why.toStdString();
        EXPECT_EQ(!why.isEmpty(), c.reason) << c.what;
        // The cell is read only when there is a row; an empty optional must not be dereferenced.
        if (row && c.column >= 0)
            EXPECT_EQ(row->cells.at(c.column), c.value) << c.what;
    }
}

// The export is GBK: its dash reads as 0 in a number column; files are read in order and every
// line that gave no row is named with its file.
TEST(ReportTxt, GbkFilesAndSkippedLines)
{
    QTemporaryDir dir;
    // The file closes when the lambda returns, so its bytes are on disk before the reader opens
    // it.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Latin-1 has no such dash, so a # holds its place until the two GBK bytes are put in; the
    // statement has no other #.
    QByteArray dashed = exportStatement(exportValuesWith(kTxtNum1, u"'#'"_s)).toLatin1();
    dashed.replace("#", "\xA1\xAA");
    const QString first = write(u"a.txt"_s, dashed + "\r\n" + exportStatement(exportValues(109)).toLatin1() + "\r\n");
    // This file has bare line feeds and no line end after its last statement, which must still be
    // read.
    const QString second = write(u"b.txt"_s, "GO\n" + exportStatement(exportValuesWith(kTxtStr1, u"'x'"_s)).toLatin1());

    const ReportTexts texts = ReadReportTexts({first, second});
    EXPECT_EQ(texts.files, 2);
    // Stops the test here if the count is wrong, before the rows are indexed.
    ASSERT_EQ(texts.rows.size(), 2);
    EXPECT_EQ(texts.rows[0].num(1), 0.0);
    EXPECT_EQ(texts.rows[1].str(1), u"x"_s);
    // Only the line with 109 values is named; GO in the second file is no statement and is not
    // reported.
    ASSERT_EQ(texts.skipped.size(), 1);
    // The name comes without its folder, and lines count from 1.
    EXPECT_TRUE(texts.skipped[0].startsWith(u"a.txt 第2行："_s)) << texts.skipped[0].toStdString();
}
