// The analyses of an accrued period over one small hand-worked fixture: two departments holding
// cards of two equipment classes, furniture and a building that shares its number with a piece of
// equipment; an over-age card in each band, a disposed card, an idle card, land with the unit's
// own department, another period. Value structure, composition and the three over-age statistics
// line by line; no period chosen is refused; each window builds and prints its lines.

#include <QComboBox>

#include "../books/LedgersDb.h"
#include "FormDriver.h"
#include "ReportCards.h"
#include "core/data/Refusal.h"
#include "ledgers/depreciation/forms/PeriodAnalysisForm.h"
#include "ledgers/depreciation/logic/ValueAnalyses.h"
#include "ui/grid/DataGrid.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

// The period text is the start date, 至, then the end date, and it has to agree with the default
// dates of accrual(): 2002-07-01 and 2002-07-30, the 30th and not the 31st. Change one side alone
// and the seeded lines no longer belong to the period asked for.
const QString kAnalysedJuly = u"2002-07-01至2002-07-30"_s;

// A depreciated card is seeded in up to three places under the same number: its register table,
// base() for its book value, state and months over age, and accrual() for the period's line. The
// tests differ in which of these a figure comes from, so a new card normally needs the three rows.
class ValueAnalyses : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        // The threshold 250 falls between E5 at 300, which counts in its department's equipment,
        // and E4 at 200.
        db().execute(u"insert into base (base, base1) values (250, 100)"_s);
        // The line 本单位 needs this entry; the land below names no office and its 5000 is expected
        // there.
        add(u"classify"_s, {{"classify", "单位"}, {"code", "00000"}, {"name", "本单位"}});
        // Building E1 and lathe E1 differ only in their kind, so a lookup by number without the
        // kind would mix 3000 with 1000.
        add(u"house"_s, {{"code", "E1"}, {"name", "教学楼"}, {"office", "00001办公室"}, {"total", 3000}, {"state", "0"}});
        add(u"houseexpand"_s, {{"code", "E1"}, {"useoffice", "00001办公室"}, {"total", 600}, {"state", "0"}});
        equipment("E1", "车床", "03", "00001办公室", 1, 1000, "0", "在用");
        equipment("E2", "铣床", "03", "00003教务处", 2, 500, "0", "闲置");
        equipment("E5", "扫描仪", "03", "00001办公室", 1, 300, "0", "在用");
        equipment("E3", "电脑", "07", "00003教务处", 1, 800, "0", "在用");
        // disposed of, and below the threshold
        equipment("E4", "打印机", "07", "00001办公室", 1, 200, "1", "在用");
        // The accessory counts in the department's value but not in the card's own line: E1 stays
        // at 1000 in the value structure and the composition.
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"office", "00001办公室"}, {"price", 400}, {"sign", "0"}});
        // One card of ten pieces, 10 x 200 = 2000. The class statistic counts it as 10, the
        // department statistic as 1.
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"name", "办公桌"}, {"office", "00001办公室"}, {"num", 10}, {"dj", 200},
                           {"price", 2000}, {"sign", "0"}, {"state", "闲置"}});
        add(u"books"_s, {{"office", "00001办公室"}, {"total", 150}, {"state", "0"}});
        // The register says 5000 while the depreciation base below says 9000 for land, so an
        // expected figure shows which of the two an analysis reads: 5000 in the department value,
        // 9000 within the composition's total.
        add(u"earth"_s, {{"total", 5000}, {"state", "0"}});

        // The months sit on the edges of the bands: 12 is still up to 1 year and 13 is already the
        // next, 60 is still 3-5 and 61 is above 5. Moving a month by one can move the card's whole
        // value to another column.
        base("房屋", "E1", 3000, u"逾龄", 60);   // 3-5 years beyond its life
        base("设备", "E1", 1000, u"逾龄", 12);   // up to 1 year
        base("设备", "E2", 500, u"逾龄", 13);    // up to 2
        base("设备", "E5", 300, u"在提", 0);
        base("设备", "E3", 800, u"逾龄", 30);    // up to 3
        // The state 报损 keeps these 200 out of the composition's total, although the card has an
        // accrual line and is listed.
        base("设备", "E4", 200, u"报损", 0);
        base("家具", "F1", 2000, u"逾龄", 61);   // above 5
        base("土地", "L1", 9000, u"在提", 0);

        accrual("房屋", "E1", "教学楼", 3000, 300, 2700);
        accrual("设备", "E1", "车床", 1000, 100, 900);
        accrual("设备", "E2", "铣床", 500, 50, 450);
        accrual("设备", "E5", "扫描仪", 300, 30, 270);
        // A card written down to nothing: its shares are 100.00% and 0.00%.
        accrual("设备", "E3", "电脑", 800, 800, 0);
        accrual("设备", "E4", "打印机", 200, 20, 180);
        accrual("家具", "F1", "办公桌", 2000, 200, 1800);
        accrual("土地", "L1", "操场", 9000, 900, 8100);
        // The same lathe in the month before. If the period were not applied, E1 would appear
        // twice and its class would total 2800 instead of 1800.
        accrual("设备", "E1", "车床", 1000, 90, 910, "2002-06-01", "2002-06-30");
    }
    // The sign and the state are separate marks: the sign is the card's standing on the register,
    // "0" held and "1" disposed of, while the state is the condition in words. E2 is held and 闲置
    // at once, which makes it idle.
    static void equipment(const char *no, const char *name, const char *class11, const char *office, int num, double price,
                          const char *sign, const char *state)
    {
        add(u"apparatus"_s, {{"fixtureno", no}, {"name", QString::fromUtf8(name)}, {"class11", class11},
                             {"office", QString::fromUtf8(office)}, {"num", num}, {"price", price}, {"sign", sign},
                             {"state", QString::fromUtf8(state)}});
    }
    // The months over age matter together with the state 逾龄; cards in another state are given 0.
    static void base(const char *classify, const char *no, double source, const char16_t *state, int yqmonth)
    {
        add(u"zjbase"_s, {{"classify", QString::fromUtf8(classify)}, {"drinum", no}, {"source", source},
                          {"zjstate", QString::fromUtf16(state)}, {"yqmonth", yqmonth}});
    }
    // A line of the period: book value, accumulated depreciation and net value, where the caller
    // keeps ljzj + jz equal to the source, as in 1000 = 100 + 900. The default dates are those of
    // kAnalysedJuly.
    static void accrual(const char *classify, const char *no, const char *name, double source, double ljzj, double jz,
                        const char *start = "2002-07-01", const char *end = "2002-07-30")
    {
        add(u"fqzj"_s, {{"classify", QString::fromUtf8(classify)}, {"drinum", no}, {"driname", QString::fromUtf8(name)},
                        {"source", source}, {"bqzj", 10}, {"ljzj", ljzj}, {"jz", jz}, {"synx", 5}, {"startdate", start},
                        {"enddate", end}, {"times", 1}, {"num", 1}});
    }
    // Computes the analysis and flattens each line to its cells in column order, joined by a bar.
    // The previous run is handed in and replaced by the new one, as the rows are read back through
    // it.
    QStringList lines(PeriodAnalysis analysis)
    {
        run = ComputePeriodAnalysis(db(), session, session.unitScopeOfVisibleUnits(), analysis, kAnalysedJuly, run);
        QStringList out;
        for (const QVariantMap &r : RunRowsList(run, PeriodAnalysisColumns(analysis)).rows(db())) {
            QStringList cells;
            for (const QString &c : PeriodAnalysisColumns(analysis)) {
                const QVariant v = r.value(c);
                // QString::number keeps six significant digits, so 16600 prints plainly while
                // 1234567 would become 1.23457e+06. Fixture totals are best kept below a million.
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << cells.join(u"|"_s);
        }
        return out;
    }
};

