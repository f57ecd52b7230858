// The prior year's figures from another account set, on a small set beside the test database (a
// SQLite file, or a schema of its own on PostgreSQL) holding the year before the report year and
// 2009: the finance set's two sheets, the bureau's balance sheet with a line summed of three and
// missing lines, the reporting units counted ten levels down, the source's answers, and sets that
// are refused without a cell changed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include "AssetsDb.h"
#include "FinanceReportsDb.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "financereports/logic/PriorYearFigures.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

const QString kPriorReportDate = u"2015-12-31"_s;   // the figures of 2014

// The other account set: the finance set, balance sheet and unit lists of unit P1 and its units.
//   hzfmb: P1 (01, 填报) > P2 (01, 填报) > P3 (02, 填报); P1 > P4 (02, not reporting); Q1 (01, 填报)
//          elsewhere; P1 > C1 > ... > C11, a chain of institutions (02, 填报), C11 eleven levels down.
//   hzfmb_nb 2014: P1 (01 行政单位), P2 (行政单位), P3 (事业单位), P5 (03 企业, 填报单位) below P1,
//          P6 below P1 not reporting; 2013: P7 below P1 (not of the year).
class PriorYearSet {
public:
    explicit PriorYearSet(const db::Database &main) : m_main(main)
    {
        m_config = main.config();
        if (main.engine() == db::Engine::PostgreSQL) {
            m_schema = u"prior_"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
            main.execRaw(u"create schema "_s + m_schema);
            m_config.schema = m_schema;
        } else {
            m_config.database = m_dir.filePath(u"2014年套帐.db"_s);
        }
        m_other = db::Database::open(m_config);
        const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
        for (const char *t : {"hzfmb", "hzfmb_nb", "n_zcfzb", "n_czb_hzbb"})
            m_other.execRaw(registry.createStatement(*registry.find(QString::fromLatin1(t)), m_other.dialect()));
    }
    ~PriorYearSet()
    {
        m_other.close();
        if (!m_schema.isEmpty())
            m_main.execRaw(u"drop schema %1 cascade"_s.arg(m_schema));
    }
    const db::Database &other() const { return m_other; }
    db::ConnectionConfig config() const { return m_config; }

    void seed() const
    {
        const auto unit = [&](const char *code, const char *parent, const char *type, const char *mark) {
            InsertRow(m_other, u"hzfmb"_s, {{"dwdm", code}, {"a7", code}, {"updwdm", parent}, {"a12", QString::fromUtf8(type)},
                                            {"hzbz", QString::fromUtf8(mark)}});
        };
        unit("P1", "", "01      行政单位", "填报");
        unit("P2", "P1", "01      行政单位", "填报");
        unit("P3", "P2", "0201       财政补助", "填报");
        unit("P4", "P1", "02      事业单位", "汇总");
        unit("Q1", "", "01      行政单位", "填报");
        QString parent = u"P1"_s;
        for (int level = 1; level <= 11; ++level) {
            const QString code = u"C%1"_s.arg(level);
            unit(code.toLatin1().constData(), parent.toLatin1().constData(), "02      事业单位", "填报");
            parent = code;
        }
        const auto yearUnit = [&](const char *code, const char *parent, const char *type, const char *mark, const char *year) {
            InsertRow(m_other, u"hzfmb_nb"_s, {{"dwdm", code}, {"updwdm", parent}, {"a12", QString::fromUtf8(type)},
                                               {"tblx", QString::fromUtf8(mark)}, {"nd", year}});
        };
        yearUnit("P1", "", "01      行政单位", "填报单位", "2014");
        yearUnit("P2", "P1", "行政单位", "填报单位", "2014");
        yearUnit("P3", "P2", "事业单位", "填报单位", "2014");
        yearUnit("P5", "P1", "03      企业单位", "填报单位", "2014");
        yearUnit("P6", "P1", "02      事业单位", "汇总单位", "2014");
        yearUnit("P7", "P1", "02      事业单位", "填报单位", "2013");

        // the finance set: Z1-1 F1..F11 = 1..11, Z2-1 F1..F11 = 101..111 (2014); 2009 rows of 9s
        for (const auto &[sheet, base, times] : {std::tuple{"Z1-1", 0.0, "2014-12-31"}, std::tuple{"Z2-1", 100.0, "2014-12-31"},
                                                  std::tuple{"Z1-1", 9000.0, "2009-12-31"}, std::tuple{"Z2-1", 9000.0, "2009-12-31"}}) {
            QVariantMap row{{"dwbm", "P1"}, {"biaoshi", sheet}, {"pxl", 7}, {"times", times}};
            for (int f = 1; f <= 11; ++f)
                row.insert(u"f%1"_s.arg(f), base + f + 0.5);
            InsertRow(m_other, u"n_czb_hzbb"_s, row);
        }
        // another row of the sheet
        InsertRow(m_other, u"n_czb_hzbb"_s, {{"dwbm", "P1"}, {"biaoshi", "Z1-1"}, {"pxl", 8}, {"times", "2014-12-31"}, {"f1", 77}});

        // the bureau's balance sheet of 2014, in yuan; a second row of line 1 later (not read) and a 2009 row
        const auto line = [&](const char *year, QVariantMap groups) {
            groups.insert(u"comid"_s, u"P1"_s);
            groups.insert(u"sb_year"_s, QString::fromLatin1(year));
            InsertRow(m_other, u"n_zcfzb"_s, groups);
        };
        line("2014", {{"arow_1", 1}, {"ends_1", 1234500}, {"arow_2", 38}, {"ends_2", 100000}, {"arow_3", 75}, {"ends_3", 50000}});
        line("2014", {{"arow_1", 2}, {"ends_1", 10000}, {"arow_2", 39}, {"ends_2", 20000}, {"arow_3", 76}, {"ends_3", 1}});
        line("2014", {{"arow_1", 3}, {"ends_1", 20000}, {"arow_2", 87}, {"ends_2", 5}, {"arow_3", 90}, {"ends_3", 30000}});
        line("2014", {{"arow_1", 7}, {"ends_1", 30000}, {"arow_2", 48}, {"ends_2", 40000}, {"arow_3", 88}, {"ends_3", 70000}});
        line("2014", {{"arow_1", 10}, {"ends_1", 60000}, {"arow_2", 50}, {"ends_2", 80000}});
        line("2014", {{"arow_1", 1}, {"ends_1", 999999}});
        line("2009", {{"arow_1", 9}, {"ends_1", 999999}});
    }

private:
    db::Database m_main;
    db::ConnectionConfig m_config;
    QString m_schema;
    QTemporaryDir m_dir;
    db::Database m_other;
};

