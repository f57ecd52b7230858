// The seven asset ledgers at a cut-off date on one fixture: a top-level department with its
// sub-departments, cards moved and modified before, on and after the cut-off, disposals on and
// before it, accessories of the card's own unit, furniture, books, relics and land disposed of in
// part or whole; the department key of a tree node; the window driven as the clerk does.

#include <QCheckBox>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "FormDriver.h"
#include "ReportCards.h"
#include "../books/LedgersDb.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ledgers/assetledger/forms/Frm_zhgl.h"
#include "ledgers/assetledger/logic/AssetLedger.h"
#include "ledgers/assetledger/logic/AssetLedgerPrints.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

const QString kDept = u"10101、教研室"_s;
const QString kOther = u"10201、总务处"_s;

class AssetLedgerTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        auto card = [](const char *no, const QString &office, const char *date, QVariantMap extra = {}) {
            QVariantMap row{{"fixtureno", no}, {"name", QString::fromLatin1(no)}, {"class6", "03"}, {"classifyno", "301"},
                            {"num", 1}, {"price", 100}, {"office", office}, {"optiondate", date}, {"buydate", "2001-05-01"},
                            {"state", "在用"}, {"dutyman", "甲"}, {"sign", "0"}};
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                row.insert(it.key(), it.value());
            add(u"apparatus"_s, row);
        };
        auto move = [](const char *no, const char *sj, const QString &from, const QString &to) {
            add(u"bdk"_s, {{"type", "设备"}, {"classify", "调拨"}, {"code", no}, {"sj", sj}, {"oldoffice", from}, {"newoffice", to}});
        };
        // present in the sub-department, modified before (custodian) and after (state) the cut-off
        card("E1", kDept, "2009-01-01", {{"dutyman", "乙"}, {"state", "闲置"}});
        add(u"bdk"_s, {{"type", "设备"}, {"classify", "修改"}, {"code", "E1"}, {"sj", "2010-05-01"}, {"oldman", "甲"},
                       {"newman", "乙"}, {"oldstate", "在用"}, {"newstate", "在用"}});
        add(u"bdk"_s, {{"type", "设备"}, {"classify", "修改"}, {"code", "E1"}, {"sj", "2010-09-01"}, {"oldman", "乙"},
                       {"newman", "乙"}, {"oldstate", "在用"}, {"newstate", "闲置"}, {"field1", "一楼"}, {"field2", "二楼"}});
        // left the department after the cut-off; entered it after; entered on the cut-off itself
        card("E2", kOther, "2009-01-01");
        move("E2", "2010-08-01", kDept, kOther);
        card("E3", kDept, "2009-01-01");
        move("E3", "2010-08-01", kOther, kDept);
        card("E4", kDept, "2009-01-01");
        move("E4", "2010-06-30", kOther, kDept);
        // disposed on the cut-off and the day before (both gone at the end of it); registered after it
        card("E5", kDept, "2009-01-01");
        add(u"fixlose"_s, {{"fixtureno", "E5"}, {"optiondate", "2010-06-30"}});
        card("E6", kDept, "2009-01-01");
        add(u"fixlose"_s, {{"fixtureno", "E6"}, {"optiondate", "2010-06-29"}});
        card("E7", kDept, "2010-07-01");
        // another department's card; a vehicle; a special card
        card("E8", kOther, "2009-01-01");
        card("V1", kDept, "2009-01-01", {{"classifyno", "5201"}, {"price", 300}, {"cp", "京A1234"}, {"pql", "1.6"}});
        card("S1", kDept, "2009-01-01", {{"class6", "02"}, {"classifyno", "4501"}, {"price", 400}});
        // E1's accessory, and one of another unit under the same number
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"name", "附件甲"}, {"total", 50}, {"sign", "0"}, {"optiondate", "2009-01-01"}});
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"name", "附件乙"}, {"total", 70}, {"sign", "0"}, {"dwbm", "U2"}});
        // furniture: nothing left after a disposal before the cut-off (disposed of); part disposed
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"name", "桌"}, {"num", 0}, {"price", 0}, {"office", kDept}, {"optiondate", "2009-01-01"},
                           {"sign", "1"}});
        add(u"fitlose"_s, {{"fitmentno", "F1"}, {"num", 2}, {"optiondate", "2010-01-01"}});
        add(u"fitment"_s, {{"fitmentno", "F2"}, {"name", "椅"}, {"num", 2}, {"price", 20}, {"office", kDept}, {"optiondate", "2009-01-01"},
                           {"sign", "0"}});
        add(u"fitlose"_s, {{"fitmentno", "F2"}, {"num", 1}, {"optiondate", "2010-01-01"}});
        add(u"house"_s, {{"code", "H1"}, {"name", "教学楼"}, {"classifyno", "0201"}, {"office", kDept}, {"total", 1000},
                         {"buildarea", 500}, {"usearea", 400}, {"usestate", "在用"}, {"accountdate", "2005-01-01"}, {"housecard", "房证9"},
                         {"optiondate", "2006-01-01"}, {"state", "0"}});
        // books: all gone before the cut-off; part gone before; all gone after
        add(u"books"_s, {{"code", "B1"}, {"name", "甲书"}, {"num", 0}, {"total", 0}, {"office", kDept}, {"optiondate", "2009-01-01"},
                         {"state", "1"}});
        add(u"bookslose"_s, {{"code", "B1"}, {"num", 3}, {"optiondate", "2010-01-01"}});
        add(u"books"_s, {{"code", "B2"}, {"name", "乙书"}, {"num", 2}, {"price", 10}, {"total", 20}, {"office", kDept},
                         {"optiondate", "2009-01-01"}, {"buydate", "2008-03-01"}, {"account", "在用"}, {"classify", "教材"},
                         {"state", "0"}});
        add(u"bookslose"_s, {{"code", "B2"}, {"num", 1}, {"optiondate", "2010-01-01"}});
        add(u"books"_s, {{"code", "B3"}, {"name", "丙书"}, {"num", 0}, {"total", 0}, {"office", kDept}, {"optiondate", "2009-01-01"},
                         {"state", "1"}});
        add(u"bookslose"_s, {{"code", "B3"}, {"num", 4}, {"optiondate", "2010-09-01"}});
        // a relic and land disposed of after the cut-off (their state says so now)
        add(u"relic"_s, {{"code", "R1"}, {"name", "瓷瓶"}, {"num", 0}, {"total", 0}, {"state", "1"}, {"optiondate", "2005-01-01"},
                         {"account", "在用"}, {"optioner", "丁"}});
        add(u"qtlose"_s, {{"code", "R1"}, {"classify", "04"}, {"num", 1}, {"optiondate", "2010-09-01"}});
        add(u"earth"_s, {{"code", "L1"}, {"name", "操场"}, {"total", 900}, {"zd2", kDept}, {"state", "1"}, {"optiondate", "2009-01-01"}});
        add(u"qtlose"_s, {{"code", "L1"}, {"classify", "02"}, {"optiondate", "2010-09-01"}});
        add(u"earth"_s, {{"code", "L2"}, {"name", "旧地"}, {"total", 800}, {"zd2", kDept}, {"state", "1"}, {"optiondate", "2009-01-01"}});
        add(u"qtlose"_s, {{"code", "L2"}, {"classify", "02"}, {"optiondate", "2010-01-01"}});
    }
    void TearDown() override
    {
        EndAssetLedgers(db(), ledgers);
        LedgersDb::TearDown();
    }

    void build(const QString &node)
    {
        AssetLedgerRequest request;
        request.nodeText = node;
        request.unitName = u"第一中学"_s;
        request.cutoff = QDate(2010, 6, 30);
        request.order = AssetLedgerOrder::ByNumber;
        BuildAssetLedgers(db(), session, session.unitScope(), request, ledgers);
    }
    // number|office|custodian|state|location|years of each row, the totals row as number|name|num|amount
    QStringList rows(AssetLedgerKind kind)
    {
        const ListQuery list = RunRowsList(ledgers.runs[static_cast<int>(kind)],
                                           u"fixtureno,name,office,dutyman,state,field2,zd3,num,price"_s.split(u','));
        QStringList out;
        for (const QVariantMap &r : db().rows(list.sql, list.params)) {
            if (SqlText(r.value("name")) == u"合计："_s)
                out << u"合计|"_s + NumberText(r.value("num").toDouble()) + u"|"_s + NumberText(r.value("price").toDouble());
            else
                out << QStringList{SqlText(r.value("fixtureno")), SqlText(r.value("office")).left(5), SqlText(r.value("dutyman")),
                                   SqlText(r.value("state")), SqlText(r.value("field2")), SqlText(r.value("zd3"))}
                           .join(u'|');
        }
        return out;
    }

    AssetLedgers ledgers;
};

