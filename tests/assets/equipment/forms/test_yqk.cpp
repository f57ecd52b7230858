// The acceptance lists and equipment cards: which cards each criterion lists, the threshold and
// the status, the commands' availability, and the four printed layouts.
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "FormsFixture.h"
#include "assets/equipment/forms/Frm_yqk.h"
#include "assets/equipment/logic/AcceptancePrints.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

// Goes through the model's rows and takes the raw value of the fixtureno column, not the formatted
// text, so the result can be compared with a literal list. The grid's model must be a GridModel,
// because the cast result is used directly.
QStringList numbers(ui::DataGrid *grid)
{
    auto *model = qobject_cast<ui::GridModel *>(grid->model());
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->rawValue(row, QStringLiteral("fixtureno")).toString();
    std::sort(values.begin(), values.end());   // the form lists in no particular order
    return values;
}

// The text printed right after a caption on a page (the caption's value cell).
QString after(const report::LaidOutDocument &doc, int page, const QString &caption)
{
    // The search is for a whole text equal to the caption and stops at its first occurrence, so it
    // suits pages where a caption stands once. A page that repeats its captions has to be cut up
    // first, as the test for the second card does.
    const QStringList texts = doc.texts(page);
    const int at = int(texts.indexOf(caption));
    // A missing caption, or one that ends the page, gives a marker such as "<no 合计数量：>" instead of
    // an empty text. A failed comparison then names the caption, and an expected empty value
    // cannot match by accident.
    return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QStringLiteral("<no %1>").arg(caption);
}

// The line of a page that holds this text.
QString lineWith(const report::LaidOutDocument &doc, int page, const QString &text)
{
    // The first line containing the text wins, so the text must not occur in an earlier line of
    // the page, such as the heading.
    for (const QString &line : doc.pageText(page).split(QLatin1Char('\n')))
        if (line.contains(text))
            return line;
    return {};
}

