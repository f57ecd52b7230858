// The workstation's ODBC data sources as unixODBC's files hold them, and the connection of our own
// that stands in for a source's driver.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/data/OdbcSources.h"

namespace quorin::test {

namespace {

// Writes small ini files into a temporary directory and checks what the ODBC source code makes of
// them. In the first test ReadOdbcSources joins the user, system and driver files into one list,
// and OdbcConnection then turns each source into a connection or into nothing. The second test
// tries single names on IsOdbcDataSourceName, then hands WriteOdbcSources a list with one bad name
// and compares the target file byte for byte.
void WriteText(const QString &path, const QByteArray &text)
{
    // ASSERT_TRUE returns from this helper alone, which must therefore return void; after a failed
    // open the calling test still goes on. The file is flushed and closed as it leaves scope, so
    // callers can read it at once.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(OdbcSources, SourcesOfBothFilesAndTheConnectionsTheyMapTo)
{
    QTemporaryDir dir;
    const OdbcFiles files{dir.filePath(QStringLiteral("user.ini")), dir.filePath(QStringLiteral("odbc.ini")),
                          dir.filePath(QStringLiteral("odbcinst.ini"))};
    WriteText(files.drivers, "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\n[SQLite3]\nDriver=libsqlite3odbc.so\n");
    WriteText(files.user, "[ODBC Data Sources]\n资产库=PostgreSQL Unicode\n"
                          "[资产库]\nDriver=PostgreSQL Unicode\nServername=db.local\nPort=5433\nDatabase=vrk11gz\nUsername=sa\n");
    // Each section is a case of its own: a name the user file holds too, a driver given as a
    // library path, a driver that the drivers file does not list, and a source without a database.
    WriteText(files.system, "[资产库]\nDriver=SQLite3\nDatabase=/srv/other.db\n"
                            "[单机库]\nDriver=/usr/lib/libsqlite3odbc.so\nDatabase=/srv/zc.db\n"
                            "[财务库]\nDriver=ODBC Driver 17 for SQL Server\nDatabase=cw\n"
                            "[空库]\nDriver=SQLite3\n");
    const QList<OdbcSource> sources = ReadOdbcSources(files);
    QStringList names;
    for (const OdbcSource &source : sources)
        names << source.name;
    // the user's source hides the system's of the same name; the list section is no source
    EXPECT_EQ(names, (QStringList{QStringLiteral("资产库"), QStringLiteral("单机库"), QStringLiteral("财务库"),
                                  QStringLiteral("空库")}));
    // The source gives its driver by name, so the library has to come from the section of that
    // name in the drivers file.
    EXPECT_EQ(sources[0].driverLibrary, QStringLiteral("psqlodbcw.so"));

    // The fields from engine on are compared only where maps is true; login is the user expected
    // in the connection, user the one passed in.
    struct Case {
        int source;
        const char *user;
        bool maps;
        db::Engine engine;
        QString database, host, login;
        int port;
    };
    // Source 0 runs twice: an empty user falls back to the file's Username, sa, while clerk takes
    // its place. Sources 2 and 3 give no connection.
    for (const Case &c : {Case{0, "", true, db::Engine::PostgreSQL, QStringLiteral("vrk11gz"), QStringLiteral("db.local"),
                               QStringLiteral("sa"), 5433},
                          Case{0, "clerk", true, db::Engine::PostgreSQL, QStringLiteral("vrk11gz"), QStringLiteral("db.local"),
                               QStringLiteral("clerk"), 5433},
                          Case{1, "", true, db::Engine::SQLite, QStringLiteral("/srv/zc.db"), {}, {}, 0},
                          Case{2, "", false, {}, {}, {}, {}, 0}, Case{3, "", false, {}, {}, {}, {}, 0}}) {
        SCOPED_TRACE(names[c.source].toStdString() + " " + c.user);
        const std::optional<db::ConnectionConfig> config =
            OdbcConnection(sources[c.source], QString::fromLatin1(c.user), QStringLiteral("pw"));
        ASSERT_EQ(config.has_value(), c.maps);
        if (!config)
            continue;
        EXPECT_EQ(config->engine, c.engine);
        EXPECT_EQ(config->database, c.database);
        EXPECT_EQ(config->host, c.host);
        EXPECT_EQ(config->user, c.login);
        EXPECT_EQ(config->port, c.port);
    }
}

// A name that is no data source name is never written: it would open sections of its own in the
// ODBC file.
TEST(OdbcSources, ANameThatIsNoDataSourceNameIsNotWritten)
{
    // The length limit is tried on both sides: 32 characters pass, 33 do not.
    const struct {
        const char *name;
        bool valid;
    } names[] = {
        {"zcgl2013", true}, {"资产管理 2013-a_b.c", true}, {"12345678901234567890123456789012", true},
        {"", false}, {"123456789012345678901234567890123", false}, {"zcgl]", false}, {"zcgl\nDriver=x", false},
        {"a=b", false}, {"a;b", false}, {"{a}", false}, {"a\\b", false}, {"a@b", false}, {"a\tb", false},
    };
    for (const auto &n : names)
        EXPECT_EQ(IsOdbcDataSourceName(QString::fromUtf8(n.name)), n.valid) << n.name;

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("odbc.ini"));
    WriteText(ini, "[kept]\nDriver=SQLite3\n");
    QString error;
    // The valid entry stands first, so a writer that checked names one by one while writing would
    // already have changed the file.
    EXPECT_FALSE(WriteOdbcSources(ini, {OdbcEntry{QStringLiteral("good")}, OdbcEntry{QStringLiteral("zcgl]\nDriver=/tmp/evil.so\n[zcgl2")}},
                                  &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("“zcgl]"))) << error.toStdString();
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[kept]\nDriver=SQLite3\n"));
}

}  // namespace

}  // namespace quorin::test
