// The depreciation base of a card: the figures that follow from one another in the kind's decimals,
// the checks of the typed figures, and storing the row of a card.
#include <cmath>
#include <functional>
#include <variant>

#include "AssetsDb.h"
#include "Refusals.h"
#include "assets/common/logic/Depreciation.h"
#include "core/util/Text.h"

namespace quorin::assets::test {

using quorin::test::RefusalOf;

namespace {

using DepreciationStore = AssetsDb;

// A complete base that the save tests store or spoil. Some figures carry more decimals than the
// table keeps, so the row read back shows the rounding done by the save: the residual rate of
// 5.004 comes back as 5. The figures are set by hand without Recompute and need not follow from
// one another.
DepreciationBase vehicleBase(double source)
{
    DepreciationBase b;
    b.qydate = QStringLiteral("2023-03-01");
    b.source = source;
    b.czl = 5.004;
    b.cz = 60;
    b.zjns = 5;
    b.nzjl = 19.456;
    b.Monthzje = 19.0004;
    b.jz = 1200;
    // Set although this base does not use the workload method, so that the save can be seen to
    // store 0 in its place.
    b.zgzl = 10;
    b.office = QStringLiteral("00001、办公室");
    // An optional field: a value is written to the row, while a reset one leaves the stored flag
    // alone.
    b.T_KSHS = QStringLiteral("T1");
    return b;
}

}  // namespace

// Runs Recompute as an editor would, one typed figure after another on the same base, so each step
// starts from what the earlier ones left. For 1200 with a residual value of 60 over 5 years: 60 /
// 1200 gives 5.00 %, (100 - 5) / 5 gives 19.000 % a year, and 1200 * 19 % / 12 gives 19.000 a
// month.
TEST(Depreciation, FiguresFollowTheirInputs)
{
    // Steps on one base each: the figure typed, the input it is, and what the base holds after.
    using Figure = double DepreciationBase::*;
    using Years = int DepreciationBase::*;
    // One typed figure and its consequences. The input must name the same figure as the member
    // pointer, because it alone tells Recompute which value is given and which ones are to be
    // derived.
    struct Step {
        const char *what;
        std::variant<Figure, Years> typed;
        double value;
        DepreciationInput input;
        QList<QPair<Figure, double>> expected;
    };
    const Figure cz = &DepreciationBase::cz, czl = &DepreciationBase::czl, nzjl = &DepreciationBase::nzjl,
                 monthly = &DepreciationBase::Monthzje, ljzj = &DepreciationBase::ljzj, jz = &DepreciationBase::jz,
                 source = &DepreciationBase::source;
    // Years and months are int members, so their pointers have a type of their own and reach the
    // step through the other alternative of the variant.
    const Years zjns = &DepreciationBase::zjns, monthzj = &DepreciationBase::monthzj;
    struct Base {
        QString label;
        double source;
        int years;
        QList<Step> steps;
    };
    // The second base shows that rounded figures feed the next ones: 800 * 9.5 % / 12 is 6.333 a
    // month, and 12 months make 75.996 rather than 76, leaving 724.004. It starts with 0 years, so
    // the residual rate is typed while the life is not yet known. With a book value of 1600 at 10
    // %, the residual value is 160, and 12 months of 12.000 leave 1600 - 144 = 1456.
    const QList<Base> bases{
        {QStringLiteral("book value 1200, residual value 60, five years, ten months accrued"), 1200, 5,
         {{"residual value", cz, 60, DepreciationInput::ResidualValue, {{czl, 5.00}, {nzjl, 19.000}, {monthly, 19.000}}},
          {"months", monthzj, 10, DepreciationInput::Months, {{ljzj, 190.000}, {jz, 1010.000}}}}},
        {QStringLiteral("book value 800, residual rate 5 %, ten years, twelve months accrued"), 800, 0,
         {{"residual rate", czl, 5, DepreciationInput::ResidualRate, {{cz, 40.00}}},
          {"years", zjns, 10, DepreciationInput::Years, {{nzjl, 9.500}, {monthly, 6.333}}},
          {"months", monthzj, 12, DepreciationInput::Months, {{ljzj, 75.996}, {jz, 724.004}}},
          // a new residual value also moves the annual rate, the monthly amount and what depends on them
          {"residual value", cz, 80, DepreciationInput::ResidualValue,
           {{czl, 10.00}, {nzjl, 9.000}, {monthly, 6.000}, {ljzj, 72.000}, {jz, 728.000}}},
          // a new book value keeps the residual rate; a book value of 0 divides nothing
          {"book value", source, 1600, DepreciationInput::BookValue, {{cz, 160.00}, {monthly, 12.000}, {jz, 1456.000}}},
          {"no book value", source, 0, DepreciationInput::BookValue, {{nzjl, 0}, {monthly, 0}, {czl, 10.00}}}}},
    };
    for (const Base &base : bases) {
        const QString &label = base.label;
        // Made once for each entry of bases, outside the step loop, since the steps build on one
        // another.
        DepreciationBase b;
        b.source = base.source;
        b.zjns = base.years;
        for (const Step &step : base.steps) {
            // get_if yields null when the step holds a Years pointer; the value is then cut to
            // int, which loses nothing for whole years and months.
            if (const Figure *figure = std::get_if<Figure>(&step.typed))
                b.*(*figure) = step.value;
            else
                b.*(std::get<Years>(step.typed)) = int(step.value);
            Recompute(b, step.input);
            // Only the figures named by the step are compared. The comparison allows a few units
            // in the last place, so a figure left unrounded, such as 6.33333 for 6.333, fails.
            for (const auto &[figure, value] : step.expected)
                EXPECT_DOUBLE_EQ(b.*figure, value) << label << ": " << step.what;
        }
    }
}

// Blanks one required figure at a time in an otherwise valid set, so the refusal can only come
// from that field. Nothing accrued has to be typed as 0: that passes, while an empty text is
// refused.
TEST(Depreciation, InputChecksInTheirOrder)
{
    // Filled by position, so the values depend on the member order of DepreciationTexts. The
    // workloads and the last date are left out here, and the set still passes.
    const DepreciationTexts good{"1200", "5", "60", "0", "19.000", "19.000"};
    EXPECT_NO_THROW(CheckDepreciationInput(good));
    const struct {
        QString DepreciationTexts::*text;
        const char16_t *message;
        const char *field;
    } cases[] = {
        {&DepreciationTexts::source, u"入账原值不能为空", "source"},
        {&DepreciationTexts::czl, u"预计净残值率输入错误!", "czl"},
        {&DepreciationTexts::cz, u"预计净残值输入错误!", "cz"},
        {&DepreciationTexts::ljzj, u"已提折旧输入错误!", "ljzj"},
        {&DepreciationTexts::nzjl, u"年折旧率输入错误!", "nzjl"},
        {&DepreciationTexts::monthzje, u"月折旧额输入错误!", "monthzje"},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, so the text blanked before is back in place.
        DepreciationTexts t = good;
        t.*(c.text) = QString();
        const Refusal r = RefusalOf([&] { CheckDepreciationInput(t); });
        EXPECT_EQ(r.message(), QString::fromUtf16(c.message));
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field));
    }
}

