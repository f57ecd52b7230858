// The small shared windows and helpers: the "统计中..." notice, the about box, the account-set
// picker, charts, the web answer saved as ls_xmls.xml and the noise picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QUuid>
#include <memory>

#include "HttpResponder.h"
#include "TestDb.h"
#include "UiTestSupport.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "ui/common/AboutBox.h"
#include "ui/common/ChartView.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/common/RandomBitmap.h"
#include "ui/common/WebXml.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/grid/DataGrid.h"
#include "core/util/Gbk.h"

using namespace quorin;

namespace {

// AccountPicker::createOther() builds a second database from SchemaRegistry, so the core tables
// have to be registered before a fixture runs.
QUORIN_AT_START(schema::registerCoreTables());

// An object released with deleteLater() goes when its DeferredDelete event is delivered.
// processEvents() called outside a running event loop leaves that event queued, so it is sent here
// by type first.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace

TEST(Tjfm, ShowsTheTaskAndStepsAndClosesAlsoOnAnError)
{
    // Declared outside the try block so that it outlives the notice. A QPointer turns null when
    // its window is deleted, which the last check relies on.
    QPointer<ui::TFrm_tjfm> window;
    try {
        ui::TjfmNotice notice(QStringLiteral("正在统计固定资产十一类统计表"));
        window = notice.window();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("统计中..."));
        // Without a close button the user cannot dismiss the window while the work is still
        // running.
        EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());   // fixed
        EXPECT_EQ(window->Label1->text(), QStringLiteral("正在统计固定资产十一类统计表"));
        EXPECT_EQ(window->Label2->text(), QStringLiteral("请稍候..."));
        notice.step(QStringLiteral("第 2 步：汇总"));
        EXPECT_EQ(window->Label3->text(), QStringLiteral("第 2 步：汇总"));
        // Unwinding destroys `notice` before the handler is entered, so its destructor alone has
        // to take the window away.
        throw db::DbError(QStringLiteral("统计失败"));
    } catch (const db::DbError &) {
    }
    // The window may be gone already or only hidden with its deletion still queued, so both are
    // accepted here. After flushDeletes() it must really be deleted.
    EXPECT_TRUE(!window || !window->isVisible());
    flushDeletes();
    EXPECT_FALSE(window);
}

TEST(AboutBox, HasItsCaption)
{
    ui::TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("关于..."));
    EXPECT_TRUE(box.findChild<QPushButton *>(QStringLiteral("OKButton")));
    // ShowAboutBox() blocks, so the closing call has to be queued beforehand. The 0 ms timer fires
    // inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    ui::ShowAboutBox();   // returns once closed
}

TEST(Charts, EveryKindRendersWithoutAWindow)
{
    ui::ChartData data;
    data.title = QStringLiteral("资产按部门分布图");
    data.categories = {QStringLiteral("教育局"), QStringLiteral("卫生局"), QStringLiteral("财政局")};
    data.series = {{QStringLiteral("原值"), {120.5, 80, 33}}, {QStringLiteral("净值"), {100, 60, 30}}};
    for (auto kind : {ui::ChartData::Kind::Bar, ui::ChartData::Kind::Pie, ui::ChartData::Kind::Line}) {
        data.kind = kind;
        const QImage image = ui::RenderChart(data, QSize(480, 320));
        ASSERT_EQ(image.size(), QSize(480, 320));
        int coloured = 0;   // pixels that are neither white nor grey: the bars, slices or lines
        // Every second pixel in both directions is enough: 240 x 160 = 38,400 samples, of which
        // more than 200 must be coloured.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                // Saturation runs from 0 to 255 and is 0 for white, black and grey, so background
                // and plain text do not count.
                coloured += c.hslSaturation() > 80 ? 1 : 0;
            }
        EXPECT_GT(coloured, 200) << int(kind);
    }
    ui::ChartView view;
    // The loop left data.kind at Line, so the view is checked with a line chart.
    view.setData(data);
    EXPECT_EQ(view.chart()->title(), data.title);
    EXPECT_FALSE(view.toImage(QSize(200, 150)).isNull());
    // A default QSize is invalid (-1 x -1); the answer is a null image.
    EXPECT_TRUE(ui::RenderChart(data, QSize()).isNull());
}

