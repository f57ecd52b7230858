#include "ferrin/logic/ClientRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/data/OdbcSources.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "office/ParadoxTable.h"

namespace quorin::ferrin {

using namespace Qt::StringLiterals;

namespace {

const QString kListFile = u"alldatabase.DB"_s;

// A folder of Quorin's installation: the one this workstation recorded, or one holding its
// settings file or its program.
bool IsProgramFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QDir dir(folder);
    const QString recorded = RecordedProgramFolder();
    if (!recorded.isEmpty() && QFileInfo(recorded).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
        return true;
    return dir.exists(u"qmr.ini"_s) || QFileInfo(dir.filePath(u"Quorin"_s)).isExecutable();
}

int Column(const office::ParadoxTable &table, const QString &name)
{
    const QStringList names = table.columnNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The text with its control characters shown as blanks, for a message.
QString Printable(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

QString Cell(const QVariantList &row, int column)
{
    return column < 0 ? QString() : row.value(column).toString().trimmed();
}

// The list copied over the client's: a file of its own beside it, moved over it when whole.
void CopyList(const QString &from, const QString &to)
{
    QFile source(from);
    QSaveFile target(to);
    QString why;
    if (!source.open(QIODevice::ReadOnly))
        why = source.errorString();
    else if (!target.open(QIODevice::WriteOnly))
        why = target.errorString();
    else if (target.write(source.readAll()) < 0 || !target.commit())
        why = target.errorString();
    if (!why.isEmpty())
        throw Refusal(u"alldatabase.DB未能复制到客户端安装路径：%1"_s.arg(why));
}

}  // namespace

QString RecordedProgramFolder()
{
    return ReadRegStr(QString::fromLatin1(kProgramRegistryKey), u"qmr_app_hz"_s);
}

ClientRegistration RegisterClient(const ClientRequest &request)
{
    if (!IsProgramFolder(request.clientFolder))
        throw Refusal(u"注册失败，请选择正确的客户端安装路径"_s);
    const QDir tool(request.toolFolder);
    if (!tool.exists(u"qmr.ini"_s))
        throw Refusal(u"未找到服务器配置文件[qmr.ini]，无法进行客户端注册!\r请将qmr.ini配置文件拷贝到注册机同一目录下"_s);
    const QString listPath = tool.filePath(kListFile);
    office::ParadoxTable list;
    try {
        if (!QFileInfo::exists(listPath))
            throw office::OfficeError(listPath);
        list = office::ParadoxTable::read(listPath);
    } catch (const office::OfficeError &) {
        throw Refusal(u"获取配置信息出错，请确定配置文件中是否包含\"alldatabase.db\"文件！"_s);
    }
    const int database = Column(list, u"Alldatabase"_s);
    const int user = Column(list, u"Username"_s);
    const int server = Column(list, u"Sqlname1"_s);

    ClientRegistration done;
    QList<OdbcEntry> entries;
    for (const QVariantList &row : list.rows) {
        const QString name = Cell(row, database);
        // a row without a database name names no data source
        if (name.isEmpty()) {
            ++done.passedOver;
            continue;
        }
        // the name becomes a section of the ODBC file: one that is no data source name ("]", a
        // line break) is refused before anything is written or copied
        if (!IsOdbcDataSourceName(name))
            throw Refusal(u"数据库名“%1”不是有效的数据源名称，无法进行客户端注册：%2"_s.arg(Printable(name), kListFile));
        const QString host = Cell(row, server);
        entries << PostgresOdbcEntry(name, host, name,
                                     {{u"Database"_s, name},
                                      {u"Driver"_s, OdbcDriverName()},
                                      {u"LastUser"_s, Cell(row, user)},
                                      {u"Server"_s, host}});
    }
    CopyList(listPath, QDir(request.clientFolder).filePath(kListFile));
    QString error;
    if (!WriteOdbcSources(request.odbcIni, entries, &error))
        throw Refusal(error);
    done.sources = int(entries.size());
    return done;
}

QString RegisteredText()
{
    return u"注册完成!请手工登陆客户端系统!"_s;
}

}  // namespace quorin::ferrin