// A figure is a number of the decimals the page shows it with, finite and within the amount range.
TEST(Depreciation, FiguresThatAreNoNumbersOfTheirScaleAreRefused)
{
    // 19.125 uses three decimals, which the default formats accept for the annual rate and the
    // monthly amount. The workloads and the date are filled in too, so each text spoiled below
    // starts out accepted.
    const DepreciationTexts good{"1200", "5", "60", "0", "19.125", "19.125", "100", "2.5", "2024-06-30"};
    EXPECT_NO_THROW(CheckDepreciationInput(good));
    // The texts fail for different reasons: 1e309 and 1e400 overflow a double, 1e2 is finite but
    // written with an exponent, 5.125 and 1200.001 have a third decimal where two are allowed, and
    // 2024-13-45 is reported for its month though its day is out of range too.
    const struct {
        QString DepreciationTexts::*text;
        const char *value;
        const char *message;
        const char *field;
    } cases[] = {
        {&DepreciationTexts::source, "abc", "入帐原值不是有效的金额：abc", "source"},
        {&DepreciationTexts::source, "1e309", "入帐原值不是有效的金额：1e309", "source"},
        {&DepreciationTexts::source, "1200.001", "入帐原值不是有效的金额：1200.001（最多2位小数）", "source"},
        {&DepreciationTexts::czl, "5.125", "预计净残值率输入错误!", "czl"},
        {&DepreciationTexts::cz, "99999999999999999999", "预计净残值输入错误!", "cz"},
        {&DepreciationTexts::ljzj, "1.0001", "已提折旧输入错误!", "ljzj"},
        {&DepreciationTexts::nzjl, "inf", "年折旧率输入错误!", "nzjl"},
        {&DepreciationTexts::monthzje, "1e2", "月折旧额输入错误!", "monthzje"},
        {&DepreciationTexts::zgzl, "很多", "预计总工作量不是有效的数值：很多", "zgzl"},
        {&DepreciationTexts::mygzl, "1e400", "预计每月工作量不是有效的数值：1e400", "mygzl"},
        {&DepreciationTexts::lastdate, "2024-13-45", "最后提取时间不是有效的日期：2024-13-45（月份应为01至12）", "lastdate"},
    };
    for (const auto &c : cases) {
        DepreciationTexts t = good;
        t.*(c.text) = QString::fromUtf8(c.value);
        const Refusal r = RefusalOf([&] { CheckDepreciationInput(t); });
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message)) << c.value;
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field)) << c.value;
    }
    // a kind that shows its rates with four decimals takes them
    DepreciationTexts buildings = good;
    // 2.4375 has one decimal more than the three this rate is rounded to by default; the formats
    // handed to the check decide whether it is accepted.
    buildings.nzjl = QStringLiteral("2.4375");
    EXPECT_NO_THROW(CheckDepreciationInput(buildings, DepreciationFormats{2, 4, 3, 2, 3}));
}

