// The parameter preparation: the marked units become the run's units, each unit's parent level
// code is set for those units alone, the cards stay as they are, the task file is fetched (a local
// file, or downloaded from an address in either case) and a failure writes nothing.

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeFinanceServer.h"
#include "FinanceWorld.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "ReportCards.h"
#include "core/data/AssetKinds.h"
#include "financeexchange/logic/FinancePreparation.h"
#include "financeexchange/logic/FinanceUnits.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

const QByteArray kPreparedTask = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tasks><org><orgGuid>0</orgGuid>"
                                 "<orgunitTask name=\"orgunitTask\"><items><item/></items></orgunitTask></org></tasks>";

class FinancePrepare : public FinanceWorld {
protected:
    // Every unit's xx_4 by code.
    QStringList parentCodes()
    {
        QStringList codes;
        QSqlQuery q = db().exec(u"select dwdm, xx_4 from hzfmb order by dwdm"_s);
        while (q.next())
            codes << q.value(0).toString() + u'=' + q.value(1).toString();
        return codes;
    }
    // The cards of the kind, every column, as text.
    QStringList cards(const QString &kind)
    {
        QStringList rows;
        QSqlQuery q = db().exec(u"select * from "_s + KindOf(kind).table + u" order by id"_s);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    }
    QStringList runCodes(const ScratchRun &run)
    {
        QStringList codes;
        for (const FinanceUnit &unit : RunUnits(db(), run))
            codes << unit.code + u':' + unit.flag;
        return codes;
    }
};

TEST_F(FinancePrepare, Writes)
{
    // a fourth unit whose level code is too short to name a parent; every xx_4 stale
    assets::test::InsertRow(db(), u"hzfmb"_s,
                            {{u"dwdm"_s, u"U4"_s}, {u"a7"_s, u"U4"_s}, {u"a1"_s, u"第四中学"_s}, {u"xx_1"_s, u"01"_s},
                             {u"hzbz"_s, u"填报"_s}, {u"updwdm"_s, u"U1"_s}});
    db().execute(u"update hzfmb set xx_4='stale'"_s);
    for (const QString &kind : {u"equipment"_s, u"buildings"_s})
        assets::test::InsertReportCard(db(), {kind, u"C1"_s, u"U2"_s, 1, 5000.0, u"2020-01-01"_s});
    const QStringList equipment = cards(u"equipment"_s), buildings = cards(u"buildings"_s);
    QTemporaryDir folder;
    const QString local = folder.filePath(u"本地任务.xml"_s);
    {
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPreparedTask);
    }

    PreparationRequest request;
    request.markedCodes = {u"U1"_s, u"U2"_s, u"U4"_s, u"U2"_s};
    request.taskAddress = local;
    const Preparation prepared = PrepareFinanceRun(db(), session, request);
    EXPECT_EQ(runCodes(prepared.run), (QStringList{u"U1:填报"_s, u"U2:填报"_s, u"U4:填报"_s}));
    // U2 takes its parent's level code; U3 was not marked, U4's code is too short
    EXPECT_EQ(parentCodes(), (QStringList{u"U2=001"_s, u"U3=stale"_s, u"U4=stale"_s}));
    EXPECT_EQ(cards(u"equipment"_s), equipment);
    EXPECT_EQ(cards(u"buildings"_s), buildings);
    EXPECT_EQ(prepared.taskXml.root.name, u"tasks"_s);
    EXPECT_EQ(prepared.taskFile, u"本地任务.xml"_s);

    // an address in either case is downloaded; the new run replaces the one before
    FakeFinanceServer server;
    server.files.insert(u"/task.exe"_s, FakeFinanceServer::selfExtracting(kPreparedTask, folder.path()));
    const QString address = server.fileUrl(u"/task.exe"_s);
    ScratchRun previous = prepared.run;
    for (const QString &typed : {address, u"HTTP"_s + address.mid(4)}) {
        SCOPED_TRACE(typed.toStdString());
        request.taskAddress = typed;
        request.markedCodes = {u"U3"_s};
        request.replaced = previous;
        request.timeoutMs = 2000;
        const Preparation again = PrepareFinanceRun(db(), session, request);
        EXPECT_EQ(again.taskFile, u"1.xml"_s);
        EXPECT_EQ(runCodes(again.run), QStringList{u"U3:汇总"_s});
        EXPECT_EQ(RunRowCount(db(), previous), 0);
        previous = again.run;
    }

    // a task address that cannot be read writes nothing: the run and the units stay
    db().execute(u"update hzfmb set xx_4='stale'"_s);
    request.taskAddress = folder.filePath(u"无此文件.xml"_s);
    request.markedCodes = {u"U2"_s};
    request.replaced = previous;
    EXPECT_EQ(quorin::test::RefusalOf([&] { PrepareFinanceRun(db(), session, request); }).message(),
              u"任务文件无法读取：无此文件.xml"_s);
    EXPECT_EQ(runCodes(previous), QStringList{u"U3:汇总"_s});
    EXPECT_EQ(parentCodes(), (QStringList{u"U2=stale"_s, u"U3=stale"_s, u"U4=stale"_s}));
}

}  // namespace

}  // namespace quorin::financeexchange::test
