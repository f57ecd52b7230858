// The upload forms driven as a clerk drives them: the units picked in the lists, the date range
// ticked and typed, the boxes inverted, the button pressed.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "NetworkFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/DbSettings.h"
#include "networkexchange/forms/Tfrm_djmainint.h"
#include "networkexchange/forms/Tfrm_mainint.h"
#include "networkexchange/forms/Tfrm_mainint16.h"
#include "networkexchange/logic/NetworkUpload.h"
#include "ui/grid/DataGrid.h"
#include "ui/forms/DateInput.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

namespace {

class UploadForms : public NetworkDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        NetworkDb::SetUp();
        m_net = std::make_unique<SecondDatabase>(database(), u"net"_s);
        CreateNetworkTables(m_net->db());
        AddServerUnit(m_net->db(), u"A01"_s, u"1"_s, u"一中"_s);
        startForms(db(), session);
        // Set after startForms and before a test opens a form, so the forms opened here find the
        // network edition.
        data->useDatabase(QString::fromLatin1(kRoleNetworkEdition), m_net->db());
        const QString cls = ColumnOf(KindOf(u"equipment"_s), Col::Class);
        const QString registered = ColumnOf(KindOf(u"equipment"_s), Col::Registered);
        // E1 is registered in January and E2 in March, so a range over January lets one of the two
        // through.
        addCard(u"equipment"_s, u"E1"_s, u"U2"_s, {{cls, u"0610"_s}, {registered, u"2024-01-10"_s}});
        addCard(u"equipment"_s, u"E2"_s, u"U2"_s, {{cls, u"0610"_s}, {registered, u"2024-03-10"_s}});
    }
    void TearDown() override
    {
        // The forms go first: data was handed the connection of m_net, which must outlive them.
        stopForms();
        m_net.reset();
    }

    // Codes that arrived under one unit, sorted so that lists compare directly and with repeats
    // kept, which is how a double upload shows. The key differs by form: the network forms write
    // the unit's identifier A01, the stand-alone upload its COMID 1.
    QStringList sent(const QString &unitId = u"A01"_s) const
    {
        QStringList codes;
        for (const QVariantMap &row : m_net->db().rows(u"select dvcode from tdevice where comid=? order by dvcode"_s, {unitId}))
            codes << row.value(u"dvcode"_s).toString();
        return codes;
    }

    std::unique_ptr<SecondDatabase> m_net;
};

TEST_F(UploadForms, AClerkPicksTheUnitsTypesADateRangeAndUploads)
{
    auto form = open<Tfrm_mainint>();
    // the guard comes first
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"请选择要导入的单位"_s});
    op.clear();

    pick(form->DBLookupComboBox1, 0);
    ASSERT_GE(form->DBLookupComboBox2->count(), 1);
    // The trailing space ends the code, so U2 cannot match a longer code such as U21.
    pick(form->DBLookupComboBox2, form->DBLookupComboBox2->findText(u"U2 "_s, Qt::MatchStartsWith));
    ASSERT_EQ(form->chosenLocalUnit()->code, u"U2"_s);
    // A check box reacts only on its indicator and text. A click in the default centre can miss
    // both when the box is wider than its text, so this one aims at 5 pixels from the left edge.
    QTest::mouseClick(form->CheckBox10, Qt::LeftButton, {}, QPoint(5, form->CheckBox10->height() / 2));
    ASSERT_TRUE(form->CheckBox10->isChecked());
    type(form->startdate, u"2024-01-01"_s);
    type(form->enddate, u"2024-01-31"_s);

    // the button stays disabled while the rows go
    QList<bool> enabledWhileRunning;
    // Connected directly, the slot runs inside each change of the bar, while the upload is still
    // in progress; a check after the click would see only the button enabled again.
    QObject::connect(form->pgb_1, &QProgressBar::valueChanged, form.get(),
                     [&] { enabledWhileRunning << form->Button1->isEnabled(); });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u"\n"_s).toStdString();
    EXPECT_EQ(sent(), QStringList{u"E1"_s});
    // Without a single sample the next check would pass having tested nothing.
    ASSERT_FALSE(enabledWhileRunning.isEmpty());
    EXPECT_FALSE(enabledWhileRunning.contains(true));
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_EQ(form->Label1->text(), u"总共1条记录导入设备库第  1条记录"_s);   // no closing message
}