TEST(Charts, MarksShowEachBarsValueAndEachSlicesShare)
{
    ui::ChartData data;
    data.categories = {QStringLiteral("自用"), QStringLiteral("出租"), QStringLiteral("出借")};
    data.series = {{QStringLiteral("年初"), {30, 10, 0}}, {QStringLiteral("年末"), {2.5, 1.25, 0}}};
    data.marks = true;
    // Collects the plain text items that are direct children of the chart, in childItems() order.
    // The expected list therefore checks the order of the marks as well as their texts.
    const auto texts = [](QChart *chart) {
        QStringList shown;
        for (QGraphicsItem *item : chart->childItems())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                shown << text->text();
        return shown;
    };
    // BuildChart() hands over a chart that no view owns, so the test holds it and deletes it.
    std::unique_ptr<QChart> bars(ui::BuildChart(data));
    // One mark for each value, series by series: 30, 10, 0 and then 2.5, 1.25, 0. A zero keeps its
    // mark, and no decimals are padded.
    EXPECT_EQ(texts(bars.get()), (QStringList{QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("2.5"),
                                             QStringLiteral("1.25"), QStringLiteral("0")}));
    data.kind = ui::ChartData::Kind::Pie;
    std::unique_ptr<QChart> pie(ui::BuildChart(data));
    QStringList labels;
    // The cast is unchecked: it relies on a pie chart's first series being a QPieSeries.
    for (QPieSlice *slice : static_cast<QPieSeries *>(pie->series().first())->slices()) {
        EXPECT_TRUE(slice->isLabelVisible());
        labels << slice->label();
    }
    // The pie takes the first series alone: 30 / (30 + 10 + 0) = 75.0%, 10 / 40 = 25.0% and 0 / 40
    // = 0.0%. The second series would have given 66.7% for its first slice.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("自用 75.0%"), QStringLiteral("出租 25.0%"), QStringLiteral("出借 0.0%")}));
    // a pie of nothing but zeros is still drawn
    data.series = {{QStringLiteral("年初"), {0, 0, 0}}};
    // The total behind the shares is 0 here and marks are still on, so a share cannot simply be
    // value / total.
    EXPECT_FALSE(ui::RenderChart(data, QSize(200, 150)).isNull());
}

TEST(RandomBitmap, TheSeedGivesThePicture)
{
    // Drawing a picture advances its generator, so the repeat needs a second generator with the
    // same seed instead of `a` again.
    QRandomGenerator a(42), b(42), c(7);
    // A row of 33 pixels takes 99 bytes, which QImage pads to 100. An odd width like this shows
    // whether the pixels are filled row by row.
    const QImage first = ui::MakeRandomBitmap(33, 20, a);
    EXPECT_EQ(first.size(), QSize(33, 20));
    EXPECT_EQ(first.format(), QImage::Format_RGB888);
    EXPECT_EQ(first.depth(), 24);
    EXPECT_EQ(first, ui::MakeRandomBitmap(33, 20, b));
    EXPECT_NE(first, ui::MakeRandomBitmap(33, 20, c));
    // A picture without width has no pixels, so the result is the null image.
    EXPECT_TRUE(ui::MakeRandomBitmap(0, 5, a).isNull());
}