TEST(AssetLedgerKey, ATreeNodeNamesItsDepartmentOrTheWholeUnit)
{
    const struct {
        const char16_t *node;
        const char16_t *key;
    } cases[] = {{u"10100.教务处", u"101"}, {u"10101.教研室", u"10101"}, {u"00000.全单位", u""}, {u"第一中学", u""}};
    for (const auto &c : cases)
        EXPECT_EQ(AssetLedgerDepartmentKey(QString::fromUtf16(c.node), u"第一中学"_s), QString::fromUtf16(c.key))
            << QString::fromUtf16(c.node).toStdString();
}

TEST_F(AssetLedgerTest, ATopLevelDepartmentListsItsSubDepartmentsCardsAsTheyStoodOnTheCutoff)
{
    build(u"10100.教务处"_s);
    // E1 keeps the custodian of its change before the cut-off and gets back the state and location
    // of its change after it; E2 is back where it was; E3 came later; E5, disposed of on the cut-off,
    // is gone at its end; the accessory is E1's in its own unit; the furniture card with nothing left
    // is gone
    EXPECT_EQ(rows(AssetLedgerKind::General),
              (QStringList{u"E1|10101|乙|在用|一楼| 9"_s, u"E1|||||"_s, u"E2|10101|甲|在用|| 9"_s, u"E4|10101|甲|在用|| 9"_s,
                           u"F2|10101||||"_s, u"合计|5|370"_s}));
    EXPECT_EQ(rows(AssetLedgerKind::Vehicles), (QStringList{u"V1|10101|甲|在用|| 9"_s, u"合计|1|300"_s}));
    EXPECT_EQ(rows(AssetLedgerKind::Special), (QStringList{u"S1|10101|甲|在用|| 9"_s, u"合计|1|400"_s}));
    EXPECT_EQ(ledgers.panels[0], u" 合计数量:5 合计金额:370"_s);
    EXPECT_EQ(rows(AssetLedgerKind::Buildings), (QStringList{u"H1|10101||在用|| 5"_s, u"合计|0|1000"_s}));
    EXPECT_EQ(ledgers.panels[3], u"  合计记录数: 1  合计数量: 500.00  合计金额: 1000.00"_s);
    // books and land leave only by disposals before the cut-off that take all of them
    EXPECT_EQ(rows(AssetLedgerKind::Books), (QStringList{u"B2|10101||0||"_s, u"B3|10101||1||"_s}));
    EXPECT_EQ(rows(AssetLedgerKind::Land), (QStringList{u"L1|10101||1||"_s}));
    // relics carry no department
    EXPECT_TRUE(rows(AssetLedgerKind::Relics).isEmpty());
    EXPECT_EQ(ledgers.panels[4], u" 总数量：0   总金额：0.00 "_s);
    EXPECT_EQ(ledgers.departmentLabel, u"使用部门:教务处"_s);
}

