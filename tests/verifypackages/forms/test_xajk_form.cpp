// The budget-unit interface form driven as the operator does: the folder, settings and unit steps
// of the import page, the import, and the export page under a unit key.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QFrame>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "PackageDb.h"
#include "PackageFolderFixture.h"
#include "core/db/Database.h"
#include "office/DbfReader.h"
#include "verifypackages/forms/Tfrm_xajk.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

class XajkForm : public PackageDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        PackageDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void chooseFolder(Tfrm_xajk &form, const QString &folder)
    {
        auto *model = static_cast<QFileSystemModel *>(form.DirectoryListBox1->model());
        form.DirectoryListBox1->setCurrentIndex(model->index(folder));
        click(&form, "SpeedButton3");
    }
};

TEST_F(XajkForm, ImportsTheChosenUnitAndExportsUnderTheKey)
{
    addSampleCards();
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + u"/空"_s);
    WritePackageFolder(dir.path() + u"/包"_s);
    auto form = open<Tfrm_xajk>();

    // an export before any package folder was chosen leads to the import page's first step
    type(form->edtcode, u"123456789"_s);
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages.value(0), u"数据设置错误！"_s);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    op.messages.clear();
    op.questions.clear();

    // a folder without the package stays on the first step
    chooseFolder(*form, dir.path() + u"/空"_s);
    EXPECT_EQ(op.messages.value(0), u"数据设置错误！"_s);
    EXPECT_FALSE(form->Panel5->isHidden());

    chooseFolder(*form, dir.path() + u"/包"_s);
    EXPECT_TRUE(form->Panel5->isHidden());
    EXPECT_EQ(QDir::fromNativeSeparators(form->edtpath->text()), dir.path() + u"/包"_s);
    // a package whose cover table went bad after the first step: the message names it, the form stays
    WritePackageFolder(dir.path() + u"/坏"_s);
    QFile cover(PackageTablePath(dir.path() + u"/坏"_s, u"fm_0"_s));
    ASSERT_TRUE(cover.open(QIODevice::ReadWrite));
    cover.resize(40);
    cover.close();
    type(form->edtpath, QDir::toNativeSeparators(dir.path() + u"/坏"_s));
    click(form.get(), "SpeedButton2");
    EXPECT_TRUE(op.messages.value(1).contains(u"数据连接失败，请检查是否接通！"_s)) << op.messages.value(1).toStdString();
    EXPECT_TRUE(op.messages.value(1).contains(u"FM_0.DBF"_s)) << op.messages.value(1).toStdString();
    EXPECT_TRUE(form->cbqcode->isHidden());
    type(form->edtpath, QDir::toNativeSeparators(dir.path() + u"/包"_s));

    db().exec(u"insert into department (name, state1) values (?, ?)"_s, {u"本单位"_s, u"1"_s});
    click(form.get(), "SpeedButton2");
    EXPECT_EQ(form->edtcode1->text() + form->edtname1->text(), u"00000本单位"_s);
    EXPECT_TRUE(form->Panel3->isHidden());   // the unit list is the last step
    ASSERT_EQ(form->cbqcode->count(), 2);
    click(form.get(), "BitBtn1");   // no unit chosen yet
    EXPECT_EQ(op.messages.value(2), u"请清产核资单位！"_s);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(form->cbqcode->itemText(1), u"00001、第一中学"_s);
    pick(form->cbqcode, 1);
    EXPECT_EQ(form->edtqcode->text(), u"123456789H"_s);
    pick(form->cbqcode, 0);
    EXPECT_EQ(form->edtqcode->text(), u"1234567890"_s);
    EXPECT_EQ(form->edtcode1->text(), u"00000"_s);
    EXPECT_EQ(form->edtname1->text(), u"第一中学"_s);

    op.answer = true;
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.questions.value(0), u"要进行数据导入操作吗？"_s);
    EXPECT_EQ(op.messages.value(3), u"导入成功！"_s) << op.messages.join(u' ').toStdString();
    int cars = 0;
    assets::ForEachExchangeCard(db(), session.unitScope(), u"equipment"_s, {}, {}, [&](const assets::ExchangeCard &c) {
        cars += c.number.startsWith(u"2000000"_s) ? 1 : 0;
    });
    EXPECT_EQ(cars, 2);

    form->PageControl1->setCurrentWidget(form->TabSheet1);
    pick(form->cblx, 3);
    const QString vehicleTable = PackageTablePath(dir.path() + u"/包"_s, u"gjzc_0"_s);
    op.answer = false;   // asked first, answered no: nothing is written
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.questions.value(1), u"要进行数据导出操作吗？"_s);
    EXPECT_EQ(office::DbfReader(vehicleTable).recordCount(), 1);
    op.answer = true;
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages.value(4), u"导入成功！"_s) << op.messages.join(u' ').toStdString();
    const office::DbfReader vehicles(vehicleTable);
    EXPECT_EQ(vehicles.recordCount(), 1 + 3);   // the package's row, then U1's three vehicles
}

}  // namespace

}  // namespace quorin::verifypackages::test
