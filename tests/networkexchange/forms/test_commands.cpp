// The module's commands open their forms; the network forms show the connection hint when the
// network edition cannot be used, and choose both units by identifier when it can.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "NetworkFixture.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "networkexchange/NetworkExchangeModule.h"
#include "networkexchange/forms/Tfrm_djmainint.h"
#include "networkexchange/forms/Tfrm_frommainint.h"
#include "networkexchange/forms/Tfrm_mainint.h"
#include "networkexchange/forms/Tfrm_mainint16.h"
#include "ui/forms/DateInput.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

namespace {

class NetworkCommands : public NetworkDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        NetworkDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The widget of the form by its component name.
    template <class W>
    static W *child(QWidget *form, const QString &name)
    {
        W *w = form->findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
};

TEST_F(NetworkCommands, EveryCommandOpensItsForm)
{
    using assets::test::ExpectCommands;
    ExpectCommands(db(), networkExchangeModule(), {},
                   {{"N270", u"与管理局资产网络版接口", "frm_mainint", u"十一类网络数据接口", false, u"维护"},
                    {"N281", u"与资产网络版上传接口(单机)", "frm_djmainint", u"十一类网络数据接口", false, u"维护"},
                    {"N289", u"与资产网络版下载接口", "frm_frommainint", u"十一类网络数据接口", false, u"维护"},
                    {"N271", u"与资产网络版上传接口(十六类)", "frm_mainint16", u"十六类网络数据接口", false, u"维护"}});
    ExpectCommands(db(), networkExchangeModule(), u"数据传送"_s,
                   {{"N559", u"单位卡片上报情况", "frm_dwsbqk", u"单位卡片上报情况", false},
                    {"BS1", u"BS专项数据接口", "Frm_ssjk", u"数据直报接口", false},
                    {"N577", u"省直监管网数据交互", "frm_jgwjh", u"省直监管网数据交互平台", false}});
}

// Without the network edition (the role is not configured) the forms say how to set it up and
// offer no unit.
TEST_F(NetworkCommands, WithoutTheNetworkEditionTheHintShowsAndTheListsAreEmpty)
{
    auto form = open<Tfrm_mainint>();
    EXPECT_TRUE(child<QFrame>(form.get(), u"Panel6"_s)->isVisible());
    EXPECT_EQ(child<QComboBox>(form.get(), u"DBLookupComboBox1"_s)->count(), 0);
    EXPECT_EQ(child<QComboBox>(form.get(), u"DBLookupComboBox2"_s)->count(), 0);
    EXPECT_FALSE(form->chosenServerUnit());
    EXPECT_TRUE(form->networkFailure().contains(u"gzgldb"_s)) << form->networkFailure().toStdString();
    const QStringList hint{u"友情提示:"_s, u"数据库连接失败"_s, u"1,开始　→控制面板→管理工具→数据员ODBC"_s,
                           u"在系统DSN界面下添加一个数据源选择SQLSEVER"_s, u"导入到sql库请先配置ODBC名称 为gzgldb"_s};
    QStringList shown;
    for (int i = 1; i <= hint.size(); ++i)
        shown << child<QLabel>(form.get(), u"Panel6Line%1"_s.arg(i))->text();
    EXPECT_EQ(shown, hint);
}

// Pressed without the network edition, each form says why it could not be opened, not to choose
// units its empty lists do not offer.
TEST_F(NetworkCommands, WithoutTheNetworkEditionTheButtonSaysWhyItCannotRun)
{
    const auto pressed = [this](auto form) {
        op.messages.clear();
        QTest::mouseClick(child<QPushButton>(form.get(), u"Button1"_s), Qt::LeftButton);
        return op.messages.join(u'|');
    };
    const QStringList said{pressed(open<Tfrm_mainint>()), pressed(open<Tfrm_djmainint>()),
                           pressed(open<Tfrm_frommainint>()), pressed(open<Tfrm_mainint16>())};
    for (const QString &message : said) {
        EXPECT_TRUE(message.contains(u"数据库连接失败："_s) && message.contains(u"gzgldb"_s)) << message.toStdString();
        EXPECT_FALSE(message.contains(u"请选择要导入的单位"_s)) << message.toStdString();
    }
}

TEST_F(NetworkCommands, TheFormsChooseEachUnitByItsIdentifier)
{
    SecondDatabase net(database(), u"net"_s);
    CreateNetworkTables(net.db());
    AddServerUnit(net.db(), u"A0"_s, u"A"_s, u"同名单位"_s);
    AddServerUnit(net.db(), u"B0"_s, u"B"_s, u"同名单位"_s);
    db().execute(u"insert into hzfmb (dwdm, a7, updwdm, a1) values ('U3', 'U3', 'U1', '第二中学')"_s);
    data->useDatabase(QString::fromLatin1(kRoleNetworkEdition), net.db());

    auto form = open<Tfrm_mainint>();
    EXPECT_FALSE(form->Panel6->isVisible());
    EXPECT_EQ(form->Label5->text(), QString());   // no route until a unit is chosen
    auto *servers = form->DBLookupComboBox1;
    auto *locals = form->DBLookupComboBox2;
    ASSERT_EQ(servers->count(), 2);
    ASSERT_EQ(locals->count(), 2);
    EXPECT_EQ(servers->itemText(1), u"B0 同名单位"_s);
    pick(servers, 1);
    pick(locals, 1);
    EXPECT_EQ(form->chosenServerUnit()->id, u"B0"_s);
    EXPECT_EQ(form->chosenLocalUnit()->code, u"U3"_s);
    EXPECT_EQ(form->Label5->text(), u"从本地库U3第二中学导入到服务器库B0同名单位"_s);

    // the download and the stand-alone upload choose by COMID; the stand-alone has no local list
    auto download = open<Tfrm_frommainint>();
    EXPECT_EQ(download->DBLookupComboBox1->itemText(0), u"A 同名单位"_s);
    EXPECT_TRUE(download->CheckBox8->isVisible());
    EXPECT_FALSE(download->startdate->isVisible());
    auto standAlone = open<Tfrm_djmainint>();
    EXPECT_FALSE(standAlone->DBLookupComboBox2->isVisible());
    EXPECT_TRUE(standAlone->CheckBox8->isChecked());

    // "反选" turns the boxes the operator sees; the hidden structures box keeps its state
    auto sixteen = open<Tfrm_mainint16>();
    EXPECT_FALSE(sixteen->CheckBox8->isVisible());
    QTest::mouseClick(sixteen->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(sixteen->checkedBoxes().isEmpty());
    QTest::mouseClick(sixteen->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(sixteen->checkedBoxes().size(), 7);
    EXPECT_FALSE(sixteen->checkedBoxes().contains(Box::Structures));
}

}  // namespace

}  // namespace quorin::networkexchange::test
