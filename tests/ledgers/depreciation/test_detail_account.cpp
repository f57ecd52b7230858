// The detail account of value and accumulated depreciation over hand-worked equipment: a card
// with an accessory depreciated by months, a card depreciated by workload disposed of in two
// records, a card without depreciation data, a card lost at a stocktaking, a card entered after
// the date; the life reached; a building's depreciation under an equipment number left alone; a
// malformed entry date refused naming the card; the window's filter panel, build and print.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../books/LedgersDb.h"
#include "FormDriver.h"
#include "core/data/Refusal.h"
#include "ledgers/depreciation/forms/Frm_zjmx.h"
#include "ledgers/depreciation/logic/DetailAccount.h"
#include "ui/forms/DateInput.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

class DetailAccount : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        card("A1", "车床", "2001-11-15", 6000, "0", "00001办公室");
        add(u"accessory"_s, {{"fixtureno", "A1"}, {"price", 500}});
        depreciation("设备", "A1", u"平均年限法", 6000, 100, 5, 300, 0);
        card("A2", "铣床", "2001-12-01", 1000, "0", "00003教务处");
        depreciation("设备", "A2", u"工作量法", 1000, 0, 5, 0, 50);
        add(u"fixlose"_s, {{"fixtureno", "A2"}, {"name", "铣床"}, {"price", 60}, {"optiondate", "2002-01-20"}, {"voucher", "P2"}});
        add(u"fixlose"_s, {{"fixtureno", "A2"}, {"name", "铣床"}, {"price", 40}, {"optiondate", "2002-01-05"}, {"voucher", "P1"}});
        card("A4", "钻床", "2002-01-01", 300, "0", "00001办公室");
        // a building's depreciation under the number is not the equipment's
        depreciation("房屋", "A4", u"平均年限法", 300, 10, 5, 0, 0);
        card("A3", "刨床", "2002-01-10", 200, "2", "00001办公室");
        card("A9", "磨床", "2002-03-01", 999, "0", "00001办公室");
    }
    static void card(const char *no, const char *name, const char *date, double price, const char *sign, const char *office)
    {
        add(u"apparatus"_s, {{"fixtureno", no}, {"name", QString::fromUtf8(name)}, {"accountdate", date}, {"optiondate", date},
                             {"voucher", u"V"_s + QString::fromLatin1(no)}, {"price", price}, {"sign", sign},
                             {"office", QString::fromUtf8(office)}, {"classifyno", "3"}});
    }
    static void depreciation(const char *classify, const char *no, const char16_t *method, double source, double monthly,
                             int life, double residual, double accrued)
    {
        add(u"zjbase"_s, {{"classify", QString::fromUtf8(classify)}, {"drinum", no}, {"mould", QString::fromUtf16(method)},
                          {"source", source}, {"monthzje", monthly}, {"zjns", life}, {"cz", residual}, {"ljzj", accrued}});
    }
    QStringList account(const DetailAccountRequest &request)
    {
        run = ComputeDetailAccount(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        QStringList out;
        for (const QVariantMap &r : RunRowsList(run, DetailAccountColumns()).rows(db())) {
            QStringList cells;
            for (const QString &c : DetailAccountColumns().mid(2)) {
                const QVariant v = r.value(c);
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << cells.join(u"|"_s);
        }
        return out;
    }
};

TEST_F(DetailAccount, EachCardIsDebitedWithItsDepreciationAndEachDisposalCreditedWithRunningBalances)
{
    // zy|code|name|price|value debit|credit|balance|depreciation debit|credit|balance|net value|quantity
    EXPECT_EQ(account({AccountKind::Equipment, u"2002-02-10"_s}),
              (QStringList{u"购入|A1|车床+附件|6000|6500|0|6500|300|0|300|6200|1"_s,
                           u"购入|A2|铣床|1000|1000|0|7500|50|0|350|7150|2"_s,
                           // the card leaves the quantity with its last record, its depreciation with it
                           u"报损|A2|铣床|40|0|40|7460|0|0|350|7110|2"_s, u"报损|A2|铣床|60|0|60|7400|0|50|300|7100|2"_s,
                           u"购入|A4|钻床|300|300|0|7700|0|0|300|7400|2"_s, u"盘亏|A3|刨床|200|0|200|7500|0|0|300|7200|2"_s,
                           u"||合 计：|0|7800|300|7500|350|50|300|7200|1"_s}));
}

TEST_F(DetailAccount, TheLifeReachedGivesTheWholeDepreciableAmountAndTheFiltersNarrowTheCards)
{
    DetailAccountRequest request{AccountKind::Equipment, u"2007-01-01"_s};
    request.office = u"00001"_s;
    request.priceFloor = u"1000"_s;
    // 62 months from 2001-11: the book value less the residual value
    EXPECT_EQ(account(request), (QStringList{u"购入|A1|车床+附件|6000|6500|0|6500|5700|0|5700|800|1"_s,
                                             u"||合 计：|0|6500|0|6500|5700|0|5700|800|1"_s}));
    request.priceFloor = u"很多"_s;
    EXPECT_THROW(account(request), Refusal);
    EXPECT_EQ(account({AccountKind::Buildings, u"2002-02-10"_s}), QStringList{u"||合 计：|0|0|0|0|0|0|0|0|0"_s});
}

TEST_F(DetailAccount, AMalformedEntryDateStopsTheAccountNamingTheCard)
{
    card("A7", "车床", "1999-ab-01", 100, "0", "00001办公室");
    depreciation("设备", "A7", u"平均年限法", 100, 1, 5, 0, 0);
    try {
        account({AccountKind::Equipment, u"2002-02-10"_s});
        ADD_FAILURE() << "not refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"日期格式有误,正确格式为YYYY-MM-DD!（财产编号：A7）"_s);
    }
    EXPECT_EQ(count(u"zjmx"_s), 0);
}

class DetailAccountForm : public DetailAccount, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        DetailAccount::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        DetailAccount::TearDown();
    }
};