// A class without cards still has one line, its label followed by the same zero cells. The tail
// has to bring its own leading bar, since none is put between the two.
QStringList emptyClasses(std::initializer_list<const char16_t *> labels, const QString &tail)
{
    QStringList out;
    for (const char16_t *label : labels)
        out << QString::fromUtf16(label) + tail;
    return out;
}

// The class label stands on the first card of a class and on its subtotal. Disposed E4 is listed,
// because its accrual line exists: 820 of 1000 gives 82.00%. Land has no line and is not in the
// total, 3000 + 1800 + 1000 + 2000 = 7800, of which 1500 is 19.23%.
TEST_F(ValueAnalyses, TheValueStructureSharesEachCardsDepreciationAndNetValueOfItsBookValue)
{
    const QString zero = u"||  小  计|0|0|0|0.00%|0.00%"_s;
    const QStringList expected =
        QStringList{u"房屋及构筑物|E1|教学楼|3000|300|2700|10.00%|90.00%"_s, u"房屋及构筑物||  小  计|3000|300|2700|10.00%|90.00%"_s,
                    u"通用设备|E1|车床|1000|100|900|10.00%|90.00%"_s, u"|E2|铣床|500|50|450|10.00%|90.00%"_s,
                    u"|E5|扫描仪|300|30|270|10.00%|90.00%"_s, u"通用设备||  小  计|1800|180|1620|10.00%|90.00%"_s}
        + emptyClasses({u"专用设备", u"交通运输设备", u"电气设备"}, zero)
        + QStringList{u"电子产品及通迅设备|E3|电脑|800|800|0|100.00%|0.00%"_s, u"|E4|打印机|200|20|180|10.00%|90.00%"_s,
                      u"电子产品及通迅设备||  小  计|1000|820|180|82.00%|18.00%"_s}
        + emptyClasses({u"仪器仪表及量具衡器", u"文化体育设备"}, zero)
        + QStringList{u"家具用具|F1|办公桌|2000|200|1800|10.00%|90.00%"_s, u"家具用具||  小  计|2000|200|1800|10.00%|90.00%"_s,
                      u"||  合  计|7800|1500|6300|19.23%|80.77%"_s};
    EXPECT_EQ(lines(PeriodAnalysis::ValueStructure), expected);
}

