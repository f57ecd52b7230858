#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "AssetsDb.h"
#include "Bounded.h"
#include "DiskFull.h"
#include "HeldWrite.h"
#include "WorkflowDb.h"
#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/DeclarationFiles.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;
using quorin::test::StoppedBy;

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

// Rounds of two workstations at once.
constexpr int kRaceRounds = 30;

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
    // The parameters' key row with the unit limit given (DwTotal as typed).
    void setUnitLimit(const QString &limit)
    {
        db().execute(u"delete from cz_class_total"_s);
        db().execute(u"insert into cz_class_total (Property, WayType, class, DwTotal) values (?, ?, ?, ?)"_s,
                     {LimitKeyProperty(), LimitKeyWayType(), LimitKeyClass(), limit});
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

// A file cannot approve: a unit's declaration claiming a decision is refused by its number, and
// nothing is written.
TEST_F(DeclarationFiles, AForgedApprovalIsRefused)
{
    QStringList forged = FileLine(u"A1"_s, u"100"_s, u"审核通过"_s);
    forged << u"同意"_s;   // a result file's opinion
    EXPECT_EQ(FileRefusal([&] { import({forged}); }),
              u"单据2024-03-0110:00:00不是本单位上报后正在等待该审核结果的单据，不能接收该审核结果！"_s);
    EXPECT_EQ(count(u"dfixlose"_s, u"1=1"_s), 0);
    // a word that is no decision waits for review, without an opinion
    QStringList other = FileLine(u"A1"_s, u"100"_s, u"已批"_s);
    other << u"同意"_s;
    import({other});
    EXPECT_EQ(column(u"yl3"_s), u"待审批"_s);
    for (const QString &empty : {u"zgspyj"_s, u"wh"_s, u"spr"_s, u"czspr"_s, u"optiondate"_s, u"sjgshpw"_s})
        EXPECT_EQ(column(empty), QString()) << empty.toStdString();
}

// A result file brings its decision only for a document of the own unit sent up from here and
// waiting for that decision; the decision keeps the file, the day and who received it. Any other
// is refused by the document's number, and the document held stays as it was.
TEST_F(DeclarationFiles, AResultIsTakenOnlyForTheOwnUnitsDocumentAwaitingIt)
{
    db().execute(u"insert into hzfmb (dwdm, a1, updwdm) values ('U1', '第一中学', '')"_s);
    const QString own = u"2024-04-0109:00:00"_s;
    struct Case {
        QString held;       // the own document's state here (empty: not held)
        QString decision;   // the file's
        bool taken;
    };
    const QList<Case> cases = {
        {u"等待主管审核"_s, u"审核通过"_s, true},
        {u"处置申报"_s, u"主管审核不通过"_s, true},
        {u"等待主管审核"_s, u"等待管理局审批"_s, true},
        {u"等待管理局审批"_s, u"管理局审核不通过"_s, true},
        {u"等待管理局审批"_s, u"主管审核不通过"_s, false},   // not the decision it waits for
        {u"待审批"_s, u"审核通过"_s, false},                // made here, never sent up
        {u"审核通过"_s, u"管理局审核不通过"_s, false},        // decided already
        {{}, u"审核通过"_s, false},                         // not held here
    };
    const QString refused = u"单据%1不是本单位上报后正在等待该审核结果的单据，不能接收该审核结果！"_s.arg(own);
    for (const Case &c : cases) {
        SCOPED_TRACE((c.held + u" <- "_s + c.decision).toStdString());
        db().execute(u"delete from dfixlose"_s);
        if (!c.held.isEmpty())
            db().execute(u"insert into dfixlose (yl1, yl3, yl5, dwbm, fixtureno, price) values (?, ?, '1', 'U1', 'C1', 100)"_s,
                         {own, c.held});
        QStringList result = FileLine(u"C1"_s, u"100"_s, c.decision, u"U1"_s, own);
        result << u"同意报废"_s;
        if (c.taken) {
            EXPECT_TRUE(import({result}, true).decisionTaken);
            EXPECT_EQ(column(u"yl3"_s, own), c.decision);
            EXPECT_EQ(column(u"zgspyj"_s, own), u"同意报废"_s);
            EXPECT_EQ(column(u"sjgshpw"_s, own),
                      u"结果文件申报.data，%1由%2接收"_s.arg(QDate::currentDate().toString(Qt::ISODate), session.CurUserName));
        } else {
            EXPECT_EQ(FileRefusal([&] { import({result}, true); }), refused);
            EXPECT_EQ(column(u"yl3"_s, own), c.held);
            EXPECT_EQ(count(u"dfixlose"_s, u"1=1"_s), c.held.isEmpty() ? 0 : 1);
        }
    }
}

// A unit's file never replaces a document reviewed here: the decision, its number, reviewer,
// opinion and dates stay, and the refusal names the document.
TEST_F(DeclarationFiles, ADecidedDocumentIsNotReplacedByADeclarationFile)
{
    import({FileLine(u"A1"_s, u"100"_s)});
    const QString number = u"2024-03-0110:00:00"_s;
    for (const auto &[state, level] : {std::pair{u"审核通过"_s, u"主管"_s}, std::pair{u"等待管理局审批"_s, u"主管"_s},
                                       std::pair{u"管理局审核不通过"_s, u"管理局"_s}}) {
        SCOPED_TRACE(state.toStdString());
        db().execute(u"update dfixlose set yl3=?, yl5=?, wh='批2024-1', spr='王主管', zgspyj='同意', zgshdate='2024-03-05'"_s,
                     {state, level});
        const QStringList before = quorin::test::DatabaseContents(db());
        EXPECT_EQ(FileRefusal([&] { import({FileLine(u"A1"_s, u"200"_s)}, true); }),
                  u"单据%1已经审核，不能用申报文件替换！"_s.arg(number));
        EXPECT_EQ(quorin::test::DatabaseContents(db()), before);
    }
}

// A unit's file received again (replace: yes) on one workstation while a supervisor approves the
// same document on another, round after round, each in turn held at its first write while the
// other goes on: one of them stands whole (the file's waiting document, or the approval with its
// number), the other is refused naming the document. Never both: an approval the supervisor was
// told of is never wiped by the file, nor a file's amounts approved unseen.
TEST_F(DeclarationFiles, AReplacementAndADecisionAtOnceLeaveOneOfThem)
{
    db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
    db().execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s,
                 {session.CurUserID, session.CurUserName});
    // within the unit's limit: the supervising department approves it itself
    setUnitLimit(u"1000"_s);
    const QString number = u"2024-03-0110:00:00"_s;
    const QList<QStringList> lines{FileLine(u"A1"_s, u"100"_s), FileLine(u"A2"_s, u"200"_s)};
    // the unit's file again, with its prices changed since
    const QList<QStringList> again{FileLine(u"A1"_s, u"150"_s), FileLine(u"A2"_s, u"250"_s)};
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QList<QVariantMap> loaded;   // the document as the supervisor's window loaded it
    const auto prepare = [&] {
        db().execute(u"delete from dfixlose"_s);
        import(lines, true);
        loaded = LoadDeclaration(db(), scope, number).rows;
    };
    QString refusal[2];   // of the file's receive, of the decision; empty: it went through
    const quorin::test::Workstation receive = [&](const db::Database &own) {
        refusal[0] = StoppedBy([&] { ImportDeclarationFile(own, session, {ParseBytes(FileBytes(again)), true}); });
    };
    const quorin::test::Workstation decide = [&](const db::Database &own) {
        // approved by the supervising department without passing it on
        const ReviewRequest request{.number = number, .passOn = false, .approvalNumber = u"财批字2024第1号"_s,
                                    .date = u"2024-03-05"_s, .opinion = u"同意"_s, .loaded = loaded};
        refusal[1] = StoppedBy([&] { ReviewDeclaration(own, session, scope, request); });
    };
    quorin::test::HeldWrite held(database(), u"dfixlose"_s);
    int wrongRounds = 0;
    for (int round = 0; round < kRaceRounds; ++round) {
        SCOPED_TRACE(round);
        prepare();
        // each in turn reads first and is held at its first write
        if (round % 2 == 0)
            held.round(receive, decide);
        else
            held.round(decide, receive);
        const bool received = refusal[0].isEmpty(), decided = refusal[1].isEmpty();
        const QString stored = column(u"yl3"_s) + u"|"_s + column(u"wh"_s) + u"|"_s
                               + db().scalar(u"select sum(price) from dfixlose"_s).toString() + u"|"_s
                               + QString::number(count(u"dfixlose"_s, u"1=1"_s));
        QString wrong;
        if (received == decided)
            wrong = u"received: %1, decided: %2"_s.arg(refusal[0], refusal[1]);
        else if (!refusal[received ? 1 : 0].contains(number))
            wrong = u"the refusal names no document: "_s + refusal[received ? 1 : 0];
        const QString expected = decided ? u"审核通过|财批字2024第1号|300|2"_s : u"等待主管审核||400|2"_s;
        if (stored != expected)
            wrong += u" stored %1"_s.arg(stored);
        EXPECT_EQ(wrong, QString());
        wrongRounds += wrong.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(wrongRounds, 0);
}

// The finance-level pass on one workstation while a unit's file replaces one of the documents it
// counts on another, round after round, each in turn held at its first write while the other goes
// on: the pass marks a document by its rows as they stand when it writes, never by sums it read
// before the file came. The file's lower amounts stay with the supervising department.
TEST_F(DeclarationFiles, TheFinanceLevelPassMarksADocumentByTheRowsThatStand)
{
    setUnitLimit(u"1000"_s);
    const QString first = u"2024-03-0110:00:00"_s, second = u"2024-03-0210:00:00"_s;
    const auto document = [](const QString &number, const QString &a, const QString &b) {
        return QList<QStringList>{FileLine(u"A1"_s, a, u"等待主管审核"_s, u"U2"_s, number),
                                  FileLine(u"A2"_s, b, u"等待主管审核"_s, u"U2"_s, number)};
    };
    // both above the limit as received; the second's file again totals 500
    const DeclarationFile again = ParseBytes(FileBytes(document(second, u"300"_s, u"200"_s)));
    QString refusal[2];   // of the pass, of the receive
    QStringList marked;
    const quorin::test::Workstation pass = [&](const db::Database &own) {
        refusal[0] = StoppedBy([&] { marked = MarkDeclarationsForFinanceLevel(own, session.unitScopeOfVisibleUnits()); });
    };
    const quorin::test::Workstation receive = [&](const db::Database &own) {
        refusal[1] = StoppedBy([&] { ImportDeclarationFile(own, session, {again, true}); });
    };
    quorin::test::HeldWrite held(database(), u"dfixlose"_s);
    int wrongRounds = 0;
    for (int round = 0; round < kRaceRounds; ++round) {
        SCOPED_TRACE(round);
        db().execute(u"delete from dfixlose"_s);
        import(document(first, u"800"_s, u"700"_s), true);
        import(document(second, u"900"_s, u"600"_s), true);
        if (round % 2 == 0)
            held.round(pass, receive);
        else
            held.round(receive, pass);
        const QString stored = column(u"yl5"_s, first) + u"|"_s + column(u"yl5"_s, second) + u"|"_s
                               + db().scalar(u"select sum(czje) from dfixlose where yl1=?"_s, {second}).toString();
        QString wrong;
        if (!refusal[0].isEmpty() || !refusal[1].isEmpty())
            wrong = u"pass: %1, receive: %2"_s.arg(refusal[0], refusal[1]);
        if (!marked.contains(first))
            wrong += u" marked %1"_s.arg(marked.join(u','));
        if (stored != u"待审批|1|500"_s)
            wrong += u" stored %1"_s.arg(stored);
        EXPECT_EQ(wrong, QString());
        wrongRounds += wrong.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(wrongRounds, 0);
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

    // read back at the supervising department: a decision for no document awaiting it, refused
    const DeclarationFile back = ParseBytes(bytes);
    EXPECT_EQ(back.lines.first().fields.at(23), u"同意报废"_s);
    EXPECT_FALSE(FileRefusal([&] { ImportDeclarationFile(db(), session, {back, true}); }).isEmpty());
    EXPECT_EQ(count(u"dfixlose"_s, u"yl3='审核通过' and wh='批2024-1'"_s), 2);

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
