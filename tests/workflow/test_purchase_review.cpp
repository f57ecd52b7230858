#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

#include "BarredUnit.h"
#include "PurchaseFixture.h"
#include "core/data/Refusal.h"
#include "office/DbfWriter.h"
#include "workflow/logic/PurchasePages.h"
#include "workflow/logic/PurchaseReview.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

using PurchaseReview = PurchaseDb;

// Cancel review: back to pending at the supervisor level with every opinion and the number gone;
// the state-assets level goes back to pending only for a total above the first row's ZgTotal.
TEST_F(PurchaseReview, CancelReviewReturnsTheDocumentToPending)
{
    setLimits(u"1000"_s, u"500"_s);
    struct Case {
        const char *code;
        QStringList totals;
        QString czspqk;
        QString czspqkAfter;
    };
    const QList<Case> cases = {
        {"C1", {u"600"_s, u"500"_s}, u"审批通过"_s, u"待审批"_s},   // 1100 > 1000
        {"C2", {u"1000"_s}, u"1"_s, u"1"_s},                      // equal: stays
        {"C3", {u"300"_s}, u"审批未通过"_s, u"审批未通过"_s},       // a refusal kept above
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        addDocument(code, u"U2"_s, c.totals, u"审批通过"_s, c.czspqk, u"张三"_s);
        CancelPurchaseReview(db(), scope(), code, {u"审批通过"_s, c.czspqk});
        EXPECT_EQ(state(code, "spqk"), u"待审批"_s) << c.code;
        EXPECT_EQ(state(code, "czspqk"), c.czspqkAfter) << c.code;
        EXPECT_EQ(count(u"pzlcsp"_s, u"code=? and (zgspr<>'' or zgyj<>'' or wh<>'')"_s, {code}), 0) << c.code;
    }
}

// Without limits the first ZgTotal reads as 0: a cancelled document of any total above 0 goes back
// to pending at the state-assets level too, one of 0 keeps its state there.
TEST_F(PurchaseReview, CancelReviewReadsMissingLimitsAsZero)
{
    const QList<std::pair<QString, QString>> cases = {{u"M1"_s, u"0.01"_s}, {u"M0"_s, u"0"_s}};
    for (const auto &[code, total] : cases) {
        addDocument(code, u"U2"_s, {total}, u"审批通过"_s, u"1"_s, u"张三"_s);
        CancelPurchaseReview(db(), scope(), code, {u"审批通过"_s, u"1"_s});
        EXPECT_EQ(state(code, "spqk"), u"待审批"_s) << total.toStdString();
    }
    EXPECT_EQ(state(u"M1"_s, "czspqk"), u"待审批"_s);
    EXPECT_EQ(state(u"M0"_s, "czspqk"), u"1"_s);
}

// Undoing a decision the state-assets level took needs that level's right; a supervisor's own
// refusal (no ldspr) stays the supervisor's to undo.
TEST_F(PurchaseReview, CancellingTheStateAssetsDecisionNeedsItsRight)
{
    addDocument(u"K1"_s, u"U2"_s, {u"10"_s}, u"审批通过"_s, u"审批未通过"_s, u"张三"_s);
    db().execute(u"update pzlcsp set ldspr='李四' where code='K1'"_s);
    addDocument(u"K2"_s, u"U2"_s, {u"10"_s}, u"审批未通过"_s, u"审批未通过"_s, u"张三"_s);
    EXPECT_THROW(CancelPurchaseReviewAsReviewer(db(), session, scope(), u"K1"_s, {u"审批通过"_s, u"审批未通过"_s}),
                 Refusal);
    EXPECT_EQ(state(u"K1"_s, "ldspr"), u"李四"_s);
    CancelPurchaseReviewAsReviewer(db(), session, scope(), u"K2"_s, {u"审批未通过"_s, u"审批未通过"_s});
    EXPECT_EQ(state(u"K2"_s, "spqk"), u"待审批"_s);
    setGroup(u"财政审批组 "_s);   // as a char column pads it
    CancelPurchaseReviewAsReviewer(db(), session, scope(), u"K1"_s, {u"审批通过"_s, u"审批未通过"_s});
    EXPECT_EQ(state(u"K1"_s, "ldspr"), QString());
}