// The lathe is 1000 of its class's 1800, 55.56%, and 1000 of 16600, 6.02%. The 16600 is 7600 of
// buildings, equipment and furniture plus 9000 of land, which has no line of its own. E4 is
// measured against a class total of 800 that leaves it out, hence 25.00%.
TEST_F(ValueAnalyses, TheCompositionSharesEachCardOfItsClassAndOfAllAssetsInTheBase)
{
    // all assets in the base, the disposed card left out: 16600; class 03: 1800, class 07: 800
    const QString zero = u"||  小 计|0|100%|0.00%"_s;
    // The subtotal label has one blank here and two in the value structure, and its class share is
    // written 100% without decimals, for an empty class too.
    const QStringList expected =
        QStringList{u"房屋及构筑物|E1|教学楼|3000|100.00%|18.07%"_s, u"房屋及构筑物||  小 计|3000|100%|18.07%"_s,
                    u"通用设备|E1|车床|1000|55.56%|6.02%"_s, u"|E2|铣床|500|27.78%|3.01%"_s, u"|E5|扫描仪|300|16.67%|1.81%"_s,
                    u"通用设备||  小 计|1800|100%|10.84%"_s}
        + emptyClasses({u"专用设备", u"交通运输设备", u"电气设备"}, zero)
        + QStringList{u"电子产品及通迅设备|E3|电脑|800|100.00%|4.82%"_s, u"|E4|打印机|200|25.00%|1.20%"_s,
                      u"电子产品及通迅设备||  小 计|800|100%|4.82%"_s}
        + emptyClasses({u"仪器仪表及量具衡器", u"文化体育设备"}, zero)
        + QStringList{u"家具用具|F1|办公桌|2000|100.00%|12.05%"_s, u"家具用具||  小 计|2000|100%|12.05%"_s,
                      u"||  合  计|16600||100%"_s};
    EXPECT_EQ(lines(PeriodAnalysis::Composition), expected);
}

TEST_F(ValueAnalyses, OverAgeByClassPutsEachOverAgeCardInTheBandOfItsMonthsBeyondTheLife)
{
    // classify|num|source|up to 1 year|2|3|3-5|above 5; the disposed card counts nowhere
    const QString zero = u"|0|0|0|0|0|0|0"_s;
    // The count is of pieces and covers the whole class: 1 + 2 + 1 = 4 for general equipment. Its
    // value 1800 includes E5, which is not over age, so the bands add up to 1500 only.
    const QStringList expected = QStringList{u"房屋及构筑物|1|3000|0|0|0|3000|0"_s, u"通用设备|4|1800|1000|500|0|0|0"_s}
                                 + emptyClasses({u"专用设备", u"交通运输设备", u"电气设备"}, zero)
                                 + QStringList{u"电子产品及通迅设备|1|800|0|0|800|0|0"_s}
                                 + emptyClasses({u"仪器仪表及量具衡器", u"文化体育设备"}, zero)
                                 + QStringList{u"家具用具|10|2000|0|0|0|0|2000"_s};
    EXPECT_EQ(lines(PeriodAnalysis::OverAgeByClass), expected);
}