// The sixteen-class form driven as the network form is: an equipment card of no class code of its
// own arrives under the sixteen class of its eleven class.
TEST_F(UploadForms, TheSixteenClassFormSendsTheSixteenClass)
{
    const AssetKind &k = KindOf(u"equipment"_s);
    // The class is emptied, which leaves the eleven class 03 as the source of the 060000 expected
    // below.
    addCard(u"equipment"_s, u"E3"_s, u"U2"_s, {{ColumnOf(k, Col::Class), u""_s}, {ColumnOf(k, Col::ElevenClass), u"03"_s}});
    auto form = open<Tfrm_mainint16>();
    pick(form->DBLookupComboBox1, 0);
    pick(form->DBLookupComboBox2, form->DBLookupComboBox2->findText(u"U2 "_s, Qt::MatchStartsWith));
    ASSERT_EQ(form->chosenLocalUnit()->code, u"U2"_s);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u"\n"_s).toStdString();
    // No range is ticked here, so E2 of March goes as well.
    EXPECT_EQ(sent(), (QStringList{u"E1"_s, u"E2"_s, u"E3"_s}));
    EXPECT_EQ(m_net->db().scalar(u"select classno from tdevice where dvcode='E3'"_s).toString(), u"060000"_s);
    EXPECT_TRUE(form->Button1->isEnabled());
}

// The bar follows the equipment cards alone; the label every step, and a later step's rows leave
// the bar where the equipment cards left it.
TEST_F(UploadForms, TheBarFollowsTheEquipmentCardsAlone)
{
    // Three against the fixture's two equipment cards: a bar that followed the furniture would
    // show a maximum of 3.
    for (const QString &code : {u"J1"_s, u"J2"_s, u"J3"_s})
        addCard(u"furniture"_s, code, u"U2"_s);
    auto form = open<Tfrm_mainint>();
    pick(form->DBLookupComboBox1, 0);
    pick(form->DBLookupComboBox2, form->DBLookupComboBox2->findText(u"U2 "_s, Qt::MatchStartsWith));
    QList<int> maxima;
    QObject::connect(form->pgb_1, &QProgressBar::valueChanged, form.get(), [&] { maxima << form->pgb_1->maximum(); });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(op.errors.isEmpty()) << op.errors.join(u"\n"_s).toStdString();
    EXPECT_EQ(form->Label1->text(), u"总共3条记录导入家具库第  3条记录"_s);
    // The set holds one member only if each change of the bar came under maximum 2, so the maximum
    // has to be in place before the first value.
    EXPECT_EQ(QSet<int>(maxima.cbegin(), maxima.cend()), QSet<int>{2});
    EXPECT_EQ(form->pgb_1->maximum(), 2);
    EXPECT_EQ(form->pgb_1->value(), 2);
}

TEST_F(UploadForms, InvertingTurnsTheVisibleBoxesOnly)
{
    auto form = open<Tfrm_mainint16>();
    const QSet<Box> before = form->checkedBoxes();
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(form->checkedBoxes().isEmpty());   // every shown box was ticked
    // Not shown on this form; had the inversion reached it while unticked, it would be ticked now.
    EXPECT_FALSE(form->CheckBox8->isChecked());
    EXPECT_FALSE(form->CheckBox6->isChecked());
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(form->checkedBoxes(), before);
}

TEST_F(UploadForms, TheStandAloneUploadAsksBeforeItAppends)
{
    auto form = open<Tfrm_djmainint>();
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 2);   // every local equipment card from the start
    ASSERT_GE(form->DBLookupComboBox1->count(), 1);
    pick(form->DBLookupComboBox1, 0);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(op.questions.isEmpty());   // nothing there yet: no question
    EXPECT_EQ(sent(u"1"_s), (QStringList{u"E1"_s, u"E2"_s}));

    // The answer is queued before the press because the question is asked within the click.
    // Refused, the upload leaves the 2 rows as they were.
    op.answers = {false};
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(op.questions, QStringList{u"服务器单位已有数据，再次导入将重复追加。确定继续吗？"_s});
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_EQ(sent(u"1"_s).size(), 2);
    op.answers = {true};
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // Appending does not look for codes already there: 2 rows plus the same 2 again give 4, E1 and
    // E2 twice each.
    EXPECT_EQ(sent(u"1"_s).size(), 4);
}

}  // namespace

}  // namespace quorin::networkexchange::test