// A decision needs the reviewer's right at its level, refusals included; the approver is the
// login, the date the picked one, and the message says whether the level above still decides.
TEST_F(PurchaseReview, DecisionsCheckTheRightAndTellWhereTheDocumentWent)
{
    addDocument(u"D1"_s, u"U2"_s, {u"800"_s}, u"待审批"_s, u"待审批"_s);
    PurchaseDecision decision{u"D1"_s, false, u"不同意"_s, u"文1"_s, QDate(2026, 3, 9), u"待审批"_s, u"待审批"_s};
    Session nameless = session;   // the approver is the login's name: none, no decision
    nameless.CurUserName.clear();
    try {
        ConfirmPurchaseDecision(db(), nameless, scope(), decision);
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"审批人不能为空！"_s);
    }
    setGroup(u"财政审批组"_s);
    EXPECT_THROW(ConfirmPurchaseDecision(db(), session, scope(), decision), Refusal);
    EXPECT_EQ(state(u"D1"_s, "spqk"), u"待审批"_s);

    setGroup(u"主管审核组"_s);
    decision.agree = true;
    decision.opinion.clear();
    EXPECT_THROW(ConfirmPurchaseDecision(db(), session, scope(), decision), Refusal);
    decision.opinion = u"同意"_s;
    EXPECT_EQ(ConfirmPurchaseDecision(db(), session, scope(), decision), u"单位已审核，现已移交上级审批！"_s);
    EXPECT_EQ(state(u"D1"_s, "zgsprq"), u"2026-03-09"_s);
    EXPECT_EQ(state(u"D1"_s, "zgspr"), u"张三"_s);

    // now the state-assets level's: the supervisor group may not take it
    PurchaseDecision upper{u"D1"_s, true, u"同意"_s, u"文2"_s, QDate(2026, 3, 10), u"审批通过"_s, u"待审批"_s};
    EXPECT_THROW(ConfirmPurchaseDecision(db(), session, scope(), upper), Refusal);
    setGroup(u"财政审批组"_s);
    EXPECT_EQ(ConfirmPurchaseDecision(db(), session, scope(), upper), u"审核完成"_s);
    EXPECT_EQ(state(u"D1"_s, "czspqk"), u"审批通过"_s);
    EXPECT_EQ(state(u"D1"_s, "ldsprq"), u"2026-03-10"_s);
}

// The supervisor refuses, cancels the review and approves after all: the document does not stay
// refused above; it goes on to the state-assets level by the limit it has at the approval.
TEST_F(PurchaseReview, ApprovingAfterTheSupervisorsOwnRefusalReopensTheLevelAbove)
{
    struct Case {
        const char *code;
        QString limitAtApproval;   // ZgTotal (the total is 80)
        QString czspqk;
        QString message;
        PurchasePage page;
    };
    const QList<Case> cases = {
        {"V1", u"100"_s, u"1"_s, u"审核完成"_s, PurchasePage::Approved},
        {"V2", u"50"_s, u"待审批"_s, u"单位已审核，现已移交上级审批！"_s, PurchasePage::AwaitingUpper},
    };
    for (const Case &c : cases) {
        db().execute(u"delete from cz_class_total"_s);
        setLimits(u"100"_s, u"0"_s);
        const QString code = QString::fromLatin1(c.code);
        addDocument(code, u"U2"_s, {u"80"_s}, u"待审批"_s, u"1"_s);
        PurchaseDecision decision{code, false, u"不同意"_s, u"文1"_s, {}, u"待审批"_s, u"1"_s};
        EXPECT_EQ(ConfirmPurchaseDecision(db(), session, scope(), decision), u"审批未通过"_s);
        CancelPurchaseReviewAsReviewer(db(), session, scope(), code, {u"审批未通过"_s, u"审批未通过"_s});
        ASSERT_EQ(state(code, "czspqk"), u"审批未通过"_s) << c.code;

        db().execute(u"update cz_class_total set ZgTotal=?"_s, {c.limitAtApproval});
        decision = {code, true, u"同意"_s, u"文2"_s, {}, u"待审批"_s, u"审批未通过"_s};
        EXPECT_EQ(ConfirmPurchaseDecision(db(), session, scope(), decision), c.message) << c.code;
        EXPECT_EQ(state(code, "spqk"), u"审批通过"_s) << c.code;
        EXPECT_EQ(state(code, "czspqk"), c.czspqk) << c.code;
        QStringList listed;
        for (const QVariantMap &row : PurchasePageQuery(db(), chosen, scope(), c.page, {}).rows(db()))
            listed << row.value(u"code"_s).toString();
        EXPECT_EQ(listed, QStringList{code}) << c.code;
        db().execute(u"delete from pzlcsp"_s);
    }
}

