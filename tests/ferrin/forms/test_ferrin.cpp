// Ferrin: a client workstation registered from the server's files beside the tool. Refusals
// leave the workstation as it was; a registration writes one data source per listed database and
// copies the list into the client's folder.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include "DalventWorld.h"
#include "FormTestContext.h"
#include "core/data/OdbcSources.h"
#include "core/settings/Settings.h"
#include "ferrin/forms/Frm_ferrin.h"
#include "ui/config/AccountSetFile.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

class Ferrin : public DalventWorld {
protected:
    QString folder(const QString &name) const
    {
        const QString path = QDir(dir()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A client folder: Quorin's program in it.
    QString clientFolder(const QString &name) const
    {
        const QString path = folder(name);
        writeFile(QDir(path).filePath(u"Quorin"_s), "#!/bin/sh\n");
        QFile::setPermissions(QDir(path).filePath(u"Quorin"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The server's database list as Quorin's configuration writes it beside qmr.ini: (database,
    // user, server) a row.
    static void writeList(const QString &folder, const QList<QStringList> &rows)
    {
        QList<AccountSet> sets;
        for (const QStringList &row : rows)
            sets.append({u"某单位"_s, row.value(0), row.value(1), row.value(2)});
        ui::WriteAccountSetFile(folder, sets);
    }
    // Types the folder into the window and registers; the message shown.
    QString registerWith(const QString &client, const QString &tool)
    {
        quorin::test::PromptRecorder prompts;
        ferrin::TForm1 window(prompts.prompts(), tool);
        window.show();
        auto *edit = window.findChild<QLineEdit *>(u"Edit1"_s);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, client);
        EXPECT_EQ(edit->text(), client);
        QTest::mouseClick(window.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
        return prompts.messages.value(0);
    }
};

}  // namespace

TEST_F(Ferrin, Registers)
{
    const QString registry = RegistryFile();
    SetRegistryFile(QDir(dir()).filePath(u"registry.ini"_s));
    const QByteArray before = "[other]\nDriver=SQLite3\n";
    writeFile(odbcIni(), before);

    const QString tool = folder(u"tool"_s);
    writeFile(QDir(tool).filePath(u"qmr.ini"_s), "[配置数据库]\nvrk11gz=qmr\n");
    writeList(tool, {{u"qmr"_s, u"sa"_s, u"db.example:5433"_s}});
    const QString toolWithoutIni = folder(u"tool-no-ini"_s);
    QFile::copy(QDir(tool).filePath(u"alldatabase.DB"_s), QDir(toolWithoutIni).filePath(u"alldatabase.DB"_s));
    const QString toolWithoutList = folder(u"tool-no-list"_s);
    QFile::copy(QDir(tool).filePath(u"qmr.ini"_s), QDir(toolWithoutList).filePath(u"qmr.ini"_s));
    // a database name that would close its section and open one with a driver of the writer's choice
    const QString toolWithInjection = folder(u"tool-injection"_s);
    QFile::copy(QDir(tool).filePath(u"qmr.ini"_s), QDir(toolWithInjection).filePath(u"qmr.ini"_s));
    writeList(toolWithInjection, {{u"qmr"_s, u"sa"_s, u"db.example"_s},
                                  {u"zcgl]\nDriver=/tmp/evil.so\n[zcgl2"_s, u"sa"_s, u"db.example"_s}});
    const QString client = clientFolder(u"client"_s);
    // the list cannot be written over a folder of its name
    const QString blocked = clientFolder(u"blocked"_s);
    QDir(blocked).mkdir(u"alldatabase.DB"_s);

    const struct {
        const char *what;
        QString client, tool;
        QString message;
    } refusals[] = {
        {"empty box", QString(), tool, u"注册失败，请选择正确的客户端安装路径"_s},
        {"folder without Quorin", folder(u"empty"_s), tool, u"注册失败，请选择正确的客户端安装路径"_s},
        {"no qmr.ini beside the tool", client, toolWithoutIni,
         u"未找到服务器配置文件[qmr.ini]，无法进行客户端注册!\r请将qmr.ini配置文件拷贝到注册机同一目录下"_s},
        {"no list beside the tool", client, toolWithoutList,
         u"获取配置信息出错，请确定配置文件中是否包含\"alldatabase.db\"文件！"_s},
        {"the list cannot be copied", blocked, tool, u"alldatabase.DB未能复制到客户端安装路径："_s},
        {"a database name that is no data source name", client, toolWithInjection,
         u"数据库名“zcgl] Driver=/tmp/evil.so [zcgl2”不是有效的数据源名称，无法进行客户端注册：alldatabase.DB"_s},
    };
    for (const auto &r : refusals) {
        EXPECT_TRUE(registerWith(r.client, r.tool).startsWith(r.message)) << r.what;
        EXPECT_EQ(readFile(odbcIni()), before) << r.what;
        EXPECT_FALSE(QFileInfo::exists(QDir(client).filePath(u"alldatabase.DB"_s))) << r.what;
    }

    // three rows, one naming no database; on a PostgreSQL server the two sources are opened after
    const bool reachable = packageAvailable();
    const PackageServer server = reachable ? packageServer() : PackageServer{u"db.example"_s, 5433, u"sa"_s, u"qmr"_s};
    // the second database: the test server's own, or one that is only named
    const QString testDatabase = reachable ? db::parseConnInfo(quorin::test::pgConnInfo()).database : QString();
    const QString second = reachable && testDatabase != server.database ? testDatabase : u"qmrtemp"_s;
    writeList(tool, {{server.database, server.user, server.address()},
                                                         {QString(), u"sa"_s, u"nowhere:1"_s},
                                                         {second, server.user, server.address()}});
    // the folder box starts with the folder this workstation's installation recorded
    WriteRegStr(QString::fromLatin1(kProgramRegistryKey), u"qmr_app_hz"_s, client);
    {
        quorin::test::PromptRecorder prompts;
        ferrin::TForm1 window(prompts.prompts(), tool);
        window.show();
        EXPECT_EQ(window.findChild<QLineEdit *>(u"Edit1"_s)->text(), client);
        QTest::mouseClick(window.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
        EXPECT_EQ(prompts.messages, QStringList{u"注册完成!请手工登陆客户端系统!"_s});
    }
    EXPECT_EQ(readFile(QDir(client).filePath(u"alldatabase.DB"_s)), readFile(QDir(tool).filePath(u"alldatabase.DB"_s)));
    IniFile ini(odbcIni());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value(u"other"_s, u"Driver"_s), u"SQLite3"_s);
    EXPECT_EQ(ini.keys(u"ODBC Data Sources"_s), (QStringList{server.database, second}));
    for (const QString &name : {server.database, second}) {
        EXPECT_EQ(ini.value(u"ODBC Data Sources"_s, name), u"SQL Server"_s) << name;
        EXPECT_EQ(ini.value(name, u"Database"_s), name);
        EXPECT_EQ(ini.value(name, u"LastUser"_s), server.user);
        EXPECT_EQ(ini.value(name, u"Server"_s), server.address());
        EXPECT_EQ(ini.value(name, u"Servername"_s), server.host);
        EXPECT_EQ(ini.value(name, u"Driver"_s), u"PostgreSQL Unicode"_s);
        EXPECT_FALSE(ini.contains(name, u"Trusted_connection"_s));
    }
    if (reachable) {
        OdbcFiles files;
        files.user = odbcIni();
        files.drivers = QDir(dir()).filePath(u"odbcinst.ini"_s);
        for (const OdbcSource &source : ReadOdbcSources(files)) {
            if (source.name != server.database && source.name != testDatabase)
                continue;
            const std::optional<db::ConnectionConfig> config = OdbcConnection(source, server.user, {});
            ASSERT_TRUE(config) << source.name.toStdString();
            EXPECT_EQ(db::Database::open(*config).scalar(u"select 1"_s).toInt(), 1) << source.name.toStdString();
        }
    }
    SetRegistryFile(registry);
}

// The folder chosen through the "..." button, titled as the tool always titled it; a folder's name typed and
// Enter puts its path in the box, Escape leaves the box as it was.
TEST_F(Ferrin, FolderChosenByTypingItsPath)
{
    const QString client = clientFolder(u"client"_s);
    quorin::test::PromptRecorder prompts;
    ferrin::TForm1 window(prompts.prompts(), dir());
    window.show();
    auto *edit = window.findChild<QLineEdit *>(u"Edit1"_s);
    auto *browse = window.findChild<QToolButton *>(u"SpeedButton1"_s);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QString title;
    const auto answer = [&title](int key, const QString &typed) {
        QTimer::singleShot(0, [&title, key, typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key(key));
        });
    };

    answer(Qt::Key_Escape, client);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(title, u"Select Directory"_s);
    EXPECT_EQ(edit->text(), QString()) << "Escape chooses nothing";

    // the dialog opens on the folder the box names: the client folder's name typed there, and Enter
    QTest::keyClicks(edit, dir());
    answer(Qt::Key_Return, u"client"_s);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(QDir(edit->text()).canonicalPath(), QDir(client).canonicalPath()) << edit->text().toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty()) << "choosing the folder registers nothing";
}

}  // namespace quorin::dalvent::test