TEST_F(DetailAccountForm, TheFilterPanelBuildsTheAccountOfTheCardsChosenThenPrintsIt)
{
    auto form = open<TFrm_zjmx>();
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    EXPECT_EQ(form->office->count(), 3);
    type(form->zzsj, u"2002-02-10"_s);
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(form->Panel2->isVisible());
    click(form.get(), "SpeedButton1");
    EXPECT_FALSE(form->Panel2->isVisible());

    click(form.get(), "BitBtn4");
    form->CheckBox2->setChecked(true);
    form->office->setCurrentIndex(2);   // 00003、教务处
    click(form.get(), "BitBtn5");
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_EQ(column(form->DBGridEh1, u"zy"_s), (QStringList{u"购入"_s, u"报损"_s, u"报损"_s, u""_s}));
    EXPECT_EQ(column(form->DBGridEh1, u"name"_s).last(), u"合 计："_s);
    ASSERT_TRUE(form->BitBtn2->isEnabled());
    // every unit the operator may see: the caption and the printed title say the units below are in
    EXPECT_EQ(form->findChild<QLabel *>(u"Panel1"_s)->text(), u"固定资产及累计折旧明细帐（含下级单位）"_s);

    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().allTexts().join(u" "_s);
    EXPECT_TRUE(text.contains(u"固定资产及累计折旧明细帐（含下级单位）"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"财产分类：仪器设备类"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"铣床"_s)) << text.toStdString();

    // a refusal hides the panel as well
    click(form.get(), "BitBtn4");
    form->CheckBox6->setChecked(true);
    type(form->price, u"很多"_s);
    click(form.get(), "BitBtn5");
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_FALSE(op.messages.isEmpty());
}

}  // namespace

}  // namespace quorin::ledgers::test