// Handing down: refused while the supervisor level is pending, a rejected document is written.
TEST_F(PurchaseReview, HandingDownRefusesAPendingDocument)
{
    addDocument(u"P1"_s, u"U2"_s, {u"10"_s}, u"待审批"_s, u"1"_s);
    addDocument(u"R1"_s, u"U2"_s, {u"10"_s}, u"审批未通过"_s, u"审批未通过"_s, u"张三"_s);
    QTemporaryDir dir;
    try {
        HandDownPurchaseFile(db(), scope(), u"P1"_s, dir.filePath(u"a"_s));
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"此单据还没审批，不能下发！"_s);
    }
    EXPECT_THROW(HandDownPurchaseFile(db(), scope(), QString(), dir.filePath(u"a"_s)), Refusal);
    HandDownPurchaseFile(db(), scope(), u"R1"_s, dir.filePath(u"第二中学R1"_s));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"第二中学R1.db"_s)));

    // an opinion longer than a file's text field is refused, not cut
    db().execute(u"update pzlcsp set dwyj=? where code='R1'"_s, {QString(130, QChar(0x540C))});
    try {
        HandDownPurchaseFile(db(), scope(), u"R1"_s, dir.filePath(u"长"_s));
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"第1行的单位申报意见超过254个字节，不能下发！"_s);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"长.db"_s)));
}

// A name typed without extension is written in the format chosen in the dialog; one with an
// extension keeps it.
TEST(PurchaseFilePaths, ANameWithoutExtensionTakesTheChosenFormat)
{
    const QList<std::tuple<QString, bool, QString>> cases = {
        {u"/d/第二中学F1"_s, false, u"/d/第二中学F1.db"_s},
        {u"/d/第二中学F1"_s, true, u"/d/第二中学F1.dbf"_s},
        {u"/d/f.dbf"_s, false, u"/d/f.dbf"_s},
        {u"/d/f.db"_s, true, u"/d/f.db"_s},
    };
    for (const auto &[chosen, dBase, written] : cases)
        EXPECT_EQ(PurchaseFilePath(chosen, dBase), written) << chosen.toStdString();
}

