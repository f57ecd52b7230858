// A furniture card and a building card saved through their registers, then read by the reports of
// four subsystems: the eleven-class statistic, the eleven-class ledger, the basic-situation table
// and an upload file received into another database. Each shows the figures the register wrote.

#include <gtest/gtest.h>

#include "ReportsDb.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseGrids.h"
#include "assets/furniture/logic/FurnitureDisposal.h"
#include "assets/furniture/logic/FurnitureRegister.h"
#include "core/data/AssetKinds.h"
#include "core/util/Text.h"
#include "ledgers/books/logic/ElevenClassLedger.h"
#include "statistics/logic/BasicSituation.h"
#include "statistics/logic/ElevenClassTables.h"
#include "transfer/logic/DbBackup.h"
#include "transfer/logic/UploadConsole.h"

namespace quorin::reports::test {

namespace {

using namespace Qt::StringLiterals;

class CardThroughReports : public ReportsDb {
protected:
    void SetUp() override
    {
        ReportsDb::SetUp();
        for (const char *table : {"fmb", "hzfmb", "base"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        db().execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','P0','第一中学','1')"_s);
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz,yl2) values ('U1','U1','','第一中学','1','1','填报','1')"_s);
        // the thresholds: equipment 500, furniture from a unit price of 100
        db().execute(u"insert into base (base, base1) values (500, 100)"_s);
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        ReportsDb::TearDown();
    }

    // Five desks at 120 a piece, registered 2024-03-01, as the furniture register's form fills them.
    void saveFurniture()
    {
        furniture::FurnitureSave save;
        save.texts = {{"classifyno", u"902000"_s},      {"classifyno_qt", u"12025103"_s}, {"name", u"办公桌"_s},
                      {"fitmentno", u"20240001"_s},     {"num", u"5"_s},                  {"units", u"件"_s},
                      {"dj", u"120"_s},                 {"price", u"600"_s},              {"caizxjfly", u"600"_s},
                      {"state", u"在用"_s},             {"office", u"00001.办公室"_s},    {"usedirection", u"自用"_s},
                      {"src", u"购置"_s},               {"service_nx", u"10"_s},          {"dutyman", u"王五"_s},
                      {"buydate", u"2024-03-01"_s},     {"accountdate", u"2024-03-01"_s}, {"optiondate", u"2024-03-01"_s},
                      {"zb_true", u"0"_s}};
        furniture::InsertFurniture(db(), session, save);
    }

    // Two of the desks scrapped on 2024-06-30 through the register's disposal: the card keeps three.
    void disposeTwoDesks()
    {
        const int id = db().scalar(u"select id from fitment where fitmentno='20240001'"_s).toInt();
        assets::DisposalInput input;
        input.manner = u"报废"_s;
        input.account = u"办公室"_s;
        input.fileno = u"F-1"_s;
        input.optiondate = u"2024-06-30"_s;
        furniture::DisposeFurniture(db(), session, session.unitScope(),
                                    *furniture::LoadPickedFurniture(db(), session.unitScope(), id), 2, input);
    }

    // An office building of 900 m² worth 80000, registered 2024-03-05, as the building register's
    // form fills it (its grids prepared as a save prepares them).
    void saveBuilding()
    {
        buildings::HouseTexts texts{
            {"classifyno", u"023100"_s},    {"name", u"办公楼"_s},          {"code", u"20240001"_s},
            {"structure", u"框架"_s},       {"floor", u"4"_s},              {"ts", u"1"_s},
            {"engrossarea", u"200"_s},      {"buildarea", u"900"_s},        {"usearea", u"850"_s},
            {"lendarea", u"0"_s},           {"total", u"80000"_s},          {"usestate", u"在用"_s},
            {"src", u"购置"_s},             {"service_nx", u"10"_s},        {"uses", u"办公"_s},
            {"office", u"00001.办公室"_s},  {"optiondate", u"2024-03-05"_s}, {"buildyear", u"2024-03-05"_s},
            {"accountdate", u"2024-03-05"_s}};
        for (const char *area : {"jz_bangsmj", "jz_huiysmj", "jz_chekmj", "jz_shitmj", "jz_peidsmj", "jz_jifmj"})
            texts.insert(QString::fromLatin1(area), u"0"_s);
        using buildings::HouseGridKind;
        buildings::GridCells funding = buildings::GridCellsOf(HouseGridKind::Funding, texts);
        buildings::GridCells other = buildings::GridCellsOf(HouseGridKind::Other, texts);
        buildings::PrepareFundingCells(funding, texts.value(u"total"_s), texts.value(u"outlaysource"_s));
        buildings::PrepareOtherCells(other);
        for (const auto &[kind, cells] : {std::pair{HouseGridKind::Funding, funding}, std::pair{HouseGridKind::Other, other}}) {
            const QHash<QString, QString> columns = buildings::GridColumnTexts(kind, cells);
            for (auto it = columns.cbegin(); it != columns.cend(); ++it)
                texts.insert(it.key(), it.value());
        }
        buildings::InsertHouse(db(), session, buildings::TypedHouse(texts, buildings::HouseCommand::New));
    }

    // "quantity/amount" of the eleven-class rows of the classes, as of the day.
    QStringList statistic(const QStringList &classes, const QString &asOf)
    {
        statistics::RunElevenClassTable(db(), session, session.unitScopeOfVisibleUnits(), statistics::UnitChoice::every(),
                                        asOf, run);
        QStringList rows;
        for (const QVariantMap &row : statistics::HoldingsList(run).rows(db()))
            if (classes.contains(SqlText(row.value("classify"))))
                rows << SqlText(row.value("classify")) + u" "_s + NumberText(row.value("price").toDouble()) + u"/"_s
                            + NumberText(row.value("total").toDouble());
        return rows;
    }

    // "number|name|debit|credit" of the class's ledger rows before its total row.
    QStringList ledger(const QString &classCode)
    {
        ledgers::DetailLedgerRequest request;
        for (const QString &item : ledgers::ElevenClassItems())
            if (item.startsWith(classCode))
                request.classItem = item;
        ledgers::RunElevenClassLedger(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        QStringList rows;
        for (const QVariantMap &r : ledgers::DetailLedgerRows(run).rows(db())) {
            if (SqlText(r.value("name")) == u"合计："_s)
                break;
            rows << SqlText(r.value("code")) + u"|"_s + SqlText(r.value("name")) + u"|"_s + SqlText(r.value("jf_num"))
                        + u"/"_s + NumberText(r.value("jf_total").toDouble()) + u"|"_s + SqlText(r.value("df_num")) + u"/"_s
                        + NumberText(r.value("df_total").toDouble());
        }
        return rows;
    }

    // The figure columns a kind's description names, of the card of the number in the database.
    static QVariantMap figuresOf(const db::Database &database, const QString &kind, const QString &code)
    {
        const AssetKind &k = KindOf(kind);
        QVariantMap figures;
        const QVariantMap card =
            database.row(u"select * from "_s + k.table + u" where "_s + k.codeColumn + u"=? and dwbm='U1'"_s, {code});
        for (const QString &column : {k.count, k.value, k.registeredCount, k.registeredValue, k.unitPrice})
            if (!column.isEmpty())
                figures.insert(column, card.value(column).toDouble());
        return figures;
    }

    ScratchRun run;
    QTemporaryDir dir;
};

TEST_F(CardThroughReports, RegisteredCardsShowTheirFiguresInTheStatisticLedgerSituationAndUploadFile)
{
    saveFurniture();
    saveBuilding();
    disposeTwoDesks();

    // what the registers stored: every figure column of the descriptions, the desks held now apart
    // from those registered
    const QVariantMap furniture = figuresOf(db(), u"furniture"_s, u"20240001"_s);
    const QVariantMap building = figuresOf(db(), u"buildings"_s, u"20240001"_s);
    EXPECT_EQ(furniture, (QVariantMap{{"num", 3.0}, {"price", 360.0}, {"startnum", 5.0}, {"startprice", 600.0}, {"dj", 120.0}}));
    EXPECT_EQ(building, (QVariantMap{{"buildarea", 900.0}, {"total", 80000.0}}));

    // the eleven classes: buildings in 02, furniture in 11; nothing before they were registered,
    // the five desks before the disposal, three after it
    const QStringList classes{u"02"_s, u"11"_s};
    EXPECT_EQ(statistic(classes, u"2024-02-29"_s), (QStringList{u"02 0/0"_s, u"11 0/0"_s}));
    EXPECT_EQ(statistic(classes, u"2024-06-29"_s), (QStringList{u"02 900/80000"_s, u"11 5/600"_s}));
    EXPECT_EQ(statistic(classes, u"2024-12-31"_s), (QStringList{u"02 900/80000"_s, u"11 3/360"_s}));

    // the eleven-class ledger: each card a debit of its registered figures, the disposal a credit
    EXPECT_EQ(ledger(u"02"_s), QStringList{u"20240001|办公楼|900/80000|/0"_s});
    EXPECT_EQ(ledger(u"11"_s), (QStringList{u"20240001|办公桌|5/600|/0"_s, u"20240001|办公桌|/0|2/240"_s}));

    // the basic situation of 2024, in 10,000 yuan and 1,000 m²: both cards added, the two desks
    // taken off, the building under its own row, the desks left with the general equipment
    const QMap<int, QString> situation =
        statistics::ComputeBasicSituation(db(), session, session.unitScopeOfVisibleUnits(), u"2024-01-01"_s, u"2024-12-31"_s);
    const QList<std::pair<int, const char *>> expected{{11, "0.00"}, {12, "8.06"}, {13, "0.02"}, {14, "8.04"},
                                                       {16, "8.04"}, {19, "8.00"}, {22, "0.04"}, {36, "0.90"}};
    for (const auto &[row, figure] : expected)
        EXPECT_EQ(situation.value(row), QString::fromLatin1(figure)) << "row " << row;

    // the upload file of furniture and buildings, received into another database: the same cards
    // with the same figures
    transfer::DbBackup engine(db());
    transfer::UploadFileRequest file;
    file.fileName = dir.filePath(u"up.dat"_s);
    file.classes = {false, true, true, false, false};
    file.includeScript = false;
    transfer::WriteUploadFile(engine, session.unitScopeOfVisibleUnits(), file);
    quorin::test::TestDatabase receive(true);
    transfer::ReceiveUploadFile(engine, receive.db(), {file.fileName, {}, {}});
    EXPECT_EQ(figuresOf(receive.db(), u"furniture"_s, u"20240001"_s), furniture);
    EXPECT_EQ(figuresOf(receive.db(), u"buildings"_s, u"20240001"_s), building);
}

}  // namespace

}  // namespace quorin::reports::test