class PriorYearFigures : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        set = std::make_unique<PriorYearSet>(db());
        set->seed();
        // what the grid held before: every cell the command may write, and one it may not
        for (int r = 5; r <= 16; ++r)
            for (int c : {3, 11, 12})
                grids[QString::fromLatin1(kAnalysisGrid)].texts.insert(QPoint(c, r), u"x"_s);
    }
    void TearDown() override
    {
        set.reset();
        FinanceReportsDb::TearDown();
    }
    PriorYearRequest request(PriorYearSource source) const
    {
        return {set->config(), u"2014年套帐"_s, u"P1"_s, kPriorReportDate, source, {}};
    }
    QStringList column(int c, int first, int last) const
    {
        QStringList texts;
        for (int r = first; r <= last; ++r)
            texts << grids.value(QString::fromLatin1(kAnalysisGrid)).text(c, r);
        return texts;
    }

    std::unique_ptr<PriorYearSet> set;
    ReportGrids grids;
};

TEST_F(PriorYearFigures, TheAnswerChoosesTheFinanceSetOnlyForOne)
{
    const QList<std::pair<QString, PriorYearSource>> cases = {
        {u"1"_s, PriorYearSource::FinanceSet},          {u" 1 "_s, PriorYearSource::FinanceSet},
        {u"2"_s, PriorYearSource::BureauBalanceSheet},  {u""_s, PriorYearSource::BureauBalanceSheet},
        {u"3"_s, PriorYearSource::BureauBalanceSheet},  {kPriorYearSourceDefault, PriorYearSource::BureauBalanceSheet},
    };
    for (const auto &[answer, source] : cases)
        EXPECT_EQ(PriorYearSourceOfAnswer(answer), source) << answer.toStdString();
}

TEST_F(PriorYearFigures, TheFinanceSetFillsBothBaseColumnsFromTheYearBeforeAndCountsTenLevelsDown)
{
    FetchPriorYearFigures(db(), request(PriorYearSource::FinanceSet), grids);
    // Z1-1 F1..F9 into rows 6..14, F11 into row 15; row 16 untouched
    EXPECT_EQ(column(3, 6, 16), (QStringList{u"1.50"_s, u"2.50"_s, u"3.50"_s, u"4.50"_s, u"5.50"_s, u"6.50"_s, u"7.50"_s,
                                             u"8.50"_s, u"9.50"_s, u"11.50"_s, u"x"_s}));
    EXPECT_EQ(column(12, 6, 16), (QStringList{u"101.50"_s, u"102.50"_s, u"103.50"_s, u"104.50"_s, u"105.50"_s, u"106.50"_s,
                                              u"107.50"_s, u"108.50"_s, u"109.50"_s, u"110.50"_s, u"111.50"_s}));
    // reporting units at or below P1: administrative P1, P2; institutions P3 and C1..C10 (C11 is
    // eleven levels down, P4 does not report, Q1 is elsewhere)
    EXPECT_EQ(column(3, 5, 5), QStringList{u"2"_s});
    EXPECT_EQ(column(12, 5, 5), QStringList{u"11"_s});
    // column 11 is neither written nor read
    EXPECT_EQ(column(11, 5, 16), QStringList(12, u"x"_s));
}

