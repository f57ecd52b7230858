// The card upload status: a reporting unit has reported when any card table holds its rows;
// summary units, units of no mark and barred units are in neither list.

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "NetworkFixture.h"
#include "core/data/Session.h"
#include "networkexchange/forms/Tfrm_dwsbqk.h"
#include "networkexchange/logic/UploadStatus.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

namespace {

class UploadStatus : public NetworkDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        NetworkDb::SetUp();
        const QString unit = u"insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, a2, a6, hzbz) values (?, ?, 'U1', ?, ?, ?, ?, ?)"_s;
        const struct {
            QString code, name, level;
            QVariant mark;
        } units[] = {
            {u"R1"_s, u"设备单位"_s, u"101"_s, u"填报单位"_s},   // equipment cards
            {u"R2"_s, u"家具单位"_s, u"102"_s, u"填报单位"_s},   // furniture only
            {u"R3"_s, u"空单位"_s, u"103"_s, u"填报单位"_s},     // no card
            {u"S1"_s, u"汇总单位"_s, u"104"_s, u"汇总"_s},       // a summary unit with cards
            {u"N1"_s, u"无标记单位"_s, u"105"_s, QVariant()},    // no mark, with cards
            {u"B1"_s, u"禁区单位"_s, u"106"_s, u"填报单位"_s},   // barred, with cards
        };
        for (const auto &u : units)
            db().execute(unit, {u.code, u.code, u.name, u.level, u.name + u"负责人"_s, u"0571-1"_s, u.mark});
        addCard(u"equipment"_s, u"E1"_s, u"R1"_s);
        addCard(u"furniture"_s, u"F1"_s, u"R2"_s);
        for (const QString &code : {u"S1"_s, u"N1"_s, u"B1"_s})
            addCard(u"books"_s, u"K"_s + code, code);
        addCard(u"equipment"_s, u"E9"_s, u"XX"_s);   // a card of no library unit
        db().execute(u"insert into userright (code, userright, office) values (?, 'B1', 'F')"_s, {session.CurUserID});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static QStringList codes(const QList<ReportingUnit> &units)
    {
        QStringList out;
        for (const ReportingUnit &u : units)
            out << u.code;
        return out;
    }
    static QStringList column(QTableWidget *grid, int column)
    {
        QStringList out;
        for (int row = 0; row < grid->rowCount(); ++row)
            out << grid->item(row, column)->text();
        return out;
    }
};

TEST_F(UploadStatus, AUnitWithCardsOfAnyKindHasReported)
{
    const UnitReportStatus status = ReportStatusOfUnits(db(), session.unitScopeOfVisibleUnits());
    EXPECT_EQ(codes(status.reported), (QStringList{u"R1"_s, u"R2"_s}));
    // U2 of the unit library has no mark of a reporting unit either
    EXPECT_EQ(codes(status.notReported), (QStringList{u"R3"_s}));
    ASSERT_EQ(status.reported.size(), 2);
    const ReportingUnit &r2 = status.reported[1];
    EXPECT_EQ(r2.name, u"家具单位"_s);
    EXPECT_EQ(r2.levelCode, u"102"_s);
    EXPECT_EQ(r2.head, u"家具单位负责人"_s);
    EXPECT_EQ(r2.phone, u"0571-1"_s);
}

TEST_F(UploadStatus, PressingCountTwiceGivesTheSameLists)
{
    auto form = open<Tfrm_dwsbqk>();
    EXPECT_EQ(form->AdvStringGrid1->rowCount(), 0);   // empty until counted
    const QStringList headers{u"单位名称"_s, u"机构代码"_s, u"层次代码"_s, u"负责人"_s, u"联系电话"_s};
    for (int i = 0; i < headers.size(); ++i)
        EXPECT_EQ(form->AdvStringGrid2->horizontalHeaderItem(i)->text(), headers[i]);
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(column(form->AdvStringGrid1, 1), (QStringList{u"R1"_s, u"R2"_s}));
        EXPECT_EQ(column(form->AdvStringGrid1, 0), (QStringList{u"设备单位"_s, u"家具单位"_s}));
        EXPECT_EQ(column(form->AdvStringGrid2, 1), (QStringList{u"R3"_s}));
    }
    // the unit list opens on the own unit; "下级" lists the units below it, barred ones left out
    EXPECT_EQ(form->units->currentUnitCode(), u"U1"_s);
    QTest::mouseClick(form->findChild<QPushButton *>(u"BitBtn7"_s), Qt::LeftButton);
    const QStringList below = assets::test::FormDriver::column(form->units->grid(), u"a7"_s);
    EXPECT_TRUE(below.contains(u"R1"_s));
    EXPECT_FALSE(below.contains(u"B1"_s));
}

}  // namespace

}  // namespace quorin::networkexchange::test
