/*
 * These tests run declarations of equipment and furniture from a unit's Paradox table into `yq_cx`
 * or `jg_cx`, and then through approval. A receipt reads a table from a folder, checks its rows
 * and writes them. An approval goes in a fixed order: `LoadWorkRows` fills a work run,
 * `MarkWorkRow` marks rows in it, and `ApproveWorkRows` writes the answers back to the
 * declarations. The helpers that write tables share one temporary folder, and the approval tests
 * share one work run, so a test has to load again after an approval before it can approve more.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "WorkflowDb.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "office/ParadoxTable.h"
#include "workflow/logic/DeclarationApproval.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class DeclarationApprovalTest : public WorkflowDb {
protected:
    // Marks and approvals find their rows through this object, so a test passes the same one to
    // load, mark and approve.
    ScratchRun workRun;   // the work rows as the window loaded them

    void SetUp() override
    {
        // The base class goes first, because the lines below already use `db()` and `session`.
        WorkflowDb::SetUp();
        seedUnitLibrary();
        // Several tests count whole tables or read a row without a filter, so rows left from the
        // seeding would change their results.
        for (const char *table : {"yq_cx", "jg_cx", "tempsjsh"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        // The operator is deleted and inserted again so that exactly this group is stored for him.
        // Approval depends on it: the last test changes the group and is refused.
        db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
        db().execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s,
                     {session.CurUserID, session.CurUserName});
    }

    // Built from the database on each call. U2 lies inside it, while U9 does not and serves as the
    // unit out of scope.
    UnitScope scope() { return session.unitScopeWithSubunits(db()); }

    // A unit's equipment table as the unit hands it in: cards with their quantities and dates.
    struct Card {
        // The date is text, as its column is Alpha, so a test can hand in "2024/3/2" or a word
        // that is no date.
        QString fixtureno;
        int num;
        double price;
        QString cxsj;
    };
    // Returns the folder and not the file's path, because `ReceiveDeclarations` takes a folder and
    // looks for the table in it by name. A later call in the same test writes to the same file
    // name.
    QString writeEquipment(const QString &unit, const QList<Card> &cards, const QString &file = u"YQCZSB.DB"_s)
    {
        // A row is a plain list matched to the fields by position, so a field added or moved here
        // needs the same change in the rows below.
        office::ParadoxTable table;
        table.fields = {{u"dwbm"_s, office::ParadoxType::Alpha, 20},     {u"fixtureno"_s, office::ParadoxType::Alpha, 20},
                        {u"name"_s, office::ParadoxType::Alpha, 40},     {u"classifyno"_s, office::ParadoxType::Alpha, 20},
                        {u"num"_s, office::ParadoxType::Long, 0},        {u"price"_s, office::ParadoxType::Number, 0},
                        {u"cxsj"_s, office::ParadoxType::Alpha, 20},     {u"abstract"_s, office::ParadoxType::Alpha, 40}};
        // Name, class and reason are the same for each card; only what `Card` holds can differ
        // between rows.
        for (const Card &c : cards)
            table.rows << QVariantList{unit, c.fixtureno, u"电脑"_s, u"4010105"_s, c.num, c.price, c.cxsj, u"损坏"_s};
        table.write(m_dir.filePath(file));
        return m_dir.path();
    }
    // Writes one card, with `num` as both its starting and its present quantity.
    QString writeFurniture(const QString &unit, int num)
    {
        office::ParadoxTable table;
        table.fields = {{u"dwbm"_s, office::ParadoxType::Alpha, 20},  {u"fitmentno"_s, office::ParadoxType::Alpha, 20},
                        {u"name"_s, office::ParadoxType::Alpha, 40},  {u"startnum"_s, office::ParadoxType::Long, 0},
                        {u"num"_s, office::ParadoxType::Long, 0},     {u"price"_s, office::ParadoxType::Number, 0},
                        {u"dj"_s, office::ParadoxType::Number, 0},    {u"cxsj"_s, office::ParadoxType::Alpha, 20}};
        // The unit price is not price divided by quantity: with 4 pieces that would be 1200.5 / 4
        // = 300.125. Finding 240.1 in the database therefore shows that the file's own value was
        // kept.
        table.rows << QVariantList{unit, u"J1"_s, u"书柜"_s, num, num, 1200.5, 240.1, u"2024-03-01 08:30:00"_s};
        table.write(m_dir.filePath(u"jgczsb.db"_s));
        return m_dir.path();
    }

    // GoogleTest makes a new fixture object for each test, so each one starts with an empty
    // folder, which is removed with the object.
    QTemporaryDir m_dir;
};

// The equipment table arrives with its quantities kept; received again it replaces the unit's
// declarations instead of doubling them, and with "删除原有数据" the unit's others go.
TEST_F(DeclarationApprovalTest, EquipmentIsReceivedWithItsQuantitiesAndReplacedWhenReceivedAgain)
{
    const QString folder = writeEquipment(u"U2"_s, {{u"E1"_s, 5, 3000, u"2024-03-01"_s}, {u"E2"_s, 1, 800, u"2024/3/2"_s}});
    EXPECT_EQ(ReceiveDeclarations(db(), scope(), DeclarationKind::Equipment, folder, u"U2"_s, false), 2);
    EXPECT_EQ(db().scalar(u"select num from yq_cx where fixtureno='E1'"_s).toInt(), 5);
    // The file has "2024/3/2"; the receipt stores it with dashes and two-digit month and day.
    EXPECT_EQ(db().scalar(u"select cxsj from yq_cx where fixtureno='E2'"_s).toString(), u"2024-03-02"_s);
    EXPECT_EQ(db().scalar(u"select dwmc from yq_cx where fixtureno='E1'"_s).toString(), u"电脑"_s);
    // OLD is in no file. A receipt without deletion keeps it beside E1 and E2, which gives 3 rows;
    // the one with deletion removes it and leaves 2.
    db().execute(u"insert into yq_cx (dwbm, fixtureno, num) values ('U2', 'OLD', 1)"_s);
    EXPECT_EQ(ReceiveDeclarations(db(), scope(), DeclarationKind::Equipment, folder, u"U2"_s, false), 2);
    EXPECT_EQ(count(u"yq_cx"_s, u"dwbm='U2'"_s), 3);
    EXPECT_EQ(ReceiveDeclarations(db(), scope(), DeclarationKind::Equipment, folder, u"U2"_s, true), 2);
    EXPECT_EQ(count(u"yq_cx"_s, u"dwbm='U2'"_s), 2);
}

// Furniture keeps both quantities, its unit price and its class "03".
TEST_F(DeclarationApprovalTest, FurnitureIsReceivedWithItsQuantities)
{
    const QString folder = writeFurniture(u"U2"_s, 4);
    EXPECT_EQ(ReceiveDeclarations(db(), scope(), DeclarationKind::Furniture, folder, u"U2"_s, false), 1);
    const QVariantMap row = db().row(u"select startnum, num, price, dj, class6, cxsj from jg_cx"_s);
    EXPECT_EQ(row.value(u"num"_s).toInt(), 4);
    EXPECT_EQ(row.value(u"startnum"_s).toInt(), 4);
    EXPECT_DOUBLE_EQ(row.value(u"dj"_s).toDouble(), 240.1);
    // The file has no `class6` field, so this value is supplied by the receipt.
    EXPECT_EQ(row.value(u"class6"_s).toString(), u"03"_s);
    EXPECT_EQ(row.value(u"cxsj"_s).toString(), u"2024-03-01 08:30:00"_s);
}

// Two cards of one number, one approved and one pending: received again, the pending one is
// replaced by the file's row; a number whose only declaration is approved brings no new row. The
// receipt tells its steps as they begin.
TEST_F(DeclarationApprovalTest, AReceiptReplacesAPendingRowBesideAnApprovedOneOfTheSameNumber)
{
    // A null `zgsh` stands for a pending declaration. The price is left unset so that `price=10`
    // below can only match a row from the file.
    for (const char *row : {"'E1', '通过审核'", "'E1', null", "'E2', '通过审核'"})
        db().execute(u"insert into yq_cx (dwbm, fixtureno, zgsh, num) values ('U2', "_s + QString::fromUtf8(row) +
                     u", 1)"_s);
    const QString folder = writeEquipment(u"U2"_s, {{u"E1"_s, 1, 10, u"2024-01-01"_s}, {u"E2"_s, 1, 10, u"2024-01-01"_s}});
    QStringList steps;
    // The result counts rows written, not rows read: the file has two, but E2 is skipped because
    // its declaration is approved. The step text still says 2.
    EXPECT_EQ(ReceiveDeclarations(db(), scope(), DeclarationKind::Equipment, folder, u"U2"_s, false,
                                  [&steps](const QString &step) { steps << step; }),
              1);
    EXPECT_EQ(steps, (QStringList{u"正在读取YQCZSB.DB"_s, u"正在写入2条设备处置申报"_s}));
    EXPECT_EQ(count(u"yq_cx"_s, u"fixtureno='E1' and zgsh is null and price=10"_s), 1);
    // The approved row and the replaced pending one.
    EXPECT_EQ(count(u"yq_cx"_s, u"fixtureno='E1'"_s), 2);
    EXPECT_EQ(count(u"yq_cx"_s, u"fixtureno='E2'"_s), 1);
}

// The rows read are checked whoever reads them: each names the first row's unit and fits the
// declaration table.
TEST_F(DeclarationApprovalTest, TheRowsReadAreCheckedAgainstTheFirstUnitAndTheColumns)
{
    const QStringList columns = DeclarationColumns(DeclarationKind::Equipment);
    // Places values by column name, so the cases do not depend on the column order; the other
    // columns stay null.
    auto row = [&](const QString &unit, const QString &name) {
        QVariantList values(columns.size());
        values[columns.indexOf(u"dwbm"_s)] = unit;
        values[columns.indexOf(u"name"_s)] = name;
        return values;
    };
    const struct {
        QList<QVariantList> rows;
        QString message;
    } cases[] = {
        {{row(u"U2"_s, u"电脑"_s), row(u"U3"_s, u"电脑"_s)}, u"接收文件失败！文件“a.db”第2行：单位编码与第1行不一致"_s},
        {{row(u"U2"_s, QString(201, u'名'))}, u"接收文件失败！"_s},
    };
    // `ADD_FAILURE` does not leave the test, so the remaining cases still run when one is wrongly
    // accepted.
    for (const auto &c : cases) {
        try {
            CheckDeclarationRows({u"U2"_s, c.rows}, DeclarationKind::Equipment, u"a.db"_s);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &refusal) {
            // Only the beginning is compared, as the case of the 201-character name gives just the
            // general opening of the sentence.
            EXPECT_TRUE(refusal.message().startsWith(c.message)) << refusal.message().toStdString();
        }
    }
    EXPECT_NO_THROW(CheckDeclarationRows({u"U2"_s, {row(u"U2"_s, u"电脑"_s)}}, DeclarationKind::Equipment, u"a.db"_s));
}

// What is refused, and that nothing is written then.
TEST_F(DeclarationApprovalTest, AReceiptIsRefusedWithoutWritingAnything)
{
    // `folderUnit` is the unit written in the table, `receivingUnit` the one the operator chose;
    // `cxsj` goes to the second card only.
    struct Case {
        QString folderUnit, receivingUnit, cxsj;
        bool noFile;
        QString message;
    };
    // In the last case the first card is valid and the second is not, so the final count of 0 also
    // shows that a good row before a bad one is not kept.
    const QList<Case> cases{
        {u"U2"_s, u"U2"_s, {}, true, u"找不到设备处置申报表!"_s},
        {u"U2"_s, u"U1"_s, u"2024-01-01"_s, false, u"设备数据----你所选的单位与将导入单位不一致!"_s},
        {u"U9"_s, u"U9"_s, u"2024-01-01"_s, false, UnitScope::outOfScopeText()},
        {u"U2"_s, u"U2"_s, u"昨天"_s, false, u"接收文件失败！文件“YQCZSB.DB”第2行：cxsj“昨天”不是有效的日期"_s},
    };
    for (const Case &c : cases) {
        QTemporaryDir empty;
        const QString folder = c.noFile ? empty.path()
                                        : writeEquipment(c.folderUnit, {{u"E1"_s, 1, 10, u"2024-01-01"_s},
                                                                        {u"E2"_s, 1, 10, c.cxsj}});
        try {
            ReceiveDeclarations(db(), scope(), DeclarationKind::Equipment, folder, c.receivingUnit, true);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.message(), c.message);
        }
    }
    // a damaged table is named in the message
    QTemporaryDir damaged;
    QFile file(damaged.filePath(u"yqczsb.db"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, '\x7f'));
    file.close();
    try {
        ReceiveDeclarations(db(), scope(), DeclarationKind::Equipment, damaged.path(), u"U2"_s, true);
        // Reached only if the damaged table was accepted. The failure comes as an `OfficeError`
        // and not a `Refusal`, hence the separate handler.
        ADD_FAILURE();
    } catch (const office::OfficeError &error) {
        EXPECT_TRUE(error.message().contains(u"yqczsb.db"_s)) << error.message().toStdString();
    }
    EXPECT_EQ(count(u"yq_cx"_s), 0);
}

// Two cards of one number in a unit are approved one by one: only the marked row; the number,
// date and opinion are kept; the equipment form no longer loads it.
TEST_F(DeclarationApprovalTest, OnlyTheMarkedRowIsApproved)
{
    // The two E1 rows differ only by `id`, so approving by card number would change both.
    for (const char *no : {"E1", "E1", "E2"})
        db().execute(u"insert into yq_cx (dwbm, fixtureno, name, num, price) values ('U2', ?, '电脑', 1, 100)"_s,
                     {QString::fromLatin1(no)});
    QList<QVariantMap> work = LoadWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, workRun);
    ASSERT_EQ(work.size(), 3);
    EXPECT_DOUBLE_EQ(work[0].value(u"total"_s).toDouble(), 100);
    // A mark goes by `wid`, the key of the work row; the declaration behind it is found by `id`,
    // as the query after the approval does.
    MarkWorkRow(db(), workRun, work[0].value(u"wid"_s).toLongLong(), ApprovedMark);
    const ApprovalAnswers answers{u"财资[2024]7号"_s, u"同意报废"_s, QDate(2024, 5, 6)};
    // an over-long number or opinion is refused by its field before anything is written
    const struct {
        // Each case makes one field too long and leaves the other empty, so the field named in the
        // refusal is unambiguous.
        ApprovalAnswers answers;
        QString field;
    } tooLong[] = {{{QString(101, u'号'), {}, QDate(2024, 5, 6)}, u"fileno"_s},
                   {{{}, QString(201, u'意'), QDate(2024, 5, 6)}, u"spyj"_s}};
    for (const auto &c : tooLong) {
        try {
            ApproveWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, c.answers, false, workRun);
            ADD_FAILURE() << c.field.toStdString();
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.field(), c.field);
        }
    }
    EXPECT_EQ(count(u"yq_cx"_s, u"zgsh='通过审核'"_s), 0);
    // The same work rows and mark are used as in the refused attempts, so a refusal must leave
    // them in place. `false` takes marked rows only, `true` takes all.
    EXPECT_EQ(ApproveWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, answers, false, workRun), 1);
    const QVariantMap approved = db().row(u"select * from yq_cx where id=?"_s, {work[0].value(u"id"_s)});
    EXPECT_EQ(approved.value(u"zgsh"_s).toString(), ApprovedMark);
    EXPECT_EQ(approved.value(u"sign"_s).toString(), u"0"_s);
    EXPECT_EQ(approved.value(u"fileno"_s).toString(), u"财资[2024]7号"_s);
    EXPECT_EQ(approved.value(u"ps_data"_s).toString(), u"2024-05-06"_s);
    EXPECT_EQ(approved.value(u"spyj"_s).toString(), u"同意报废"_s);
    EXPECT_EQ(count(u"yq_cx"_s, u"zgsh='通过审核'"_s), 1);
    EXPECT_EQ(LoadWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, workRun).size(), 2);

    // a row another operator approved since the rows were loaded refuses the approval
    const QList<QVariantMap> rest = LoadWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, workRun);
    // Changed directly in the table, behind the back of the loaded work rows. The null is restored
    // afterwards so that the same run can approve both remaining rows.
    db().execute(u"update yq_cx set zgsh='通过审核' where id=?"_s, {rest[0].value(u"id"_s)});
    EXPECT_THROW(ApproveWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, answers, true, workRun), Refusal);
    db().execute(u"update yq_cx set zgsh=null where id=?"_s, {rest[0].value(u"id"_s)});

    // "全部审批" approves the rest; the query lists them by number and date
    EXPECT_EQ(ApproveWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s,
                              {u"财资[2024]8号"_s, {}, QDate(2024, 6, 1)}, true, workRun),
              2);
    // An empty query lists all three approvals: one from the first number and two from the second.
    ApprovalQuery query;
    EXPECT_EQ(ApprovedDeclarations(db(), scope(), DeclarationKind::Equipment, query).size(), 3);
    // Part of the number is enough to match.
    query.fileno = u"8号"_s;
    EXPECT_EQ(ApprovedDeclarations(db(), scope(), DeclarationKind::Equipment, query).size(), 2);
    query.fileno.reset();
    // The end date counts: the approval of 6 May is found, those of 1 June are not.
    query.approvedBetween = std::pair{QDate(2024, 5, 1), QDate(2024, 5, 6)};
    EXPECT_EQ(ApprovedDeclarations(db(), scope(), DeclarationKind::Equipment, query).size(), 1);
}

// "单次审批" of the furniture form approves the rows marked since the load, not the ones loaded
// approved, unless marked anew; the work rows go with each approval.
TEST_F(DeclarationApprovalTest, ASingleApprovalTakesOnlyTheRowsMarkedSinceTheLoad)
{
    db().execute(u"insert into jg_cx (dwbm, fitmentno, num, zgsh, fileno) values ('U2', 'J1', 1, '通过审核', 'OLD')"_s);
    db().execute(u"insert into jg_cx (dwbm, fitmentno, num) values ('U2', 'J2', 1)"_s);
    QList<QVariantMap> work = LoadWorkRows(db(), session, scope(), DeclarationKind::Furniture, u"U2"_s, workRun);
    ASSERT_EQ(work.size(), 2);
    // The second work row is J2, the pending one; J1 must keep its old number.
    MarkWorkRow(db(), workRun, work[1].value(u"wid"_s).toLongLong(), ApprovedMark);
    EXPECT_EQ(ApproveWorkRows(db(), session, scope(), DeclarationKind::Furniture, u"U2"_s,
                              {u"NEW"_s, {}, QDate(2024, 1, 1)}, false, workRun),
              1);
    EXPECT_EQ(count(u"jg_cx"_s, u"fitmentno='J1' and fileno='OLD'"_s), 1);
    EXPECT_EQ(count(u"jg_cx"_s, u"fitmentno='J2' and fileno='NEW'"_s), 1);
    EXPECT_TRUE(WorkRows(db(), workRun).isEmpty());

    work = LoadWorkRows(db(), session, scope(), DeclarationKind::Furniture, u"U2"_s, workRun);
    const qint64 first = work[0].value(u"wid"_s).toLongLong();
    // Both rows are now loaded as approved. Clearing J1's mark and setting it again makes it count
    // as newly marked, so J1 alone gets the new number.
    MarkWorkRow(db(), workRun, first, {});
    MarkWorkRow(db(), workRun, first, ApprovedMark);
    EXPECT_EQ(ApproveWorkRows(db(), session, scope(), DeclarationKind::Furniture, u"U2"_s,
                              {u"AGAIN"_s, {}, QDate(2024, 2, 1)}, false, workRun),
              1);
    EXPECT_EQ(count(u"jg_cx"_s, u"fileno='AGAIN'"_s), 1);
    EXPECT_EQ(count(u"jg_cx"_s, u"fitmentno='J1' and fileno='AGAIN'"_s), 1);
}

// The furniture form loads approved rows too; the rows loaded for furniture approve no equipment;
// an operator outside the review group may not approve.
TEST_F(DeclarationApprovalTest, TheReviewersRightIsCheckedFirst)
{
    db().execute(u"insert into jg_cx (dwbm, fitmentno, num, zgsh) values ('U2', 'J1', 1, '通过审核')"_s);
    db().execute(u"insert into yq_cx (dwbm, fixtureno, num) values ('U2', 'E1', 1)"_s);
    EXPECT_EQ(LoadWorkRows(db(), session, scope(), DeclarationKind::Furniture, u"U2"_s, workRun).size(), 1);
    // nothing of the equipment loaded: nothing to approve, and said so
    try {
        // The run holds only the furniture row, so even approving all finds no equipment.
        ApproveWorkRows(db(), session, scope(), DeclarationKind::Equipment, u"U2"_s, {u"1"_s, {}, QDate(2024, 1, 1)}, true,
                        workRun);
        ADD_FAILURE() << "approved nothing as if saved";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), u"没有要审批的数据，请重新调出单位的申报数据！"_s);
    }
    EXPECT_EQ(count(u"yq_cx"_s, u"zgsh='通过审核'"_s), 0);
    // The group changes after the load and `session` is left alone, so the work row is still there
    // and the refusal comes from the stored group.
    db().execute(u"update users set groups='财政审批组' where userid=?"_s, {session.CurUserID});
    try {
        ApproveWorkRows(db(), session, scope(), DeclarationKind::Furniture, u"U2"_s, {u"1"_s, {}, QDate(2024, 1, 1)}, true, workRun);
        ADD_FAILURE();
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), u"您没有主管审核的权限，请与系统管理员联系开通！"_s);
    }
    EXPECT_EQ(count(u"jg_cx"_s, u"fileno='1'"_s), 0);
}

}  // namespace quorin::workflow::test