// Over age in 办公室 are the building 3000, the lathe 1000 and the furniture 2000, so 6000 of 7450 is
// 80.54%; accessory and expansion raise the value but not the over-age amount. A department worth
// 0 shows 0.00%.
TEST_F(ValueAnalyses, OverAgeAndIdleShareEachDepartmentsValue)
{
    // 办公室 holds 1300 of equipment over the threshold, an accessory of 400, furniture 2000, the
    // building 3000 with its expansion 600 and books 150; land goes to the unit's own department
    EXPECT_EQ(lines(PeriodAnalysis::OverAgeAndIdle),
              (QStringList{u"本单位|5000|0|0.00%|0|0.00%"_s, u"办公室|7450|6000|80.54%|2000|26.85%"_s,
                           u"财务处|0|0|0.00%|0|0.00%"_s, u"教务处|1300|1300|100.00%|500|38.46%"_s,
                           u"  合  计|13750|7300|53.09%|2500|18.18%"_s}));
}

TEST_F(ValueAnalyses, TheDepartmentValueHoldsEveryKindsCardsOnTheBooksAndTheIdleShareTheIdleAmongThem)
{
    using assets::test::InsertReportCard;
    // The condition in words goes in as an extra field under the name state, apart from the card's
    // own state digit, so the two can be set against each other.
    const auto office = [](const char *code, const char *condition) {
        return QVariantMap{{u"class11"_s, u"03"_s}, {u"office"_s, QString::fromUtf8(code)}, {u"state"_s, QString::fromUtf8(condition)}};
    };
    // idle by its state, in use by its condition: on the books, and idle
    InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E6"_s, .count = 1, .value = 700, .state = u"8"_s,
                            .extra = office("00001办公室", "在用")});
    // lost at a stocktaking, and not yet accepted though marked idle: neither held nor idle
    InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E7"_s, .count = 1, .value = 600, .state = u"2"_s,
                            .extra = office("00001办公室", "闲置")});
    InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E8"_s, .count = 1, .value = 900, .state = u"4"_s,
                            .extra = office("00003教务处", "闲置")});
    // The depreciation figure 100 differs on purpose from the register values 700, 600 and 900:
    // the department's value grows by E6's 700, its idle amount by 100.
    for (const char *no : {"E6", "E7", "E8"}) {
        base("设备", no, 100, u"在提", 0);
        accrual("设备", no, "机器", 100, 10, 90);
    }
    // the unit's own: an intangible asset, idle land; a lost intangible asset counts nowhere
    InsertReportCard(db(), {.kind = u"intangibles"_s, .code = u"W1"_s, .value = 1200});
    InsertReportCard(db(), {.kind = u"intangibles"_s, .code = u"W2"_s, .value = 400, .state = u"2"_s});
    // Idle land adds 800 to 本单位, 5000 + 1200 + 800 = 7000, while the idle column of that line
    // stays 0.
    InsertReportCard(db(), {.kind = u"land"_s, .code = u"L2"_s, .count = 100, .value = 800, .state = u"8"_s});

    // 办公室 7450 and the idle 700, idle 2000 and 100; 本单位 5000, 1200 and 800
    EXPECT_EQ(lines(PeriodAnalysis::OverAgeAndIdle),
              (QStringList{u"本单位|7000|0|0.00%|0|0.00%"_s, u"办公室|8150|6000|73.62%|2100|25.77%"_s,
                           u"财务处|0|0|0.00%|0|0.00%"_s, u"教务处|1300|1300|100.00%|500|38.46%"_s,
                           u"  合  计|16450|7300|44.38%|2600|15.81%"_s}));
}

// The over-age share counts the over-age cards among those its value holds: an idle one, not one
// lost at a stocktaking.
TEST_F(ValueAnalyses, TheOverAgeShareCountsTheOverAgeCardsOnTheBooks)
{
    using assets::test::InsertReportCard;
    // Two cards alike but for the state digit, both in use by their condition. E6 adds 700 to the
    // value and 100 to both the over-age and the idle amount; E7 adds nothing.
    for (const auto &[no, state] : {std::pair{"E6", "8"}, std::pair{"E7", "2"}}) {
        InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(no), .count = 1, .value = 700,
                                .state = QString::fromLatin1(state),
                                .extra = {{u"class11"_s, u"03"_s}, {u"office"_s, u"00001办公室"_s}, {u"state"_s, u"在用"_s}}});
        base("设备", no, 100, u"逾龄", 5);
        accrual("设备", no, "机器", 100, 10, 90);
    }
    // 办公室: 7450 and the idle card's 700; over age 6000 and its 100, idle 2000 and its 100
    EXPECT_EQ(lines(PeriodAnalysis::OverAgeAndIdle),
              (QStringList{u"本单位|5000|0|0.00%|0|0.00%"_s, u"办公室|8150|6100|74.85%|2100|25.77%"_s,
                           u"财务处|0|0|0.00%|0|0.00%"_s, u"教务处|1300|1300|100.00%|500|38.46%"_s,
                           u"  合  计|14450|7400|51.21%|2600|17.99%"_s}));
}