// A Paradox and a dBASE file carry a document there and back. A file cannot approve: a document of
// another unit whose file claims decisions is refused by its number, nothing written; its
// application file enters pending without approver, opinion, date or number, and a document held
// here is replaced only on Yes, and then once.
TEST_F(PurchaseReview, FilesRoundTripAndForgedDecisionsAreRefused)
{
    for (const QString &name : {u"第二中学F1"_s, u"第二中学F1.dbf"_s}) {
        SCOPED_TRACE(name.toStdString());
        db().execute(u"delete from pzlcsp"_s);
        addDocument(u"F1"_s, u"U2"_s, {u"6000"_s, u"7.5"_s}, u"审批通过"_s, u"审批通过"_s, u"伪造者"_s);
        QTemporaryDir dir;
        HandDownPurchaseFile(db(), scope(), u"F1"_s, dir.filePath(name));
        PurchaseFile file = ReadPurchaseFile(PurchaseFilePath(dir.filePath(name)));
        ASSERT_EQ(file.rows.size(), 2);
        EXPECT_EQ(file.rows[1].value(u"jhze"_s).toString(), u"7.5"_s);
        EXPECT_EQ(file.rows[0].value(u"sbdw"_s).toString(), u"第二中学"_s);
        EXPECT_EQ(file.codes(), QStringList{u"F1"_s});

        EXPECT_EQ(PurchaseFileCodesHeld(db(), file), QStringList{u"F1"_s});
        EXPECT_FALSE(ReceivePurchaseFile(db(), scope(), file, false, session.CurUserName));
        EXPECT_EQ(state(u"F1"_s, "zgspr"), u"伪造者"_s);   // No: nothing written
        try {
            ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName);
            ADD_FAILURE() << "a file of another unit decided its document";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"单据F1不是本单位上报后正在等待该审批结果的单据，不能接收该审批结果！"_s);
        }
        EXPECT_EQ(count(u"pzlcsp"_s, u"code='F1' and spqk='审批通过' and zgspr='伪造者'"_s), 2);

        // the unit's application, pending, with an opinion it may not give
        db().execute(u"update pzlcsp set spqk='待审批', czspqk='待审批' where code='F1'"_s);
        for (QVariantMap &row : file.rows) {
            row.insert(u"spqk"_s, u"待审批"_s);
            row.insert(u"czspqk"_s, u"待审批"_s);
        }
        EXPECT_TRUE(ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName));
        EXPECT_EQ(count(u"pzlcsp"_s, u"code='F1'"_s), 2);
        EXPECT_EQ(count(u"pzlcsp"_s, u"code='F1' and spqk='待审批' and czspqk='待审批'"_s), 2);
        EXPECT_EQ(count(u"pzlcsp"_s, u"code='F1' and (zgspr<>'' or zgyj<>'' or zgsprq<>'' or wh<>'')"_s), 0);
        EXPECT_EQ(state(u"F1"_s, "zcname"), u"台式计算机"_s);
        EXPECT_EQ(count(u"pzlcspjs"_s), 0);
    }
}

// A unit's file never replaces a document decided here: refused by its number, the decision stays.
TEST_F(PurchaseReview, ADecidedDocumentIsNotReplacedByAUnitsFile)
{
    addDocument(u"D1"_s, u"U2"_s, {u"100"_s}, u"审批通过"_s, u"1"_s, u"主管甲"_s);
    PurchaseFile file;
    file.path = u"申报.db"_s;
    file.rows << QVariantMap{{u"code"_s, u"D1"_s}, {u"dwbm"_s, u"U2"_s}, {u"jhze"_s, u"300"_s}, {u"spqk"_s, u"待审批"_s}};
    try {
        ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName);
        ADD_FAILURE() << "a decided document was replaced";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"单据D1已经审批，不能用申报文件替换！"_s);
    }
    EXPECT_EQ(count(u"pzlcsp"_s, u"code='D1' and spqk='审批通过' and zgspr='主管甲' and jhze='100'"_s), 1);
}

// A file's claimed state-assets state counts for nothing: a document of another unit needs that
// level exactly when its items' total is above the summed ZgTotal, as at saving.
TEST_F(PurchaseReview, AReceivedDocumentNeedsTheStateAssetsLevelByItsTotal)
{
    setLimits(u"1000"_s, u"500"_s);
    struct Case {
        const char *claimed;
        QStringList totals;
        QString czspqk;
    };
    const QList<Case> cases = {
        {"1", {u"600"_s, u"500"_s}, u"待审批"_s},   // a forged "no review needed" above the limit
        {"待审批", {u"300"_s}, u"1"_s},             // a small document needs no review above
        {"1", {u"1000"_s}, u"1"_s},                // equal: no review above
    };
    for (const Case &c : cases) {
        db().execute(u"delete from pzlcsp"_s);
        PurchaseFile file;
        file.path = u"申报.db"_s;
        for (const QString &total : c.totals)
            file.rows << QVariantMap{{u"code"_s, u"R1"_s}, {u"dwbm"_s, u"U2"_s}, {u"jhze"_s, total},
                                     {u"spqk"_s, u"已审"_s}, {u"czspqk"_s, QString::fromUtf8(c.claimed)}};
        EXPECT_TRUE(ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName));
        EXPECT_EQ(count(u"pzlcsp"_s, u"code='R1' and spqk='待审批' and czspqk=?"_s, {c.czspqk}), c.totals.size())
            << c.claimed;
    }
}