// Works out one base under two formats: 95 / 30 is 3.1667 with four decimals and 3.167 with three,
// and 800 times that rate / 12 gives 2.1111 or 2.111.
TEST(Depreciation, TheKindsDecimalsRoundTheDerivedFigures)
{
    DepreciationFormats fourPlaces;
    fourPlaces.rate = 4;
    fourPlaces.amount = 4;
    DepreciationBase b;
    b.source = 800;
    b.czl = 5;
    b.zjns = 30;
    Recompute(b, DepreciationInput::ResidualRate, fourPlaces);
    EXPECT_DOUBLE_EQ(b.cz, 40.00);
    EXPECT_DOUBLE_EQ(b.nzjl, 3.1667);
    EXPECT_DOUBLE_EQ(b.Monthzje, 2.1111);
    // Called without formats, it falls back to the default of three decimals and replaces the
    // figures that the first call left with four.
    Recompute(b, DepreciationInput::ResidualRate);
    EXPECT_DOUBLE_EQ(b.nzjl, 3.167);
    EXPECT_DOUBLE_EQ(b.Monthzje, 2.111);
}

// Follows one row through an insert, a confirmed replacement and an unconfirmed one.
// SaveDepreciationBase tells them apart by its result: one message for a new row, another for a
// changed one, and an empty text when a row exists and the last argument is false.
TEST_F(DepreciationStore, InsertThenReplaceTheSameRowOrKeepIt)
{
    // Kind, number, name and unit. Kind, number and unit single out the row, while the name is
    // just stored with it as driname.
    const DepreciationKey key{QStringLiteral("设备"), QStringLiteral("Z0001"), QStringLiteral("小轿车"), QStringLiteral("U1")};
    // The same kind and number in unit U2, so that a lookup or an update that ignored the unit
    // would hit this row.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source, zjstate) values ('设备', 'Z0001', 'U2', 5, '在提')"));

    EXPECT_FALSE(HasDepreciationBase(db(), key));
    // False is enough for a first save, since there is no row yet whose replacement needs a yes.
    EXPECT_EQ(SaveDepreciationBase(db(), key, vehicleBase(1200.004), false), QStringLiteral("完成数据保存!"));
    EXPECT_TRUE(HasDepreciationBase(db(), key));
    const QString ours = QStringLiteral("classify='设备' and drinum='Z0001' and dwbm='U1'");
    QVariantMap row = db().row(QStringLiteral("select * from zjbase where ") + ours);
    EXPECT_EQ(row.value("zjstate").toString(), QStringLiteral("在提"));
    EXPECT_EQ(row.value("createdate").toString(), TodayText());
    EXPECT_EQ(row.value("qydate").toString(), QStringLiteral("2023-03-01"));
    EXPECT_EQ(row.value("driname").toString(), QStringLiteral("小轿车"));
    EXPECT_DOUBLE_EQ(row.value("source").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(row.value("czl").toDouble(), 5);
    // The table keeps this rate with two decimals, so 19.456 comes back as 19.46, although
    // Recompute rounds it to three by default.
    EXPECT_DOUBLE_EQ(row.value("nzjl").toDouble(), 19.46);
    EXPECT_DOUBLE_EQ(row.value("monthzje").toDouble(), 19);
    // vehicleBase sets no such figure: the save fills the column itself, and the value equals the
    // rounded monthly amount.
    EXPECT_DOUBLE_EQ(row.value("bqyjzj").toDouble(), 19);
    EXPECT_DOUBLE_EQ(row.value("zgzl").toDouble(), 0);   // only the workload method keeps workloads
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001、办公室"));
    EXPECT_EQ(row.value("t_kshs").toString(), QStringLiteral("T1"));

    DepreciationBase changed = vehicleBase(1300);
    changed.T_KSHS.reset();   // an editor without the flag leaves it as it is
    // With true the existing row is changed and no second one is added, which the count of 1
    // confirms.
    EXPECT_EQ(SaveDepreciationBase(db(), key, changed, true), QStringLiteral("完成数据修改!"));
    EXPECT_EQ(count(QStringLiteral("zjbase"), ours), 1);
    row = db().row(QStringLiteral("select * from zjbase where ") + ours);
    EXPECT_DOUBLE_EQ(row.value("source").toDouble(), 1300);
    EXPECT_EQ(row.value("t_kshs").toString(), QStringLiteral("T1"));

    // without the operator's yes a stored base is kept
    EXPECT_TRUE(SaveDepreciationBase(db(), key, vehicleBase(1400), false).isEmpty());
    EXPECT_EQ(count(QStringLiteral("zjbase"), ours), 1);
    // Still 1300 and not 1400: the empty result above means that nothing was written.
    EXPECT_DOUBLE_EQ(LoadDepreciationBase(db(), key)->source, 1300);

    // the other unit's row of the same number was never touched
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase where dwbm='U2'")).toDouble(), 5);

    // another kind's row of the same number is another card's
    EXPECT_EQ(SaveDepreciationBase(db(), {QStringLiteral("房屋"), QStringLiteral("Z0001"), QString(), QStringLiteral("U1")},
                                   vehicleBase(100), false),
              QStringLiteral("完成数据保存!"));
    // U2's row, the row of this key and the one just added for the other kind.
    EXPECT_EQ(count(QStringLiteral("zjbase")), 3);
}

// Both refusals have to come before any write, even though the last argument is true and would
// allow replacing a row. The row stored first, with a source of 5, is the witness: a save that
// went through would change it to 800 or add another.
TEST_F(DepreciationStore, NothingIsStoredWithoutDepreciationOrWithoutANumber)
{
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source) values ('设备', 'Z0003', 'U1', 5)"));
    DepreciationBase none = vehicleBase(800);
    // This method means no depreciation at all, so there is nothing to store, and the save refuses
    // instead of returning a text.
    none.mould = QStringLiteral("不提折旧");
    const Refusal noMethod = RefusalOf(
        [&] { SaveDepreciationBase(db(), {QStringLiteral("设备"), QStringLiteral("Z0003"), QString(), QStringLiteral("U1")}, none, true); });
    EXPECT_EQ(noMethod.message(), QStringLiteral("不提折旧设备,不需保存!"));

    // A number made of blanks counts as missing. The refusal names fixtureno, the card's field,
    // rather than the drinum column of the table.
    const Refusal noNumber = RefusalOf([&] {
        SaveDepreciationBase(db(), {QStringLiteral("设备"), QStringLiteral(" "), QString(), QStringLiteral("U1")}, vehicleBase(800), true);
    });
    EXPECT_EQ(noNumber.message(), QStringLiteral("基本资料还未填完整, 不能进行折旧！"));
    EXPECT_EQ(noNumber.field(), QStringLiteral("fixtureno"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase")).toDouble(), 5);
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
}

// A base whose dates, figures or texts cannot be stored is refused before the row is written.
TEST_F(DepreciationStore, ABaseThatCannotBeStoredIsRefusedWithoutAWrite)
{
    const DepreciationKey key{QStringLiteral("设备"), QStringLiteral("Z0009"), QStringLiteral("小轿车"), QStringLiteral("U1")};
    // Each entry spoils one field. The text limits are passed by a single character: 21 where 20
    // fit, 101 where 100 fit. Amounts must stay below 1e13 in absolute value, which rules out both
    // 1e15 and infinity, and 2024-02-30 fails even in a leap year.
    const struct {
        std::function<void(DepreciationBase &)> spoil;
        const char *message;
        const char *field;
    } cases[] = {
        {[](DepreciationBase &b) { b.lastdate = QStringLiteral("2024-02-30"); }, "最后提取时间不是有效的日期：2024-02-30（2024年2月没有30日）", "lastdate"},
        {[](DepreciationBase &b) { b.qydate = QStringLiteral("明天"); }, "启用日期不是有效的日期：明天（应为YYYY-MM-DD）", "qydate"},
        {[](DepreciationBase &b) { b.source = INFINITY; }, "入帐原值不是有效的金额：inf（绝对值须小于10万亿）", "source"},
        {[](DepreciationBase &b) { b.ljzj = 1e15; }, "已提折旧额不是有效的金额：1e+15（绝对值须小于10万亿）", "ljzj"},
        {[](DepreciationBase &b) { b.gzldw = QString(21, QChar(u'时')); }, "工作量单位不能超过20个字符（现有21个字符）", "gzldw"},
        {[](DepreciationBase &b) { b.office = QString(101, QChar(u'部')); }, "使用部门不能超过100个字符（现有101个字符）", "office"},
    };
    for (const auto &c : cases) {
        // Made anew for each case, so just one field is wrong at a time and the message can be
        // tied to it.
        DepreciationBase base = vehicleBase(1200);
        c.spoil(base);
        const Refusal r = RefusalOf([&] { SaveDepreciationBase(db(), key, base, false); });
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field));
        // Checked after every case: a single row would mean that a refused base was written.
        EXPECT_EQ(count(QStringLiteral("zjbase")), 0) << c.message;
    }
}

}  // namespace quorin::assets::test