TEST_F(AssetLedgerTest, ASubDepartmentAndTheWholeUnitSeeTheirOwnCards)
{
    build(u"10201.总务处"_s);
    // E3 was still here and E4 had left on the cut-off; E2 came later
    EXPECT_EQ(rows(AssetLedgerKind::General),
              (QStringList{u"E3|10201|甲|在用|| 9"_s, u"E8|10201|甲|在用|| 9"_s, u"合计|2|200"_s}));

    build(u"第一中学"_s);
    // the whole unit: the present offices, no move put back (E5 and E6 gone by the cut-off)
    const QStringList general = rows(AssetLedgerKind::General);
    EXPECT_EQ(general.size(), 8) << general.join(u' ').toStdString();
    EXPECT_TRUE(general.contains(u"E3|10101|甲|在用|| 9"_s));
    EXPECT_EQ(rows(AssetLedgerKind::Relics), (QStringList{u"R1|||1||"_s}));
}

TEST_F(AssetLedgerTest, ACardsAccessoriesAreThoseHeldOnTheBooks)
{
    // E4's accessories: idle, lost at a stocktaking, not yet accepted
    for (const auto &[name, state] : {std::pair{"闲置件", "8"}, std::pair{"盘亏件", "2"}, std::pair{"未验收件", "4"}})
        assets::test::InsertReportCard(db(), {.kind = u"accessories"_s, .code = u"E4"_s, .value = 30, .state = QString::fromLatin1(state),
                                              .extra = {{u"name"_s, QString::fromUtf8(name)}, {u"total"_s, 30}}});
    build(u"10100.教务处"_s);
    EXPECT_EQ(rows(AssetLedgerKind::General),
              (QStringList{u"E1|10101|乙|在用|一楼| 9"_s, u"E1|||||"_s, u"E2|10101|甲|在用|| 9"_s, u"E4|10101|甲|在用|| 9"_s,
                           u"E4|||||"_s, u"F2|10101||||"_s, u"合计|5|400"_s}));
}