// A row naming no unit, or another unit than its document's other rows, is refused by its line; a
// number another unit's document holds is refused, and that document stays.
TEST_F(PurchaseReview, AFileRowMustNameAUnitAndMayNotReplaceAnotherUnitsDocument)
{
    addDocument(u"H1"_s, u"U1"_s, {u"10"_s}, u"审批通过"_s, u"1"_s, u"主管甲"_s);
    const QList<QPair<QString, QString>> cases = {
        {u"H2"_s, u"第2行"_s},   // second row without dwbm
        {u"H1"_s, u"H1"_s},      // U1's number in U2's file
        {u"H3"_s, u"第2行"_s},   // one document, two units
    };
    for (const auto &c : cases) {
        PurchaseFile file;
        file.path = u"/tmp/伪造.db"_s;
        file.rows << QVariantMap{{u"code"_s, c.first}, {u"dwbm"_s, u"U2"_s}, {u"jhze"_s, u"5"_s}};
        file.rows << QVariantMap{{u"code"_s, c.first}, {u"dwbm"_s, c.first == u"H2"_s ? QString() : c.first == u"H3"_s ? u"U1"_s : u"U2"_s},
                                 {u"jhze"_s, u"5"_s}};
        try {
            ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName);
            FAIL() << c.first.toStdString();
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().startsWith(u"接收文件失败！"_s)) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(c.second)) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(u"伪造.db"_s)) << r.message().toStdString();
        }
    }
    EXPECT_EQ(state(u"H1"_s, "zgspr"), u"主管甲"_s);
    EXPECT_EQ(count(u"pzlcsp"_s), 1);
}

// A result brings its decision only for the own unit's document held here and waiting for it:
// the supervisor's while that level is pending, the state-assets level's once the supervisor
// approved; the receipt keeps the file, the day and who received it. Any other is refused by its
// number and the document stays as it was.
TEST_F(PurchaseReview, AResultIsTakenOnlyForTheOwnUnitsDocumentAwaitingIt)
{
    seedUnitLibrary();   // the own unit is U1
    struct Case {
        const char *code;
        QString unit;
        QString heldSpqk, heldCzspqk;   // as held here when the result comes (empty: not held)
        QString spqk, czspqk;           // as the file brings them
        bool taken;
    };
    const QList<Case> cases = {
        {"O1", u"U1"_s, u"待审批"_s, u"1"_s, u"审批通过"_s, u"1"_s, true},
        {"O2", u"U1"_s, u"待审批"_s, u"待审批"_s, u"审批未通过"_s, u"审批未通过"_s, true},
        {"O3", u"U1"_s, u"审批通过"_s, u"待审批"_s, u"审批通过"_s, u"审批通过"_s, true},
        {"O4", u"U1"_s, u"审批通过"_s, u"1"_s, u"审批通过"_s, u"1"_s, false},          // decided already
        {"O5", u"U1"_s, u"审批通过"_s, u"待审批"_s, u"审批未通过"_s, u"审批未通过"_s, false},   // not the level it waits at
        {"O6", u"U1"_s, {}, {}, u"审批通过"_s, u"1"_s, false},                        // not held here
        {"O7", u"U2"_s, u"待审批"_s, u"1"_s, u"审批通过"_s, u"1"_s, false},            // not the own unit's
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        addDocument(code, c.unit, {u"100"_s}, c.spqk, c.czspqk, u"主管甲"_s);
        HandDownPurchaseFile(db(), scope(), code, dir.filePath(code + u".dbf"_s));
        const PurchaseFile file = ReadPurchaseFile(dir.filePath(code + u".dbf"_s));
        if (c.heldSpqk.isEmpty())
            db().execute(u"delete from pzlcsp where code=?"_s, {code});
        else
            db().execute(u"update pzlcsp set spqk=?, czspqk=?, zgspr='', zgyj='', wh='' where code=?"_s,
                         {c.heldSpqk, c.heldCzspqk, code});
        if (c.taken) {
            EXPECT_TRUE(ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName));
            EXPECT_EQ(state(code, "spqk"), c.spqk);
            EXPECT_EQ(state(code, "czspqk"), c.czspqk);
            EXPECT_EQ(state(code, "zgspr"), u"主管甲"_s);
            EXPECT_EQ(state(code, "wh"), u"国资〔2026〕5号"_s);
            EXPECT_EQ(count(u"pzlcspjs"_s, u"code=? and dwbm='U1' and wjm=? and jsrq=? and jsr=?"_s,
                            {code, code + u".dbf"_s, QDate::currentDate().toString(Qt::ISODate), session.CurUserName}),
                      1);
        } else {
            try {
                ReceivePurchaseFile(db(), scope(), file, true, session.CurUserName);
                ADD_FAILURE() << "the result was taken";
            } catch (const Refusal &r) {
                EXPECT_EQ(r.message(), u"单据%1不是本单位上报后正在等待该审批结果的单据，不能接收该审批结果！"_s.arg(code));
            }
            EXPECT_EQ(count(u"pzlcsp"_s, u"code=? and spqk=? and zgspr=''"_s, {code, c.heldSpqk}), c.heldSpqk.isEmpty() ? 0 : 1);
            EXPECT_EQ(count(u"pzlcspjs"_s, u"code=?"_s, {code}), 0);
        }
    }
}

