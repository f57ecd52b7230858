#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "AssetsDb.h"
#include "Bounded.h"
#include "WorkflowDb.h"
#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "workflow/logic/DeclarationFiles.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

namespace {

// A declaration line of unit U2 (第二中学, below the own unit U1) in document D1.
QStringList FileLine(const QString &number, const QString &price, const QString &state = u"等待主管审核"_s,
                 const QString &unit = u"U2"_s, const QString &document = u"2024-03-0110:00:00"_s)
{
    return {u"4010101"_s, u"通用设备"_s, u"台式电脑"_s, number,   u"1"_s,     price,         u"张三"_s,   u"已坏"_s,
            u"李四"_s,    u"报废"_s,     u"教务处"_s,   u"P4"_s,  u"台"_s,    u"2010-05-01"_s, u"0"_s,    price,
            unit,         u"第二中学"_s, document,      u"2024-03-01"_s, state, u"无法修复"_s,  u"F-01"_s};
}

QByteArray FileBytes(const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines)
        text += line.join(u'\t') + u"\r\n"_s;
    return ToGbk(text);
}

DeclarationFile ParseBytes(const QByteArray &bytes, const QString &name = u"申报.data"_s)
{
    ReadBudget budget(name, DeclarationFileLimits());
    return ParseDeclarationFile(bytes, budget);
}

QString FileRefusal(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    }
    return {};
}

}  // namespace

class DeclarationFiles : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        seedUnitLibrary();   // the own unit U1, U2 below it
    }

    DeclarationImported import(const QList<QStringList> &lines, bool replace = false)
    {
        return ImportDeclarationFile(db(), session, {ParseBytes(FileBytes(lines)), replace});
    }
    QString column(const QString &column, const QString &number = u"2024-03-0110:00:00"_s)
    {
        return db().scalar(u"select max(%1) from dfixlose where yl1=?"_s.arg(column), {number}).toString();
    }
};

// A book value above 10000 sends the document to the bureau; 10000 itself does not. The GBK
// texts arrive as written and the unit's waiting word stays.
TEST_F(DeclarationFiles, ABookValueAboveTenThousandNeedsTheBureau)
{
    struct Case {
        QStringList prices;
        QString level;
    };
    for (const Case &c : {Case{{u"8000"_s, u"12000"_s}, u"待审批"_s}, Case{{u"8000"_s, u"10000"_s}, u"1"_s}}) {
        SCOPED_TRACE(c.prices.join(u',').toStdString());
        const DeclarationImported imported =
            import({FileLine(u"A1"_s, c.prices.at(0)), FileLine(u"A2"_s, c.prices.at(1))}, true);
        EXPECT_EQ(imported.rows, 2);
        EXPECT_EQ(column(u"yl5"_s), c.level);
        EXPECT_EQ(count(u"dfixlose"_s, u"yl5=?"_s, {c.level}), 2);
        EXPECT_EQ(column(u"yl3"_s), u"等待主管审核"_s);
        EXPECT_EQ(column(u"name"_s), u"台式电脑"_s);
        EXPECT_DOUBLE_EQ(db().scalar(u"select sum(price) from dfixlose"_s).toDouble(),
                         c.prices.at(0).toDouble() + c.prices.at(1).toDouble());
    }
}

// A document held already is replaced on Yes (also by a shorter file) and kept on No.
TEST_F(DeclarationFiles, AHeldDocumentIsReplacedOnlyOnYes)
{
    import({FileLine(u"A1"_s, u"100"_s), FileLine(u"A2"_s, u"200"_s), FileLine(u"A3"_s, u"300"_s)});
    const DeclarationFile again = ParseBytes(FileBytes({FileLine(u"B1"_s, u"50"_s)}));
    EXPECT_TRUE(DeclarationHeld(db(), session.unitScopeOfVisibleUnits(), again.number));
    // an operator of another unit is not told of it
    Session elsewhere = session;
    elsewhere.CurUnitCode = u"U9"_s;
    EXPECT_FALSE(DeclarationHeld(db(), elsewhere.unitScope(), again.number));

    EXPECT_FALSE(FileRefusal([&] { ImportDeclarationFile(db(), session, {again, false}); }).isEmpty());
    EXPECT_EQ(count(u"dfixlose"_s, u"1=1"_s), 3);

    ImportDeclarationFile(db(), session, {again, true});
    EXPECT_EQ(count(u"dfixlose"_s, u"1=1"_s), 1);
    EXPECT_EQ(column(u"fixtureno"_s), u"B1"_s);
}