// A furniture card emptied only by a disposal after the cut-off still held a piece on it, however
// many of its disposals came before.
TEST_F(AssetLedgerTest, ACardLeavesOnlyWhenNothingOfItWasLeftAtTheCutoff)
{
    add(u"fitment"_s, {{"fitmentno", "F3"}, {"name", "柜"}, {"num", 0}, {"price", 0}, {"office", kDept}, {"optiondate", "2009-01-01"},
                       {"sign", "1"}});
    for (const char *day : {"2010-01-01", "2010-09-01"})
        add(u"fitlose"_s, {{"fitmentno", "F3"}, {"num", 1}, {"optiondate", day}});
    build(u"10100.教务处"_s);
    EXPECT_TRUE(rows(AssetLedgerKind::General).contains(u"F3|10101||||"_s));
    EXPECT_FALSE(rows(AssetLedgerKind::General).contains(u"F1|10101||||"_s));
}

TEST_F(AssetLedgerTest, NoNodeOrNoDateIsRefusedAndKeepsTheShownLedgers)
{
    build(u"10101.教研室"_s);
    const ScratchRun shown = ledgers.runs[0];
    AssetLedgerRequest request;
    request.cutoff = QDate(2010, 6, 30);
    EXPECT_THROW(BuildAssetLedgers(db(), session, session.unitScope(), request, ledgers), Refusal);
    request.nodeText = u"10101.教研室"_s;
    request.cutoff = {};
    EXPECT_THROW(BuildAssetLedgers(db(), session, session.unitScope(), request, ledgers), Refusal);
    EXPECT_EQ(ledgers.runs[0].id, shown.id);
    EXPECT_GT(RunRowCount(db(), ledgers.runs[0]), 1);
}

TEST(AssetLedgerPrint, AVehicleOrBuildingLineShowsTheDepartmentNameOfItsOffice)
{
    EXPECT_EQ(AssetLedgerOfficeName(u"10100、财务处"_s), u"财务处"_s);
    EXPECT_EQ(AssetLedgerOfficeName(u"10100"_s), QString());
    // at most 50 bytes of the GBK text: 25 Chinese characters
    EXPECT_EQ(AssetLedgerOfficeName(u"10100、"_s + QString(30, QChar(0x90E8))), QString(25, QChar(0x90E8)));
}