// Sets up six cards around a threshold of 500 so that each rule has a card on either side of it.
// Three of them, A1, A2 and A5, are expected in an unrestricted list; the tests narrow that set
// through the form's criteria or change the tables and query again. Printouts are read back
// through the shown reference.
class AcceptanceLists : public EquipmentForms {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the statements below already work on its database
        // and replace some of its rows.
        EquipmentForms::SetUp();
        db().execute(QStringLiteral("delete from base"));
        // The threshold 500 lies exactly on A5's price and one cent above A3's 499.99, so the pair
        // shows that a price equal to the threshold counts.
        db().execute(QStringLiteral("insert into base (base, base1) values (500, 0)"));
        db().execute(QStringLiteral("delete from department"));
        // With state1 at '1' the printouts carry the line 单位：第一中学. The test of the unit line
        // switches this column to '0' and back.
        db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
        // This entry gives the department chooser the item 00000.本单位, which stands for every
        // department and not for one of them.
        addCodeListEntry(QStringLiteral("单位"), QStringLiteral("00000"), QStringLiteral("本单位"));
        // A1, A2 and A5 are listed; A3 lies below the threshold, A4 is disposed, A6 has no status
        card({{"fixtureno", "A1"}, {"office", "00001、办公室"}, {"classifyno", "531101"}, {"optiondate", "2024-03-01"},
              {"price", 1000.0}, {"num", 1}, {"dwbm", "U1"}});
        // A2 differs from the other cards on purpose: its office uses "." as separator, its
        // purchaser and keeper are other people, and its quantity is 2, so a total that multiplied
        // price by quantity would show.
        card({{"fixtureno", "A2"}, {"office", "00002.财务处"}, {"classifyno", "601001"}, {"optiondate", "2024-06-01"},
              {"price", 600.5}, {"num", 2}, {"dwbm", "U2"}, {"username", "钱购"}, {"dutyman", "孙保"}});
        card({{"fixtureno", "A3"}, {"office", "00003、教务处"}, {"classifyno", "531102"}, {"optiondate", "2023-01-15"},
              {"price", 499.99}, {"num", 1}});
        card({{"fixtureno", "A4"}, {"office", "00001、办公室"}, {"classifyno", "531103"}, {"optiondate", "2024-04-01"},
              {"price", 2000.0}, {"num", 1}, {"sign", "1"}});
        // Besides sitting on the threshold, A5 belongs to no unit. It must still be listed, both
        // for an operator who sees every unit and for one whose units are restricted.
        card({{"fixtureno", "A5"}, {"office", "00003、教务处"}, {"classifyno", "532001"}, {"optiondate", "2025-01-01"},
              {"price", 500.0}, {"num", 1}, {"dwbm", QVariant()}});
        // A6 would pass on price and date; only its null status keeps it out. The status has to be
        // '0', and merely not being '1' is not enough.
        card({{"fixtureno", "A6"}, {"office", "00001、办公室"}, {"classifyno", "531104"}, {"optiondate", "2024-03-01"},
              {"price", 900.0}, {"num", 1}, {"sign", QVariant()}});
    }

    // A card in use with the usual texts; `values` sets or overrides columns.
    static void card(const QList<QPair<const char *, QVariant>> &values)
    {
        // These defaults describe a card that the lists accept as far as its status goes. The
        // caller has to supply the number, price, date and class number, as none of them has a
        // default here.
        QVariantMap row{{QStringLiteral("name"), QStringLiteral("小轿车")}, {QStringLiteral("sign"), QStringLiteral("0")},
                        {QStringLiteral("specify"), QStringLiteral("X5")}, {QStringLiteral("specs"), QStringLiteral("四门")},
                        {QStringLiteral("units"), QStringLiteral("辆")},   {QStringLiteral("field2"), QStringLiteral("车库")},
                        {QStringLiteral("field1"), QStringLiteral("车队")}, {QStringLiteral("username"), QStringLiteral("王购")},
                        {QStringLiteral("dutyman"), QStringLiteral("李保")}, {QStringLiteral("account"), QStringLiteral("赵验")},
                        {QStringLiteral("state"), QStringLiteral("在用")},   {QStringLiteral("buydate"), QStringLiteral("2024-02-01")},
                        {QStringLiteral("factoryno"), QStringLiteral("F-9")}, {QStringLiteral("outlay"), QStringLiteral("教育经费")}};
        // Inserting under an existing key replaces the default, so passing sign as "1" or as a
        // null value overrides the '0' above and does not add a second column.
        for (const auto &v : values)
            row.insert(QString::fromLatin1(v.first), v.second);
        QStringList marks;
        // One placeholder is made for each column. QVariantMap returns keys() and values() in the
        // same key order, which is what keeps column names and bound values paired in the
        // statement below.
        for (int i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        db().execute(QStringLiteral("insert into apparatus (") + row.keys().join(QLatin1Char(',')) + QStringLiteral(") values (")
                         + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                     row.values());
    }

    // Stores one accessory row for the card numbered main. The amount given goes into both price
    // and total and is not multiplied by num, so the sums expected on the card can be read
    // straight from the calls.
    static void accessory(const QString &main, int num, double total)
    {
        db().execute(QStringLiteral("insert into accessory (fixtureno, accessoryno, name, num, price, total, sign) "
                                    "values (?, 'P', '附件', ?, ?, ?, '1')"),
                     {main, num, total, total});
    }

    // The form on cards A1 to `last` by number.
    std::unique_ptr<TFrm_yqk> openOnNumbers(const QString &first, const QString &last)
    {
        // The number criterion has to be chosen before the query button is clicked, because the
        // form opens with the date criterion selected. The form comes back with its result open,
        // ready for a print command. Both ends may name cards that do not exist: A1 to A9 takes
        // A1, A2 and A5.
        auto form = open<TFrm_yqk>();
        form->RadioButton4->setChecked(true);
        type(form->startfixno, first);
        type(form->endfixno, last);
        click(form.get(), "Button_query");
        return form;
    }

    // the previewed layouts
    QList<report::LaidOutDocument> &shown = documents.previewed;
};

}  // namespace