// A damaged file or one of other columns is refused naming the file; nothing is written.
TEST_F(PurchaseReview, AHostileFileIsRefusedNamingIt)
{
    QTemporaryDir dir;
    for (const QString &name : {u"坏文件.db"_s, u"坏文件.dbf"_s}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, '\x03'));
        f.close();
        try {
            ReadPurchaseFile(dir.filePath(name));
            FAIL() << name.toStdString();
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().startsWith(u"接收文件失败！"_s)) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(u"坏文件"_s)) << r.message().toStdString();
        }
    }
    office::DbfField other{u"other"_s, 'C', 10, 0};
    office::WriteDbfTable(dir.filePath(u"别的表.dbf"_s), {other}, {{u"x"_s}});
    EXPECT_THROW(ReadPurchaseFile(dir.filePath(u"别的表.dbf"_s)), Refusal);
    // a cell longer than its column holds is refused by its line
    const office::DbfField code{u"code"_s, 'C', 30, 0};
    office::WriteDbfTable(dir.filePath(u"长单号.dbf"_s), {code}, {{u"F1"_s}, {QString(21, u'9')}});
    try {
        ReadPurchaseFile(dir.filePath(u"长单号.dbf"_s));
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"接收文件失败！第2行code超过20个字符：长单号.dbf"_s);
    }
    // the reader itself refuses a document whose rows name two units
    const office::DbfField unit{u"dwbm"_s, 'C', 10, 0};
    office::WriteDbfTable(dir.filePath(u"两单位.dbf"_s), {code, unit}, {{u"F1"_s, u"U1"_s}, {u"F1"_s, u"U2"_s}});
    try {
        ReadPurchaseFile(dir.filePath(u"两单位.dbf"_s));
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"接收文件失败！第2行的单位与同一单据的其他行不同：两单位.dbf"_s);
    }
    EXPECT_EQ(count(u"pzlcsp"_s), 0);
}