TEST_F(AssetLedgerTest, EachPrintedLedgerShowsItsColumnsLinesYearsToTheCutoffAndTheBuildsTotals)
{
    build(u"10100.教务处"_s);
    const AssetLedgerPage page{u"截止日期：2010-06-30"_s, session.CurUnitCode};
    // the lines and totals of each ledger (years count to the cut-off year, from the grid's date)
    const struct {
        AssetLedgerKind kind;
        std::vector<const char16_t *> shown;
        std::vector<const char16_t *> absent;
    } cases[] = {
        {AssetLedgerKind::General,
         {u"固定资产（一般设备）台帐", u"截止日期：2010-06-30", u"使用部门:教务处", u"单位：(元)", u"规格型号", u"数量（台、件）",
          u"领管员", u"E1", u"/", u"100.00", u"9", u"合 计", u"370.00", u"注：使用状况包括  1、在用    2、未使用    3、不需用",
          u"第 1 页", u"打印时间：2011-03-04"},
         {u"合计："}},
        {AssetLedgerKind::Vehicles, {u"固定资产（交通运输工具）台帐", u"汽车牌照号", u"京A1234", u"1.6", u"教研室", u"300.00"},
         {u"10101、教研室"}},
        {AssetLedgerKind::Special, {u"固定资产（专用设备）台帐", u"单位： （元）", u"S1", u"400.00"}, {}},
        {AssetLedgerKind::Buildings,
         {u"固定资产（房屋及构建物）台帐", u"建筑面积（平方米）", u"房产证号", u"房证9", u"教学楼", u"教研室", u"500.00", u"400.00",
          u"1,000.00", u"合计：", u"5"},
         {}},
        {AssetLedgerKind::Books, {u"固定资产（图书）台帐", u"数量（册）", u"乙书", u"教材", u"10.00", u"20.00", u"2"}, {}},
        {AssetLedgerKind::Land, {u"固定资产（其他）台帐", u"操场", u"900.00元"}, {}},
    };
    for (const auto &c : cases) {
        const QString text = AssetLedgerDocument(db(), ledgers, c.kind, page, QDateTime(QDate(2011, 3, 4), QTime(9, 0)))
                                 .toPlainText();
        for (const char16_t *expected : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
                << QString::fromUtf16(expected).toStdString() << "\n" << text.toStdString();
        for (const char16_t *unexpected : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf16(unexpected))) << QString::fromUtf16(unexpected).toStdString();
    }
    // the book ledger: one line per card left, the unit price and the value of all copies
    EXPECT_EQ(AssetLedgerPrintedRows(db(), ledgers, AssetLedgerKind::Books).size(), 2);
    EXPECT_EQ(AssetLedgerPrintedRows(db(), ledgers, AssetLedgerKind::General).size(), 5);

    // relics are the whole unit's: in use since 2005, so 5 years at a cut-off in 2010
    build(u"第一中学"_s);
    const QString relics = AssetLedgerDocument(db(), ledgers, AssetLedgerKind::Relics, {}).toPlainText();
    for (const char16_t *expected : {u"固定资产（文物及陈列品）台帐", u"瓷瓶", u"丁", u"合计数量:", u"0.00元"})
        EXPECT_TRUE(relics.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
    const QList<QVariantMap> relicRows = AssetLedgerPrintedRows(db(), ledgers, AssetLedgerKind::Relics);
    ASSERT_EQ(relicRows.size(), 1);
    const report::LaidOutDocument laid = AssetLedgerDocument(db(), ledgers, AssetLedgerKind::Relics, {});
    EXPECT_TRUE(laid.toPlainText().contains(u"在用"_s));
    EXPECT_TRUE(laid.toPlainText().contains(u"2005-01-01"_s));
}

class AssetLedgerForm : public AssetLedgerTest, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AssetLedgerTest::SetUp();
        seedUnitLibrary();
        db().execute(u"insert into classify (classify, code, name, dwbm) values ('单位','10101','教研室','U1')"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        AssetLedgerTest::TearDown();
    }
};

TEST_F(AssetLedgerForm, TheWindowBuildsTheLedgersOfTheChosenDepartmentAtTheTypedDate)
{
    auto form = open<Tfrm_zhgl>();
    EXPECT_EQ(form->windowTitle(), u"资产台账"_s);
    EXPECT_EQ(form->rq->date(), QDate::currentDate());
    QTreeWidgetItem *root = form->TreeView1->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    const QList<QTreeWidgetItem *> found = form->TreeView1->findItems(u"10101.教研室"_s, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *department = found.first();
    EXPECT_EQ(department->parent(), root->child(0));

    // the root builds nothing
    form->TreeView1->setCurrentItem(root);
    click(form.get(), "ToolButton7");
    EXPECT_EQ(form->grids[0]->model()->rowCount(), 0);

    form->TreeView1->setCurrentItem(department);
    form->rq->setDateText(u"2010-06-30"_s);
    click(form.get(), "ToolButton7");
    EXPECT_EQ(form->grids[0]->model()->rowCount(), 6);
    EXPECT_EQ(form->panels[0]->text(), u" 合计数量:5 合计金额:370"_s);
    EXPECT_EQ(form->grids[5]->model()->rowCount(), 2);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u' ').toStdString();
}