TEST_F(PriorYearFigures, AUnitWithoutTheSheetsRowGetsEmptyCellsAndItsCounts)
{
    set->other().execute(u"delete from n_czb_hzbb where biaoshi='Z1-1' and times='2014-12-31'"_s);
    FetchPriorYearFigures(db(), request(PriorYearSource::FinanceSet), grids);
    EXPECT_EQ(column(3, 6, 15), QStringList(10, QString()));
    EXPECT_EQ(column(12, 6, 6), QStringList{u"101.50"_s});
    EXPECT_EQ(column(3, 5, 5), QStringList{u"2"_s});
}

TEST_F(PriorYearFigures, TheBureauBalanceSheetGivesItsLinesInTenThousandYuan)
{
    FetchPriorYearFigures(db(), request(PriorYearSource::BureauBalanceSheet), grids);
    // row 6 line 1 (the first row of it), row 7 lines 2 + 3 + 7, row 8 line 9 missing, row 14
    // line 5 missing, row 15 line 8 or 10; rows 9..13 and 16 untouched
    EXPECT_EQ(column(3, 6, 16), (QStringList{u"123.45"_s, u"6.00"_s, u"0.00"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s,
                                             u"0.00"_s, u"6.00"_s, u"x"_s}));
    // row 6 line 38 + group 3 line 75; row 7 39 + 76; row 15 48 + the third amount of line 87 of
    // group 2; row 16 line 50 + the third amount of line 88
    EXPECT_EQ(column(12, 6, 8), (QStringList{u"15.00"_s, u"2.00"_s, u"0.00"_s}));
    EXPECT_EQ(column(12, 14, 16), (QStringList{u"0.00"_s, u"7.00"_s, u"15.00"_s}));
    // the year's reporting units: administrative P1 and P2; others P3 and P5 (P6 does not report,
    // P7 is of 2013)
    EXPECT_EQ(column(3, 5, 5), QStringList{u"2"_s});
    EXPECT_EQ(column(12, 5, 5), QStringList{u"2"_s});
    EXPECT_EQ(column(11, 5, 16), QStringList(12, u"x"_s));
}

TEST_F(PriorYearFigures, TheReportDateChoosesTheYear)
{
    PriorYearRequest r = request(PriorYearSource::FinanceSet);
    r.reportDate = u"2010-12-31"_s;
    FetchPriorYearFigures(db(), r, grids);
    EXPECT_EQ(column(3, 6, 6), QStringList{u"9001.50"_s});
    EXPECT_EQ(column(12, 16, 16), QStringList{u"9011.50"_s});
}

TEST_F(PriorYearFigures, SetsThatCannotBeReadAreRefusedWithNoCellChanged)
{
    struct Case {
        const char *what;
        QStringList statements;
        PriorYearSource source;
        std::function<void(PriorYearRequest &)> change;
        QString says;
    };
    const QList<Case> cases = {
        {"no balance sheet", {u"drop table n_zcfzb"_s}, PriorYearSource::BureauBalanceSheet, {},
         u"该套帐中无2014年管理局年报数据！"_s},
        {"a view for the finance set",
         {u"drop table n_czb_hzbb"_s, u"create view n_czb_hzbb as select * from n_zcfzb"_s}, PriorYearSource::FinanceSet, {},
         u"不是本程序的年报数据库"_s},
        {"more rows than the budget", {}, PriorYearSource::FinanceSet,
         [](PriorYearRequest &r) { r.limits.elements = 3; }, u"超出可读取的范围"_s},
        {"no unit chosen", {}, PriorYearSource::FinanceSet, [](PriorYearRequest &r) { r.unit.clear(); },
         u"请先选择单位！"_s},
    };
    const ReportGrids before = grids;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        set = std::make_unique<PriorYearSet>(db());
        set->seed();
        for (const QString &sql : k.statements)
            set->other().execRaw(sql);
        PriorYearRequest r = request(k.source);
        if (k.change)
            k.change(r);
        QString message;
        try {
            FetchPriorYearFigures(db(), r, grids);
        } catch (const Refusal &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(k.says)) << message.toStdString();
        EXPECT_EQ(grids.value(QString::fromLatin1(kAnalysisGrid)).texts, before.value(QString::fromLatin1(kAnalysisGrid)).texts);
    }
}

}  // namespace
}  // namespace quorin::financereports::test