namespace {

// Where the tests' web service answers.
const QString kAnswerPath = QStringLiteral("/WebService.asmx/GetUnits?dm=1");

// A responder answering kAnswerPath with the body and status given.
std::unique_ptr<test::HttpResponder> answering(const QByteArray &status, const QByteArray &body)
{
    // Ownership passes to the test, which must hold the responder for as long as it fetches from
    // its address.
    auto server = std::make_unique<test::HttpResponder>();
    server->serve(kAnswerPath, body, status);
    return server;
}

// Asks the responder itself for the address, since the host and port belong to the running server.
QString answerUrl(const test::HttpResponder &server)
{
    return server.url(kAnswerPath).toString();
}

// A file that cannot be opened gives the same empty result as an empty file, so a missing file
// fails the comparison instead of stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(FetchXml, SavesTheAnswersRootBehindAGb2312Declaration)
{
    test::TestDatabase t;   // a private program folder
    const QByteArray body = ToGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<!-- 单位 -->\n"
                                                 "<DataSet><dw><name>省教育厅</name></dw></DataSet>\n"));
    const auto server = answering("200 OK", body);
    QString error;
    ASSERT_TRUE(ui::FetchXmlToFile(answerUrl(*server), 5000, &error)) << error.toStdString();
    // The file is not a copy of the answer. The comment before the root and the line breaks around
    // it are gone, and one carriage return stands between the declaration and the root.
    EXPECT_EQ(fileBytes(ui::FetchedXmlPath()),
              ToGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r<DataSet><dw><name>省教育厅</name></dw></DataSet>")));

    // a UTF-8 answer without a declaration is saved the same way
    const auto utf8 = answering("200 OK", QStringLiteral("<r>资产</r>").toUtf8());
    // The error argument may be left out.
    ASSERT_TRUE(ui::FetchXmlToFile(answerUrl(*utf8), 5000));
    // Decoding with FromGbk() gives the text back only if the UTF-8 bytes were recoded to match
    // the declaration put in front of them.
    EXPECT_EQ(FromGbk(fileBytes(ui::FetchedXmlPath())), QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r<r>资产</r>"));
}

TEST(FetchXml, AFailureKeepsTheOldFile)
{
    test::TestDatabase t;
    {
        // The inner block closes the file, and so writes it out, before the first fetch looks at
        // it.
        QFile old(ui::FetchedXmlPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<old/>");
    }
    // The body is well-formed XML, so the status alone has to get this answer refused.
    const auto notFound = answering("404 Not Found", "<error/>");
    // Here the status is fine, but </p> closes an element that was never opened, so the parser has
    // to refuse it.
    const auto notXml = answering("200 OK", "<html><body>服务器忙</p></html>");
    QTcpServer closed;
    // Listening without naming a port lets the system pick a free one. Once the server is closed
    // nobody answers there, so the connection is refused.
    closed.listen(QHostAddress::LocalHost);
    // The port is read while the server still listens; after close() serverPort() returns 0.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();
    // Four ways to fail: the status, the content, the connection and the address itself.
    for (const QString &url : {answerUrl(*notFound), answerUrl(*notXml), refused, QStringLiteral("不是网址")}) {
        QString error;
        EXPECT_FALSE(ui::FetchXmlToFile(url, 5000, &error)) << url.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // Checked after each address, so the failure that touched the file is the one reported.
        EXPECT_EQ(fileBytes(ui::FetchedXmlPath()), QByteArray("<old/>"));
    }
}

TEST(FetchXml, FetchesAnAnswersBytesAsTheyCameWithinTheirBudget)
{
    QByteArray picture(3000, '\0');
    // The cast keeps the low eight bits, for example 9 * 31 = 279 becomes 23. As 31 is odd, each
    // run of 256 bytes holds every byte value, zero included, so treating the answer as text would
    // show.
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 31);
    const auto server = answering("200 OK", picture);
    QByteArray body;
    QString error;
    // The budget equals the body's size, which shows that the limit is inclusive.
    ASSERT_TRUE(ui::FetchUrlBytes(answerUrl(*server), &body, 3000, 5000, &error)) << error.toStdString();
    EXPECT_EQ(body, picture);
    // one byte over the budget: refused, nothing kept
    EXPECT_FALSE(ui::FetchUrlBytes(answerUrl(*server), &body, 2999, 5000, &error));
    // `body` still held the 3000 bytes of the first fetch, so the failing call must have emptied
    // it.
    EXPECT_TRUE(body.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    const auto notFound = answering("404 Not Found", "gone");
    // The four bytes of the body fit the budget, so it is the status that gets them refused.
    EXPECT_FALSE(ui::FetchUrlBytes(answerUrl(*notFound), &body, 3000, 5000, &error));
    EXPECT_TRUE(body.isEmpty());
}

TEST(AccountSetConnection, MapsARowOntoTheMainEngine)
{
    db::ConnectionConfig pg;
    pg.engine = db::Engine::PostgreSQL;
    pg.host = QStringLiteral("db.local");
    pg.port = 5432;
    pg.user = QStringLiteral("zcgl");
    // `server` and `user` are what the row holds; `host`, `port` and `expectedUser` are what must
    // come out.
    struct Case {
        const char *server, *user, *host;
        int port;
        const char *expectedUser;
    };
    // An empty server takes the main host and port. "srv2" names another host, so its port is 0
    // and not the main 5432. "srv3:6543" is split at the colon. An empty user falls back to the
    // main one whatever the server is.
    for (const Case &c : {Case{"", "", "db.local", 5432, "zcgl"}, Case{"srv2", "u2", "srv2", 0, "u2"},
                          Case{"srv3:6543", "", "srv3", 6543, "zcgl"}}) {
        const db::ConnectionConfig got = ui::AccountSetConnection(
            {{QStringLiteral("alldatabase"), QStringLiteral("zc2024")}, {QStringLiteral("sqlname1"), QString::fromUtf8(c.server)},
             {QStringLiteral("username"), QString::fromUtf8(c.user)}},
            pg);
        EXPECT_EQ(got.engine, db::Engine::PostgreSQL);
        EXPECT_EQ(got.database, QStringLiteral("zc2024"));
        EXPECT_EQ(got.host, QString::fromUtf8(c.host));
        EXPECT_EQ(got.port, c.port);
        EXPECT_EQ(got.user, QString::fromUtf8(c.expectedUser));
    }
    test::TestDatabase t;   // the program folder for relative SQLite files
    db::ConnectionConfig lite;
    // SQLite by default creates a file it does not find, so a missing account set has to be
    // refused here, before an empty database appears in its place.
    EXPECT_THROW(ui::AccountSetConnection({{QStringLiteral("alldatabase"), QStringLiteral("missing.db")}}, lite), db::DbError);
    // A row without a database name is an error; the main database's name is not used in its
    // stead.
    EXPECT_THROW(ui::AccountSetConnection({{QStringLiteral("alldatabase"), QString()}}, pg), db::DbError);
}

// The picker over a main database that lists one good and one broken account set.
class AccountPicker : public ::testing::Test {
protected:
    // Declared before `data`, which is built on t.db(): members are destroyed in reverse order, so
    // the data module goes while its database is still there.
    test::TestDatabase t{true};
    Session session;
    QString otherName;   // the other account set's database (file or PostgreSQL database)
    std::unique_ptr<TDataM1> data;

    // The picker's context: the main database and the session, the program's message boxes.
    ui::FormContext context()
    {
        // Made once and kept by the fixture. The context holds bare pointers to it and to the
        // session, so a picker must not outlive the fixture.
        if (!data)
            data = std::make_unique<TDataM1>(t.db());
        ui::FormContext c;
        c.data = data.get();
        c.session = &session;
        return c;
    }

    // Sets up the two databases the picker joins: the other one gets the units, the main one gets
    // the list of account sets and the user's right.
    void SetUp() override
    {
        session.CurUserID = QStringLiteral("00001");
        db::Database other = createOther();
        // D2 goes in before D1, so the order D1, D2 that the test expects cannot come from the
        // order of insertion.
        for (const auto &[code, name, serial] : {std::tuple{"D2", "第二中学", "2"}, std::tuple{"D1", "第一中学", "1"},
                                                 std::tuple{"DX", "停办学校", "3"}})
            other.execute(QStringLiteral("insert into hzfmb (dwdm,a7,a1,yl2,xx_1) values (?,?,?,?,'001')"),
                          {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(serial)});
        // A different code from those in hzfmb shows which of the two tables the unit list was
        // read from.
        other.execute(QStringLiteral("insert into fmb (dwdm,a7,a1,yl2) values ('OWN2','OWN2','教育局二','0')"));
        other.close();
        // Empty server and user fields leave the main connection's values in force, as
        // AccountSetConnection() maps them. The password is filled so that its column would have
        // something to show.
        t.db().execute(QStringLiteral("insert into alldatabase (dwname,alldatabase,username,password1,sqlname1) values (?,?,'','secret','')"),
                       {QStringLiteral("教育局2024"), otherName});
        // No database of this name is created, so choosing this set has to fail.
        t.db().execute(QStringLiteral("insert into alldatabase (dwname,alldatabase,username,sqlname1) values ('坏套帐','no_such_set','','')"));
        // This row keeps unit DX out of the list of user 00001, the user set in the session above.
        t.db().execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','DX','F')"));
    }
    // On PostgreSQL the other set is a database of its own on the server and would stay behind.
    // With other engines it is a file in the test's folder.
    void TearDown() override
    {
        if (t.engine() != db::Engine::PostgreSQL)
            return;
        db::ConnectionConfig admin = t.config();
        admin.schema.clear();
        // The fixture's members are still alive at this point, so a connection to the database may
        // be open; `force` ends such sessions, which would otherwise block the drop.
        db::Database::open(admin).execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(otherName));
    }
    db::Database createOther()
    {
        db::ConnectionConfig config = t.config();
        if (t.engine() == db::Engine::PostgreSQL) {
            // Id128 gives 32 lower-case hex digits without dashes. With the prefix, the first 12
            // make a 16-character name that needs no quotes in SQL and does not collide with
            // another run's.
            otherName = QStringLiteral("qtz_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            // Cleared so that a schema name meant for the main database is not carried over to the
            // new one.
            config.schema.clear();
            // A database name cannot be a bound value, so it is joined into the statement, which
            // runs over a connection to the main database.
            db::Database::open(config).execRaw(QStringLiteral("create database ") + otherName);
            config.database = otherName;
        } else {
            // `otherName` stays a bare file name while the connection gets the full path. The
            // account-set row therefore holds a relative name, to be found in the program folder.
            otherName = QStringLiteral("套帐2024.db");
            config.database = t.dir() + QLatin1Char('/') + otherName;
        }
        db::Database other = db::Database::open(config);
        // The tables must exist before SetUp() inserts the units.
        db::SchemaRegistry::instance().createDatabase(other);
        return other;
    }
    static QStringList column(ui::DataGrid *grid, const char *field)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->value(r, QString::fromLatin1(field)).toString();
        return out;
    }
};

TEST_F(AccountPicker, AChosenSetListsItsUnitsAndFillsTheSession)
{
    ui::Tfrm_qttzxx picker(context());
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("其他套帐信息"));
    EXPECT_EQ(picker.unitInfoBox()->text(), QStringLiteral("单位信息"));
    EXPECT_TRUE(picker.unitInfoBox()->isChecked());
    // The rows come in the opposite order to their insertion. chooseAccountSet() takes a grid row,
    // so this order is what makes 1 the good set and 0 the broken one.
    ASSERT_EQ(column(picker.accountGrid(), "dwname"), (QStringList{QStringLiteral("坏套帐"), QStringLiteral("教育局2024")}));
    EXPECT_EQ(picker.accountGrid()->columnOf(QStringLiteral("password1")), -1);   // never read

    ASSERT_TRUE(picker.chooseAccountSet(1));
    EXPECT_EQ(session.AcctName, QStringLiteral("教育局2024"));
    EXPECT_EQ(session.AcctDBName, otherName);
    // The units are read from the other database, while the right that removes DX is stored in the
    // main one.
    EXPECT_EQ(column(picker.unitGrid(), "a7"), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));   // DX barred

    // Rows count from 0, so 1 is the second unit, D2.
    picker.chooseUnit(1);
    EXPECT_EQ(session.AcctUnitCode, QStringLiteral("D2"));

    picker.unitInfoBox()->setChecked(false);   // the set's own cover instead
    // Changing the box reads the list again at once, this time from fmb; the account set need not
    // be chosen anew.
    EXPECT_EQ(column(picker.unitGrid(), "a7"), QStringList{QStringLiteral("OWN2")});

    // The buttons are looked up by caption, and the two spaces inside the second one are part of
    // it.
    for (const char *name : {"确定选择", "取  消"}) {
        bool found = false;
        for (QPushButton *b : picker.findChildren<QPushButton *>())
            found = found || b->text() == QString::fromUtf8(name);
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(AccountPicker, ABrokenSetIsRefusedWithTheMessage)
{
    ui::Tfrm_qttzxx picker(context());
    // A good set is opened first. Otherwise the unit list and the connection would be empty
    // anyway, and the last two checks would prove nothing.
    ASSERT_TRUE(picker.chooseAccountSet(1));
    // Has to exist before the failing call, as it takes the message shown during that call.
    test::MessageCatcher catcher;
    EXPECT_FALSE(picker.chooseAccountSet(0));
    EXPECT_EQ(catcher.text(), QStringLiteral("该套帐信息有误！无法继续操作！"));
    // The units and the connection of the earlier set are dropped too, so nothing can go on
    // working with a set that is no longer the chosen one.
    EXPECT_EQ(picker.unitGrid()->model()->rowCount(), 0);
    EXPECT_FALSE(picker.accountDatabase().isValid());
}