// The four pages: a document is on the page of its states; one the supervisor approved needing no
// more counts as approved, a refusal at either level as refused; "等待上级审批" keeps totals of at
// least DwTotal; only the operator's selected units show.
TEST_F(PurchaseReview, TheFourPagesListDocumentsByState)
{
    setLimits(u"20000"_s, u"10000"_s);
    addDocument(u"A1"_s, u"U2"_s, {u"10"_s}, u"待审批"_s, u"1"_s);
    addDocument(u"A2"_s, u"U2"_s, {u"6000"_s, u"6000"_s}, u"审批通过"_s, u"待审批"_s);
    addDocument(u"A3"_s, u"U2"_s, {u"6000"_s}, u"审批通过"_s, u"待审批"_s);
    addDocument(u"A4"_s, u"U1"_s, {u"10"_s}, u"审批通过"_s, u"审批通过"_s);
    addDocument(u"A5"_s, u"U1"_s, {u"10"_s}, u"审批通过"_s, u"1"_s);
    addDocument(u"A6"_s, u"U1"_s, {u"10"_s}, u"审批未通过"_s, u"审批未通过"_s);
    addDocument(u"A7"_s, u"U1"_s, {u"10"_s}, u"审批通过"_s, u"审批未通过"_s);
    addDocument(u"A8"_s, u"U3"_s, {u"10"_s}, u"待审批"_s, u"1"_s);   // not selected
    const QList<QPair<PurchasePage, QStringList>> expected = {
        {PurchasePage::Pending, {u"A1"_s}},
        {PurchasePage::AwaitingUpper, {u"A2"_s}},
        {PurchasePage::Approved, {u"A4"_s, u"A5"_s}},
        {PurchasePage::Rejected, {u"A6"_s, u"A7"_s}},
    };
    for (const auto &[page, codes] : expected) {
        QStringList listed;
        for (const QVariantMap &row : PurchasePageQuery(db(), chosen, scope(), page, {}).rows(db())) {
            listed << row.value(u"code"_s).toString();
            EXPECT_EQ(row.value(u"caozuo"_s).toString(), PurchasePageAction(page));
        }
        EXPECT_EQ(listed, codes) << PurchasePageCaption(page).toStdString();
    }
    EXPECT_DOUBLE_EQ(PurchasePageQuery(db(), chosen, scope(), PurchasePage::AwaitingUpper, {}).rows(db())[0]
                         .value(u"zje"_s).toDouble(),
                     12000);
    // the date filter includes its end date
    PurchasePageFilter dated{QString(), QString(), true, QDate(2026, 2, 1), QDate(2026, 3, 1)};
    EXPECT_EQ(PurchasePageQuery(db(), chosen, scope(), PurchasePage::Pending, dated).rows(db()).size(), 1);
    dated.to = QDate(2026, 2, 28);
    EXPECT_TRUE(PurchasePageQuery(db(), chosen, scope(), PurchasePage::Pending, dated).rows(db()).isEmpty());
}

// An operator barred from a unit neither lists its documents nor receives a file over them.
TEST_F(PurchaseReview, ABarredUnitsDocumentsAreOutOfReach)
{
    const Session barred = assets::test::SeedBarredUnitWorld(db(), session);
    db().execute(u"insert into lsh (runid,djh,lsh) values (?,?,?)"_s, {chosen.id, session.CurUserID, assets::test::kBarredUnit});
    addDocument(u"B1"_s, assets::test::kBarredUnit, {u"10"_s}, u"审批通过"_s, u"1"_s, u"主管乙"_s);
    QTemporaryDir dir;
    // written by another operator, who may reach the unit
    HandDownPurchaseFile(db(), otherSession().unitScopeOfVisibleUnits(), u"B1"_s, dir.filePath(u"b.db"_s));
    const PurchaseFile file = ReadPurchaseFile(dir.filePath(u"b.db"_s));
    EXPECT_THROW(ReceivePurchaseFile(db(), barred.unitScopeOfVisibleUnits(), file, true, barred.CurUserName), Refusal);
    EXPECT_EQ(state(u"B1"_s, "zgspr"), u"主管乙"_s);
    EXPECT_TRUE(PurchasePageQuery(db(), chosen, barred.unitScopeOfVisibleUnits(), PurchasePage::Approved, {})
                    .rows(db())
                    .isEmpty());
}

}  // namespace quorin::workflow::test