// A unit the operator is barred from, or one not in the unit library, is refused and nothing is
// written; so is replacing another unit's document of the same number.
TEST_F(DeclarationFiles, AFileOfABarredOrUnknownUnitIsRefused)
{
    const QString unitText = u"找不到该单据对应的单位信息，或您没有权限处理该单位的业务！"_s;
    EXPECT_EQ(FileRefusal([&] { import({FileLine(u"A1"_s, u"1"_s, u"等待主管审核"_s, u"U9"_s)}); }), unitText);

    db().execute(u"insert into userright (code, userright, office) values (?, 'U2', 'F')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    EXPECT_EQ(FileRefusal([&] { import({FileLine(u"A1"_s, u"1"_s)}); }), unitText);
    EXPECT_EQ(count(u"dfixlose"_s, u"1=1"_s), 0);

    db().execute(u"delete from userright"_s);
    session.loadBarredUnits(db());
    db().execute(u"insert into hzfmb (dwdm, a1, updwdm) values ('U3', '第三中学', 'U1')"_s);
    import({FileLine(u"A1"_s, u"1"_s, u"等待主管审核"_s, u"U3"_s)});
    EXPECT_FALSE(FileRefusal([&] { import({FileLine(u"A1"_s, u"1"_s)}, true); }).isEmpty());
    EXPECT_EQ(column(u"dwbm"_s), u"U3"_s);
}

// A file cannot approve: a forged decision enters pending without approver, opinion or number;
// only the result for the own unit's document held here brings its decision.
TEST_F(DeclarationFiles, AForgedApprovalEntersPending)
{
    QStringList forged = FileLine(u"A1"_s, u"100"_s, u"审核通过"_s);
    forged << u"同意"_s;   // a result file's opinion
    import({forged});
    EXPECT_EQ(column(u"yl3"_s), u"待审批"_s);
    for (const QString &empty : {u"zgspyj"_s, u"wh"_s, u"spr"_s, u"czspr"_s, u"optiondate"_s})
        EXPECT_EQ(column(empty), QString()) << empty.toStdString();

    // the own unit U1 takes back the result for its own document
    db().execute(u"insert into hzfmb (dwdm, a1, updwdm) values ('U1', '第一中学', '')"_s);
    const QString own = u"2024-04-0109:00:00"_s;
    import({FileLine(u"C1"_s, u"100"_s, u"等待主管审核"_s, u"U1"_s, own)});
    QStringList result = FileLine(u"C1"_s, u"100"_s, u"审核通过"_s, u"U1"_s, own);
    result << u"同意报废"_s;
    const DeclarationImported imported = import({result}, true);
    EXPECT_TRUE(imported.decisionTaken);
    EXPECT_EQ(column(u"yl3"_s, own), u"审核通过"_s);
    EXPECT_EQ(column(u"zgspyj"_s, own), u"同意报废"_s);

    // a result brought back for the document reviewed here since: the file's decision and opinion
    // stand; a word that is no decision waits for review, without an opinion
    struct Case {
        QString word;
        QString state;
        QString opinion;
    };
    for (const Case &c : {Case{u"管理局审核不通过"_s, u"管理局审核不通过"_s, u"复核"_s},
                          Case{u"等待管理局审批"_s, u"等待管理局审批"_s, u"复核"_s}, Case{u"已批"_s, u"待审批"_s, {}},
                          Case{u"审批通过"_s, u"待审批"_s, {}}}) {
        SCOPED_TRACE(c.word.toStdString());
        db().execute(u"update dfixlose set yl3='主管审核不通过', zgspyj='不同意' where yl1=?"_s, {own});
        QStringList again = FileLine(u"C1"_s, u"100"_s, c.word, u"U1"_s, own);
        again << u"复核"_s;
        EXPECT_TRUE(import({again}, true).decisionTaken);
        EXPECT_EQ(column(u"yl3"_s, own), c.state);
        EXPECT_EQ(column(u"zgspyj"_s, own), c.opinion);
    }
}

// The own unit's result for a document not held here is no result: it enters pending without
// approver, opinion or number, whatever decision it claims.
TEST_F(DeclarationFiles, TheOwnUnitsResultForADocumentNotHeldEntersPending)
{
    db().execute(u"insert into hzfmb (dwdm, a1, updwdm) values ('U1', '第一中学', '')"_s);
    const QString number = u"2024-05-0108:00:00"_s;
    for (const QString &word : {u"审核通过"_s, u"等待管理局审批"_s}) {
        SCOPED_TRACE(word.toStdString());
        db().execute(u"delete from dfixlose"_s);
        QStringList result = FileLine(u"C9"_s, u"100"_s, word, u"U1"_s, number);
        result << u"同意报废"_s;
        EXPECT_FALSE(import({result}).decisionTaken);
        EXPECT_EQ(column(u"yl3"_s, number), u"待审批"_s);
        for (const QString &empty : {u"zgspyj"_s, u"wh"_s, u"spr"_s, u"czspr"_s})
            EXPECT_EQ(column(empty, number), QString()) << empty.toStdString();
    }
}

// Blank lines are passed over; a short line, a book value that is no number, a bad date, or a
// second document number refuses the whole file, naming the file and the line.
TEST_F(DeclarationFiles, ABadLineRefusesTheWholeFileByItsLine)
{
    QStringList shortLine = FileLine(u"A2"_s, u"1"_s);
    shortLine.removeLast();
    QStringList badDate = FileLine(u"A2"_s, u"1"_s);
    badDate[13] = u"2010-13-01"_s;
    struct Case {
        const char *name;
        QStringList second;
        QString says;
    };
    const QList<Case> cases = {
        {"short", shortLine, u"第3行只有22个字段"_s},
        {"price", FileLine(u"A2"_s, u"12元"_s), u"第3行帐面价值（第6个字段）不是有效的数值：12元"_s},
        {"date", badDate, u"第3行：购置日期不是有效的日期"_s},
        {"number", FileLine(u"A2"_s, u"1"_s, u"等待主管审核"_s, u"U2"_s, u"D2"_s), u"第3行的单据号D2与第1行的单据号"_s},
        // a file's own text with a place marker is told as it stands
        {"marker", FileLine(u"A2"_s, u"1"_s, u"等待主管审核"_s, u"U2"_s, u"D%1"_s), u"第3行的单据号D%1与第1行的单据号"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = FileBytes({FileLine(u"A1"_s, u"1"_s)}) + "\r\n" + FileBytes({c.second});
        const QString refused = FileRefusal([&] { ImportDeclarationFile(db(), session, {ParseBytes(bytes), true}); });
        EXPECT_TRUE(refused.startsWith(u"接收文件失败！请确认格式是否正确!文件“申报.data”"_s)) << refused.toStdString();
        EXPECT_TRUE(refused.contains(c.says)) << refused.toStdString();
        EXPECT_EQ(count(u"dfixlose"_s, u"1=1"_s), 0);
    }
    // the declaration date is kept as the unit wrote it
    QStringList dotted = FileLine(u"A1"_s, u"1"_s);
    dotted[19] = u"2024.3.1"_s;
    import({dotted});
    EXPECT_EQ(column(u"yl2"_s), u"2024.3.1"_s);
    // blank lines, also at the end, hold no asset
    EXPECT_EQ(ParseBytes(FileBytes({FileLine(u"A1"_s, u"1"_s)}) + "\r\n  \r\n" + FileBytes({FileLine(u"A2"_s, u"1"_s)}) + "\r\n").lines.size(), 2);
}

// The result file: every field of the stored rows as text, each followed by a TAB, the opinion
// last, CR LF, GBK; ".data" is added only when missing; read back, it replaces the document.
TEST_F(DeclarationFiles, TheResultFileIsWrittenByteExactAndReadsBack)
{
    import({FileLine(u"A2"_s, u"12000.5"_s), FileLine(u"A1"_s, u"800"_s)});
    db().execute(u"update dfixlose set yl3='审核通过', zgspyj=?, wh='批2024-1'"_s, {u"同意\r\n报\t废"_s});
    QTemporaryDir dir;
    const QString number = u"2024-03-0110:00:00"_s;
    const QString plain = WriteResultFile(db(), session.unitScopeOfVisibleUnits(), number, dir.filePath(u"结果"_s));
    EXPECT_EQ(plain, dir.filePath(u"结果.data"_s));
    EXPECT_EQ(WriteResultFile(db(), session.unitScopeOfVisibleUnits(), number, dir.filePath(u"b.data"_s)),
              dir.filePath(u"b.data"_s));

    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto expected = [](const QString &asset, const QString &price) {
        QStringList fields = FileLine(asset, price, u"审核通过"_s);
        fields[15] = price;
        return ToGbk(fields.join(u'\t') + u"\t同意报废\t\r\n"_s);
    };
    EXPECT_EQ(bytes, expected(u"A1"_s, u"800"_s) + expected(u"A2"_s, u"12000.5"_s));
    EXPECT_EQ(ResultFileSuggestedName(db(), session.unitScopeOfVisibleUnits(), number, u"2024-03-01"_s),
              u"第二中学2024-03-01处置审批"_s);

    // read back at the supervising department: the document again, pending, its review columns empty
    const DeclarationFile back = ParseBytes(bytes);
    EXPECT_EQ(back.lines.first().fields.at(23), u"同意报废"_s);
    ImportDeclarationFile(db(), session, {back, true});
    EXPECT_EQ(count(u"dfixlose"_s, u"yl3='待审批' and yl5='待审批' and wh is null"_s), 2);

    EXPECT_EQ(FileRefusal([&] { WriteResultFile(db(), session.unitScopeOfVisibleUnits(), {}, plain); }),
              u"请先选择要下发的记录单号！"_s);
}

// A hostile file is refused by its budget, naming the file, within the bounds of memory and time.
TEST_F(DeclarationFiles, AHostileFileIsRefusedWithinBounds)
{
    const QString longLine = FileRefusal([] { ParseBytes(QByteArray(70 * 1024, 'x'), u"长行.data"_s); });
    EXPECT_TRUE(longLine.contains(u"长行.data"_s)) << longLine.toStdString();
    EXPECT_TRUE(longLine.startsWith(DeclarationFileFailedText())) << longLine.toStdString();

    const QByteArray blanks(8 * 1024 * 1024, '\n');
    const quorin::test::BoundedRun bounded = quorin::test::runBounded([&] {
        try {
            ParseBytes(blanks);
        } catch (const Refusal &) {
            return quorin::test::kBoundedRefused;
        }
        return quorin::test::kBoundedRead;
    });
    EXPECT_TRUE(bounded.refused()) << bounded.describe();
    EXPECT_TRUE(bounded.withinBounds()) << bounded.describe();
}

}  // namespace quorin::workflow::test