TEST_F(AssetLedgerForm, PreviewPrintAndSettingsPutTheActiveLedgerOnPaperAndTheChosenColumnsAreSavedForEveryone)
{
    auto form = open<Tfrm_zhgl>();
    // before any build: the chooser does nothing, the grid printout says there is nothing to print
    click(form.get(), "ToolButton2");
    EXPECT_FALSE(form->choosers[0]->isVisible());
    click(form.get(), "ToolButton5");
    EXPECT_EQ(op.messages, QStringList{u"无记录，请先查询!"_s});
    op.messages.clear();

    form->TreeView1->setCurrentItem(form->TreeView1->findItems(u"10101.教研室"_s, Qt::MatchExactly | Qt::MatchRecursive).first());
    form->rq->setDateText(u"2010-06-30"_s);
    click(form.get(), "ToolButton7");

    // 一般设备: the grid printed with its title and the cut-off
    click(form.get(), "ToolButton5");
    ASSERT_EQ(documents.previewed.size(), 1);
    QString text = documents.previewed.last().toPlainText();
    EXPECT_TRUE(text.contains(u"固定资产（一般设备）台帐"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"截止日期：2010-06-30"_s));
    // 图书: "设置" previews the ledger with the date label set
    form->TabbedNotebook1->setCurrentIndex(5);
    click(form.get(), "ToolButton2");
    ASSERT_EQ(documents.previewed.size(), 2);
    text = documents.previewed.last().toPlainText();
    EXPECT_TRUE(text.contains(u"固定资产（图书）台帐"_s) && text.contains(u"截止日期：2010-06-30"_s)) << text.toStdString();
    // 房屋: printed straight away; the popup's vehicle print keeps its empty date label
    form->TabbedNotebook1->setCurrentIndex(3);
    click(form.get(), "ToolButton4");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_TRUE(documents.printed.last().toPlainText().contains(u"固定资产（房屋及构建物）台帐"_s));
    form->PopupMenu1->findChild<QAction *>(u"PopupPrint2"_s)->trigger();
    ASSERT_EQ(documents.previewed.size(), 3);
    text = documents.previewed.last().toPlainText();
    EXPECT_TRUE(text.contains(u"固定资产（交通运输工具）台帐"_s));
    EXPECT_FALSE(text.contains(u"截止日期：2010"_s));
    // a department's relic list is empty: its popup print does nothing
    form->PopupMenu1->findChild<QAction *>(u"PopupPrint5"_s)->trigger();
    EXPECT_EQ(documents.previewed.size(), 3);

    // 一般设备's columns: 型号 unticked and saved, one ptsz row per column
    form->TabbedNotebook1->setCurrentIndex(0);
    click(form.get(), "ToolButton2");
    ASSERT_TRUE(form->choosers[0]->isVisible());
    QListWidget *list = form->chooserLists[0];
    const int columns = AssetLedgerFields(AssetLedgerKind::General).size();
    ASSERT_EQ(list->count(), columns);
    EXPECT_EQ(list->item(3)->text(), u"型号"_s);
    list->item(3)->setCheckState(Qt::Unchecked);
    click(form.get(), "Button1");
    EXPECT_FALSE(form->choosers[0]->isVisible());
    EXPECT_FALSE(form->grids[0]->isColumnVisible(u"specify"_s));
    // one row per grid column (the hidden unit column too)
    EXPECT_EQ(db().scalar(u"select count(*) from ptsz where tname='固定资产一般设备台帐'"_s).toInt(),
              form->grids[0]->model()->columnCount());
    EXPECT_EQ(db().scalar(u"select islist from ptsz where tname='固定资产一般设备台帐' and pname='型号'"_s).toInt(), 0);
    form.reset();

    // another window (another clerk alike) shows the grid as saved once it has rows
    auto again = open<Tfrm_zhgl>();
    again->TreeView1->setCurrentItem(again->TreeView1->findItems(u"10101.教研室"_s, Qt::MatchExactly | Qt::MatchRecursive).first());
    again->rq->setDateText(u"2010-06-30"_s);
    click(again.get(), "ToolButton7");
    EXPECT_FALSE(again->grids[0]->isColumnVisible(u"specify"_s));
    EXPECT_TRUE(again->grids[0]->isColumnVisible(u"specs"_s));
    // the chooser ticks what is shown; "取消" saves nothing
    click(again.get(), "ToolButton2");
    EXPECT_EQ(again->chooserLists[0]->item(3)->checkState(), Qt::Unchecked);
    again->chooserLists[0]->item(3)->setCheckState(Qt::Checked);
    click(again.get(), "Button2");
    EXPECT_EQ(db().scalar(u"select islist from ptsz where tname='固定资产一般设备台帐' and pname='型号'"_s).toInt(), 0);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u' ').toStdString();
}

}  // namespace

}  // namespace quorin::ledgers::test