TEST_F(AcceptanceLists, EachCriterionListsTheCardsInUseAtOrAboveTheThresholdOfEveryUnit)
{
    // A3 is missing because 499.99 is below 500, A4 because its status is '1' and A6 because it
    // has none. The cases below that do not restrict anything expect this same list.
    const QStringList listed{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A5")};
    // Each case puts the form into one criterion through its function and states the numbers that
    // remain. The cards store "00001、办公室" while the chooser shows "00001.办公室", so the department
    // cases pass only if the comparison goes by the code and not by the whole text.
    const struct {
        const char *what;
        std::function<void(TFrm_yqk &)> set;
        QStringList expected;
    } cases[] = {
        {"dates at opening: 1998-01-01 to today", [](TFrm_yqk &) {}, listed},
        {"date range includes both ends",
         [](TFrm_yqk &f) { f.startdate->setDate(QDate(2024, 3, 1)); f.enddate->setDate(QDate(2024, 6, 1)); },
         {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"department chosen from the list",
         [](TFrm_yqk &f) { f.RadioButton2->setChecked(true); f.office->setCurrentIndex(f.office->findText(QStringLiteral("00001.办公室"))); },
         {QStringLiteral("A1")}},
        {"the unit's own entry 00000: every department",
         [](TFrm_yqk &f) { f.RadioButton2->setChecked(true); f.office->setCurrentIndex(f.office->findText(QStringLiteral("00000.本单位"))); },
         listed},
        {"typed 0000: every department", [](TFrm_yqk &f) { f.RadioButton2->setChecked(true); type(f.office, QStringLiteral("0000")); }, listed},
        {"typed code without '.': used whole", [](TFrm_yqk &f) { f.RadioButton2->setChecked(true); type(f.office, QStringLiteral("00002")); },
         {QStringLiteral("A2")}},
        {"a text written with the older separator names its department by its code",
         [](TFrm_yqk &f) { f.RadioButton2->setChecked(true); type(f.office, QStringLiteral("00002、财务处")); },
         {QStringLiteral("A2")}},
        {"empty department: every department", [](TFrm_yqk &f) { f.RadioButton2->setChecked(true); }, listed},
        {"class number prefix", [](TFrm_yqk &f) { f.RadioButton3->setChecked(true); type(f.classifyno, QStringLiteral("53")); },
         {QStringLiteral("A1"), QStringLiteral("A5")}},
        {"empty class number: all", [](TFrm_yqk &f) { f.RadioButton3->setChecked(true); }, listed},
        {"number range includes both ends",
         [](TFrm_yqk &f) { f.RadioButton4->setChecked(true); type(f.startfixno, QStringLiteral("A1")); type(f.endfixno, QStringLiteral("A4")); },
         {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"number range of one card",
         [](TFrm_yqk &f) { f.RadioButton4->setChecked(true); type(f.startfixno, QStringLiteral("A5")); type(f.endfixno, QStringLiteral("A5")); },
         {QStringLiteral("A5")}},
    };
    for (const auto &c : cases) {
        // A fresh form for each case keeps the fields and the criterion of one case from reaching
        // the next, and lets the following check confirm that the date criterion is the one
        // selected at opening.
        auto form = open<TFrm_yqk>();
        EXPECT_TRUE(form->RadioButton1->isChecked());
        c.set(*form);
        click(form.get(), "Button_query");
        EXPECT_EQ(numbers(form->DBGrid1), c.expected) << c.what;
    }
    // None of the criteria, the empty ones included, may raise a message; an empty field means no
    // restriction.
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
}

TEST_F(AcceptanceLists, TheThresholdIsReadAtEveryQueryAndTheStatusAlwaysCounts)
{
    // One form serves all the cases, so a threshold read only at opening would fail from the first
    // case on.
    auto form = open<TFrm_yqk>();
    // At 0 the card A3 with 499.99 joins the list, while A4 and A6 stay out on their status. At
    // 600.5 A5 with 500 drops out and A2, exactly on the value, stays. The case that deletes the
    // row comes last, since an update after it would find no row to change.
    const struct {
        const char *what;
        const char *change;
        QStringList expected;
    } cases[] = {
        {"threshold 0", "update base set base=0",
         {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A5")}},
        {"threshold 600.5 is reached by A2", "update base set base=600.5", {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"no threshold row: 0", "delete from base",
         {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A5")}},
    };
    for (const auto &c : cases) {
        db().execute(QString::fromLatin1(c.change));
        click(form.get(), "Button_query");
        EXPECT_EQ(numbers(form->DBGrid1), c.expected) << c.what;
    }
}

TEST_F(AcceptanceLists, EveryUnitMeansEveryUnitTheOperatorMaySee)
{
    // The row withdraws unit U2 from the current operator before the form opens. A2, the only card
    // of U2, disappears; A5, which has no unit at all, remains.
    db().execute(QStringLiteral("insert into userright (userright, code, office) values ('U2', ?, 'F')"), {session.CurUserID});
    auto form = open<TFrm_yqk>();
    click(form.get(), "Button_query");
    EXPECT_EQ(numbers(form->DBGrid1), (QStringList{QStringLiteral("A1"), QStringLiteral("A5")}));
}

TEST_F(AcceptanceLists, TheGridShowsTheCardColumnsInOrderAndHidesTheRest)
{
    auto form = openOnNumbers(QStringLiteral("A1"), QStringLiteral("A1"));
    ui::DataGrid *grid = form->DBGrid1;
    const QStringList expected{QStringLiteral("fixtureno"), QStringLiteral("classifyno"), QStringLiteral("name"),
                               QStringLiteral("office"),    QStringLiteral("num"),        QStringLiteral("units"),
                               QStringLiteral("price"),     QStringLiteral("optiondate"), QStringLiteral("voucher"),
                               QStringLiteral("invoice"),   QStringLiteral("usedirection"), QStringLiteral("factory"),
                               QStringLiteral("buydate"),   QStringLiteral("state"),      QStringLiteral("username"),
                               QStringLiteral("account"),   QStringLiteral("dutyman"),    QStringLiteral("optioner"),
                               QStringLiteral("abstract"),  QStringLiteral("specify"),    QStringLiteral("specs"),
                               QStringLiteral("class6"),    QStringLiteral("accountdate")};
    QStringList shownFields;
    auto *model = grid->gridModel();
    // The header counts hidden sections too, and its visual order may differ from the model's
    // column order. Mapping each visual position to its logical column and skipping the hidden
    // ones gives the fields as a user reads them from left to right.
    for (int visual = 0; visual < grid->horizontalHeader()->count(); ++visual) {
        const int logical = grid->horizontalHeader()->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            shownFields << model->field(logical);
    }
    EXPECT_EQ(shownFields, expected);
    EXPECT_EQ(model->caption(model->fieldIndex(QStringLiteral("username"))), QStringLiteral("购置人"));
    EXPECT_EQ(model->caption(model->fieldIndex(QStringLiteral("dutyman"))), QStringLiteral("保管人"));
    for (const char *hidden : {"code", "glclass", "officeno", "depotno"})
        EXPECT_FALSE(grid->isColumnVisible(QString::fromLatin1(hidden))) << hidden;
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(AcceptanceLists, ThePrintCommandsFollowTheResult)
{
    auto form = open<TFrm_yqk>();
    // closed at opening: list and labels disabled, the cards do nothing
    EXPECT_FALSE(form->Button_list->isEnabled());
    EXPECT_FALSE(form->Button_label->isEnabled());
    // The card commands stay enabled without a result, unlike list and labels. They have to refuse
    // by themselves, which the direct calls below check through their return value.
    EXPECT_TRUE(form->Button_card1->isEnabled());
    EXPECT_TRUE(form->Button_card2->isEnabled());
    EXPECT_FALSE(form->printCard1());
    EXPECT_FALSE(form->printCard2());
    EXPECT_FALSE(form->printAcceptanceList());
    EXPECT_TRUE(shown.isEmpty());

    click(form.get(), "Button_query");
    EXPECT_TRUE(form->Button_list->isEnabled());
    EXPECT_TRUE(form->Button_label->isEnabled());

    // a query with no rows: the labels print an empty sheet, nothing else prints
    form->RadioButton3->setChecked(true);
    // No card's class number begins with 99, so the query succeeds with no rows. This state
    // differs from a closed result: isResultOpen() is true and the labels stay available, while
    // the list is disabled.
    type(form->classifyno, QStringLiteral("99"));
    click(form.get(), "Button_query");
    EXPECT_TRUE(form->isResultOpen());
    EXPECT_FALSE(form->Button_list->isEnabled());
    EXPECT_TRUE(form->Button_label->isEnabled());
    click(form.get(), "Button_card1");
    click(form.get(), "Button_card2");
    EXPECT_TRUE(shown.isEmpty());
    click(form.get(), "Button_label");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown.first().allTexts().join(QString()).contains(QStringLiteral("设备编号")));
    // One entry for the one document shown so far, and it was not shown as a modal window. The two
    // card commands before it left nothing behind.
    EXPECT_EQ(documents.modal, QList<bool>{false});

    // a failing query is reported and closes the result
    db().execute(QStringLiteral("alter table apparatus rename to apparatus_away"));
    // The table is away only for this single call, and it gets its name back before anything is
    // checked. query() is called directly here, not through the button, so that its return value
    // can be tested as well as the message.
    const bool ran = form->query();
    db().execute(QStringLiteral("alter table apparatus_away rename to apparatus"));
    EXPECT_FALSE(ran);
    EXPECT_EQ(op.messages.size(), 1);
    EXPECT_FALSE(form->isResultOpen());
    EXPECT_FALSE(form->Button_list->isEnabled());
    EXPECT_FALSE(form->Button_label->isEnabled());
}

TEST_F(AcceptanceLists, TheAcceptanceListPrintsEachCardWithThePriceTwiceAndSumsQuantityAndPrice)
{
    // The range takes A1, A2 and A5, whose quantities 1, 2 and 1 give the total 4.
    auto form = openOnNumbers(QStringLiteral("A1"), QStringLiteral("A9"));
    click(form.get(), "Button_list");
    ASSERT_EQ(shown.size(), 1);
    const report::LaidOutDocument &doc = shown.first();
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    for (const char16_t *t : {u"固定资产验收清单", u"单位：第一中学", u"年   月   日", u"设备编号", u"名      称", u"型号规格", u"单   位",
                              u"数  量", u"单  价", u"金 额", u"存放地点", u"主管人员：", u"保管(验收)：", u"经办人：", u"填单："})
        EXPECT_TRUE(texts.contains(QString::fromUtf16(t))) << QString::fromUtf16(t);
    // The model and the specification share one cell, joined by a blank, and the price stands
    // under both 单  价 and 金 额, even though the quantity is 2.
    EXPECT_EQ(lineWith(doc, 0, QStringLiteral("A2")), QStringLiteral("A2  小轿车  X5 四门  辆  2  600.5  600.5  车库"));
    EXPECT_EQ(after(doc, 0, QStringLiteral("合计数量：")), QStringLiteral("4"));
    // The total adds the prices as they are: 1000 + 600.5 + 500 = 2100.5. Multiplied by quantity
    // it would be 2701.
    EXPECT_EQ(after(doc, 0, QStringLiteral("合计金额：")), QStringLiteral("2100.5"));
    EXPECT_TRUE(texts.contains(QStringLiteral("打印时间：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_TRUE(texts.contains(QStringLiteral("第 1 页")));
}

TEST_F(AcceptanceLists, AListNamesTheUnitOrUnitsWhoseCardsItHolds)
{
    // Any row already there for U2 goes first, so that exactly one name, 第二中学, belongs to the
    // unit. SetUp does not touch this table, which is why the test also takes its row out at the
    // end.
    db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
    db().execute(QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh) values ('U2', 'U2', 'U1', '第二中学', '001', '1')"));
    const struct {
        const char *first, *last, *line;
    } cases[] = {
        {"A1", "A2", "单位：第一中学、第二中学"},
        {"A2", "A2", "单位：第二中学"},
        {"A1", "A1", "单位：第一中学"},
    };
    for (const auto &c : cases) {
        // The previewed documents add up over the whole test, so they are emptied for each case;
        // otherwise the size check would fail from the second case on.
        shown.clear();
        auto form = openOnNumbers(QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        click(form.get(), "Button_list");
        ASSERT_EQ(shown.size(), 1) << c.first << c.last;
        EXPECT_TRUE(shown.first().texts(0).contains(QString::fromUtf8(c.line))) << c.line;
    }
    db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
}

TEST_F(AcceptanceLists, CardOnePrintsOneCardPerPageWithTheDepartmentNameAndThePeopleInTheirPlaces)
{
    // The default card leaves these columns empty. Distinct values make it visible if two of them
    // are printed in each other's place.
    db().execute(QStringLiteral("update apparatus set abstract='备注一', voucher='V1', invoice='I1', factory='厂甲' where fixtureno='A1'"));
    auto form = openOnNumbers(QStringLiteral("A1"), QStringLiteral("A2"));
    click(form.get(), "Button_card1");
    ASSERT_EQ(shown.size(), 1);
    const report::LaidOutDocument &doc = shown.first();
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    // The page count has to be certain before the next lines, which take the page that is not A1's
    // to be A2's.
    ASSERT_EQ(doc.pageCount(), 2);
    // pages follow the result, which has no order
    const int a1 = after(doc, 0, QStringLiteral("设备编号")) == QStringLiteral("A1") ? 0 : 1;
    const int a2 = 1 - a1;
    // Each row names a page, a caption and the value expected right after it. The department is
    // printed without its code, so "00001、办公室" gives 办公室, and the three people come from three
    // columns: username is the purchaser, account the acceptor and dutyman the keeper.
    const struct {
        int page;
        const char16_t *caption;
        const char16_t *value;
    } cases[] = {
        {a1, u"分 类 号", u"531101"}, {a1, u"设备名称", u"小轿车"}, {a1, u"购置日期", u"2024-02-01"},
        {a1, u"型    号", u"X5"},     {a1, u"规   格", u"四门"},    {a1, u"厂    家", u"厂甲"},
        {a1, u"使用部门", u"办公室"}, {a1, u"现    状", u"在用"},   {a1, u"凭 证 号", u"V1"},
        {a1, u"发 票 号", u"I1"},     {a1, u"登记日期", u"2024-03-01"}, {a1, u"数    量", u"1"},
        {a1, u"计    量", u"辆"},     {a1, u"金    额", u"1000"},   {a1, u"购 置 人", u"王购"},
        {a1, u"验 收 人", u"赵验"},   {a1, u"保 管 人", u"李保"},   {a1, u"存放地点", u"车库"},
        {a1, u"二级部门", u"车队"},   {a1, u"摘 要", u"备注一"},
        // the name after a "." separator too; the other card's people
        {a2, u"使用部门", u"财务处"}, {a2, u"购 置 人", u"钱购"},   {a2, u"保 管 人", u"孙保"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(after(doc, c.page, QString::fromUtf16(c.caption)), QString::fromUtf16(c.value)) << QString::fromUtf16(c.caption);
    for (int page = 0; page < 2; ++page) {
        const QStringList texts = doc.texts(page);
        for (const char16_t *t : {u"设备管理卡", u"单位：第一中学", u"制表：", u"审核：", u"负责：", u"保管：", u"注：设备编号可以是条形码编号"})
            EXPECT_TRUE(texts.contains(QString::fromUtf16(t))) << page << QString::fromUtf16(t);
    }
}

TEST_F(AcceptanceLists, CardTwoPrintsSeveralCardsToAPageWithTheirAccessorySums)
{
    // A1 gets two accessory rows, which must come out as 2 + 1 = 3 pieces and 30 + 12.5 = 42.5.
    // The row for A9, a number without a card, must not enter any sum.
    accessory(QStringLiteral("A1"), 2, 30);
    accessory(QStringLiteral("A1"), 1, 12.5);
    accessory(QStringLiteral("A9"), 5, 99);
    auto form = openOnNumbers(QStringLiteral("A1"), QStringLiteral("A9"));
    click(form.get(), "Button_card2");
    ASSERT_EQ(shown.size(), 1);
    const report::LaidOutDocument &doc = shown.first();
    ASSERT_EQ(doc.pageCount(), 1);   // three cards on one page

    // each card's texts, from its title to the next
    QList<QStringList> cards;
    // Every card repeats the same captions on the page, so the page's texts are cut at each title.
    // The title itself is not kept, and anything before the first one is dropped.
    for (const QString &t : doc.texts(0)) {
        if (t == QStringLiteral("设备管理卡"))
            cards << QStringList();
        else if (!cards.isEmpty())
            cards.last() << t;
    }
    ASSERT_EQ(cards.size(), 3);
    auto valueOf = [](const QStringList &card, const QString &caption) {
        const int at = int(card.indexOf(caption));
        return at >= 0 && at + 1 < card.size() ? card.at(at + 1) : QStringLiteral("<none>");
    };
    // Finds a card by its printed number, since the order on the page is not fixed. The card is
    // returned as a copy, or as an empty list when the number is missing.
    auto cardOf = [&](const QString &number) {
        for (const QStringList &c : cards)
            if (valueOf(c, QStringLiteral("设备编号")) == number)
                return c;
        return QStringList();
    };
    const QStringList a1 = cardOf(QStringLiteral("A1"));
    const QStringList a2 = cardOf(QStringLiteral("A2"));
    EXPECT_EQ(a1.first(), QStringLiteral("单位：第一中学"));
    // The unit number is the code part of the department, whichever separator follows it. A2 has
    // no accessories and expects empty texts for count and amount, not a zero.
    const struct {
        const QStringList *card;
        const char16_t *caption;
        const char16_t *value;
    } cases[] = {
        {&a1, u"单位编号", u"00001"},   {&a1, u"分 类 号", u"531101"}, {&a1, u"设备名称", u"小轿车"},
        {&a1, u"型  号", u"X5"},        {&a1, u"购置日期", u"2024-02-01"}, {&a1, u"规  格", u"四门"},
        {&a1, u"出 厂 号", u"F-9"},     {&a1, u"单价(元)", u"1000"},   {&a1, u"经费科目", u"教育经费"},
        {&a1, u"现  状", u"在用"},      {&a1, u"外  币", u"车队"},     {&a1, u"同类顺序号", u"No"},
        {&a1, u"附 件 数", u"3"},       {&a1, u"附件金额", u"42.5"},
        {&a2, u"单位编号", u"00002"},   {&a2, u"附 件 数", u""},       {&a2, u"附件金额", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueOf(*c.card, QString::fromUtf16(c.caption)), QString::fromUtf16(c.value)) << QString::fromUtf16(c.caption);
    // the person responsible is the purchaser, the keeper the keeper
    EXPECT_TRUE(a1.contains(QStringLiteral("负责人:王购")));
    EXPECT_TRUE(a1.contains(QStringLiteral("保管人:李保")));
    EXPECT_TRUE(a1.contains(QStringLiteral("登记日期:2024-03-01")));
    EXPECT_TRUE(a2.contains(QStringLiteral("负责人:钱购")));
    EXPECT_TRUE(a2.contains(QStringLiteral("保管人:孙保")));
}

TEST_F(AcceptanceLists, TheLabelSheetPrintsNumberNameAndWholeDepartmentOnB5)
{
    auto form = openOnNumbers(QStringLiteral("A2"), QStringLiteral("A2"));
    click(form.get(), "Button_label");
    ASSERT_EQ(shown.size(), 1);
    const report::LaidOutDocument &doc = shown.first();
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    // ISO B5 measures 176 by 250 mm; the tolerance of 1 mm allows for rounding in the page size.
    EXPECT_NEAR(doc.pageSizeMm.width(), 176, 1);
    EXPECT_NEAR(doc.pageSizeMm.height(), 250, 1);
    // Only texts with the full-width colon are kept, which leaves the three lines of the one label
    // in their order. The department is printed as stored, code included, unlike on the first
    // card.
    EXPECT_EQ(doc.allTexts().filter(QStringLiteral("：")),
              (QStringList{QStringLiteral("设备编号：A2"), QStringLiteral("设备名称：小轿车"), QStringLiteral("使用部门：00002.财务处")}));
}

TEST_F(AcceptanceLists, TheUnitLineAppearsWhenTheUnitAsksForItAndThenStays)
{
    // The flag is turned off before the first print, because the form keeps the line once it has
    // been made. All the steps below use the same form; a new one would start without the line and
    // the last check would prove nothing.
    db().execute(QStringLiteral("update department set state1='0'"));
    auto form = openOnNumbers(QStringLiteral("A1"), QStringLiteral("A1"));
    click(form.get(), "Button_card1");
    EXPECT_EQ(form->unitLabel(), QString());
    EXPECT_FALSE(shown.last().allTexts().join(QString()).contains(QStringLiteral("单位：")));
    db().execute(QStringLiteral("update department set state1='1'"));
    click(form.get(), "Button_list");
    EXPECT_EQ(form->unitLabel(), QStringLiteral("单位：第一中学"));
    // The flag is off again, yet the next printout still shows the unit: the line built for the
    // list is kept by the form and not taken back.
    db().execute(QStringLiteral("update department set state1='0'"));
    click(form.get(), "Button_card1");
    EXPECT_TRUE(shown.last().texts(0).contains(QStringLiteral("单位：第一中学")));
}

TEST_F(AcceptanceLists, TheDepartmentListIsRefilledWithCodeDotNameAndAnEmptyText)
{
    auto form = open<TFrm_yqk>();
    // Some text has to be in the chooser first, otherwise the check for an empty text after the
    // refill would pass without any clearing.
    type(form->office, QStringLiteral("typed"));
    form->loadDepartments();
    EXPECT_EQ(form->office->currentText(), QString());
    QStringList items;
    for (int i = 0; i < form->office->count(); ++i)
        items << form->office->itemText(i);
    // The chooser is already filled when the form opens, so exactly four items also show that a
    // second load replaces the list and does not append to it.
    EXPECT_EQ(items, (QStringList{QStringLiteral("00000.本单位"), QStringLiteral("00001.办公室"), QStringLiteral("00002.财务处"),
                                  QStringLiteral("00003.教务处")}));
}

TEST(AcceptanceCardTexts, TheDepartmentNameFollowsTheCodeAndEitherSeparator)
{
    // Name and code are checked from the same text. Blanks around the name are removed; without a
    // separator the whole text is the code and the name is empty. In the last case the name has 27
    // characters, 54 bytes at two each, and is cut to 25.
    const struct {
        const char16_t *office;
        const char16_t *name;
        const char16_t *code;
    } cases[] = {
        {u"00001、办公室", u"办公室", u"00001"},
        {u"00001.办公室", u"办公室", u"00001"},
        {u"00001、 办公室 ", u"办公室", u"00001"},
        {u"00001", u"", u"00001"},
        {u"", u"", u""},
        // at most 50 bytes: 25 Chinese characters
        {u"00001、一二三四五六七八九十一二三四五六七八九十一二三四五六七", u"一二三四五六七八九十一二三四五六七八九十一二三四五", u"00001"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CardDepartmentName(QString::fromUtf16(c.office)), QString::fromUtf16(c.name)) << QString::fromUtf16(c.office);
        EXPECT_EQ(CardDepartmentCode(QString::fromUtf16(c.office)), QString::fromUtf16(c.code));
    }
}