// Cards are counted here, not pieces: E2 with two pieces and E3 make 2 in 教务处, and the ten desks
// make 1. E5 is left out as it is not over age.
TEST_F(ValueAnalyses, OverAgeByDepartmentCountsEachKindsOverAgeCards)
{
    // classify|buildings count|value|equipment count|value|furniture count|value
    EXPECT_EQ(lines(PeriodAnalysis::OverAgeByDepartment),
              (QStringList{u"本单位|0|0|0|0|0|0"_s, u"办公室|1|3000|1|1000|1|2000"_s, u"财务处|0|0|0|0|0|0"_s,
                           u"教务处|0|0|2|1300|0|0"_s, u"  合  计|1|3000|3|2300|1|2000"_s}));
}

TEST_F(ValueAnalyses, NoPeriodChosenIsRefused)
{
    for (PeriodAnalysis analysis : {PeriodAnalysis::ValueStructure, PeriodAnalysis::Composition, PeriodAnalysis::OverAgeByClass,
                                    PeriodAnalysis::OverAgeAndIdle, PeriodAnalysis::OverAgeByDepartment}) {
        try {
            ComputePeriodAnalysis(db(), session, session.unitScopeOfVisibleUnits(), analysis, u""_s);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining analyses are still tried.
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"请选择会计期间"_s);
        }
    }
}

class ValueAnalysesForm : public ValueAnalyses, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The database and session must exist before the forms start on them, and TearDown undoes
        // the two in the opposite order.
        ValueAnalyses::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        ValueAnalyses::TearDown();
    }
    // Takes one window through a refused build, a build and a print. The grid is looked up by its
    // object name, and the line is a label expected in the classify column and on paper.
    template <class Form>
    void check(const QString &title, const char *grid, const QString &printed, const QString &line)
    {
        SCOPED_TRACE(title.toStdString());
        // The recorded messages and previews are shared by the five calls of one test; left
        // uncleared, the exact comparisons below would fail from the second window on.
        op.clear();
        documents.previewed.clear();
        auto form = open<Form>();
        EXPECT_EQ(form->windowTitle(), title);
        click(form.get(), "BitBtn5");
        EXPECT_EQ(op.messages, QStringList{u"请选择会计期间"_s});
        EXPECT_FALSE(form->printButton->isEnabled());
        // A failed ASSERT leaves this function only, so the other windows are still checked. Entry
        // 1 has to be July, because the print is searched for kAnalysedJuly.
        ASSERT_EQ(form->tjsj->count(), 2);
        form->tjsj->setCurrentIndex(1);
        click(form.get(), "BitBtn5");
        EXPECT_EQ(form->template findChild<ui::DataGrid *>(QString::fromLatin1(grid)), form->grid);
        EXPECT_TRUE(column(form->grid, u"classify"_s).contains(line));
        click(form.get(), "BitBtn3");
        ASSERT_EQ(documents.previewed.size(), 1);
        const QString text = documents.previewed.first().allTexts().join(u" "_s);
        EXPECT_TRUE(text.contains(title)) << text.toStdString();
        EXPECT_TRUE(text.contains(printed + kAnalysedJuly)) << text.toStdString();
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
    }
};

TEST_F(ValueAnalysesForm, EachWindowBuildsItsLinesForThePeriodPickedAndPrintsThem)
{
    // The first three windows group by asset class and the last two by department, which decides
    // the label to look for; the caption before the period differs as well.
    check<TFrm_jzjg>(u"固定资产价值结构分析表"_s, "DBGrid1", u"会计期间："_s, u"电子产品及通迅设备"_s);
    check<TFrm_gcfx>(u"固定资产构成分析表"_s, "DBGrid1", u"会计期间："_s, u"家具用具"_s);
    check<Tfrm_ylzy>(u"逾龄在用财产统计表"_s, "DBGridEh1", u"统计日期："_s, u"通用设备"_s);
    check<TFrm_zyxz>(u"逾龄在用和闲置财产分析表"_s, "DBGridEh1", u"统计日期："_s, u"教务处"_s);
    check<Tfrm_ylbm1>(u"逾龄在用财产分类统计表"_s, "DBGridEh1", u"统计日期："_s, u"办公室"_s);
}

}  // namespace

}  // namespace quorin::ledgers::test
