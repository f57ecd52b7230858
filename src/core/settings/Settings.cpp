/*
 * Keeps the program's settings in INI files that IniFile reads whole into ordered sections and
 * entries, with hash indexes of case-folded names beside them. Reads of qmr.ini go through a
 * one-file cache that compares a file stamp on each call; writes load a fresh copy, change one
 * key, save the whole file and drop the cache. The registry functions use the same class on
 * another file, without the cache. The two configured paths share one mutex and the cache has its
 * own, so code holding the path mutex must not call ProgramDir() or RegistryFile().
 */
#include "core/settings/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "core/data/Refusal.h"
#include "core/util/FileNames.h"
#include "core/util/ReadBudget.h"

namespace quorin {

namespace {
QMutex g_pathsMutex;
QString g_programDir;
QString g_registryFile;

// Cleaning first drops doubled and trailing separators, so "/a//b/" and "/a/b" both give "/a/b/",
// while the root stays "/". An empty string would also come out as "/", which is why the callers
// test for empty before calling.
QString withSlash(QString dir)
{
    dir = QDir::cleanPath(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
}  // namespace

// The folder is worked out once and kept, so a later change of the environment variable has no
// effect until SetProgramDir() is called with an empty string.
QString ProgramDir()
{
    QMutexLocker lock(&g_pathsMutex);
    if (g_programDir.isEmpty()) {
        QString dir = qEnvironmentVariable("QUORIN_HOME");
        if (dir.isEmpty())
            dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorin");
        g_programDir = withSlash(dir);
    }
    QDir().mkpath(g_programDir);
    return g_programDir;
}

QString ProgramPath(const QString &relative)
{
    return ProgramDir() + relative;
}

void SetProgramDir(const QString &dir)
{
    QMutexLocker lock(&g_pathsMutex);
    g_programDir = dir.isEmpty() ? QString() : withSlash(dir);
}

// ---------------------------------------------------------------- IniFile

namespace {

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// A settings file is a few kilobytes; the budget only keeps a damaged or hostile one from
// costing the program its memory.
ReadLimits iniLimits()
{
    ReadLimits limits;
    limits.bytesRead = 16LL * 1024 * 1024;
    limits.elements = 1'000'000;
    limits.textBytes = 1024 * 1024;
    return limits;
}

}  // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

IniFile::Section *IniFile::find(const QString &name)
{
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

const IniFile::Section *IniFile::find(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section &IniFile::findOrAdd(const QString &name)
{
    if (Section *s = find(name))
        return *s;
    m_sectionIndex.insert(folded(name), m_sections.size());
    m_sections.append(Section{name, {}, {}});
    return m_sections.last();
}

// A key that is already there keeps its place and its first spelling and only takes the new value:
// Name=1 followed by name=2 leaves one entry, Name=2.
void IniFile::put(Section &s, const QString &key, const QString &value)
{
    // one look-up: the slot is made when the key is new, and then holds no position yet
    const qsizetype before = s.index.size();
    qsizetype &position = s.index[folded(key)];
    if (s.index.size() == before) {
        s.entries[position].value = value;
        return;
    }
    position = qsizetype(s.entries.size());
    s.entries.push_back(Entry{key, value});
}

// A false result with an empty m_loadError means there is no file; with a text, the file is there
// but could not be used. WriteIniStr() and WriteRegStr() rely on that difference.
bool IniFile::load()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_loadError.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (f.exists())
            m_loadError = f.errorString();
        return false;
    }
    const ReadLimits limits = iniLimits();
    if (f.size() > limits.bytesRead) {
        m_loadError = ReadBudget(m_path, limits).message(ReadBudget::Limit::BytesRead);
        return false;
    }
    // as much as the file holds (and a byte more, should it grow meanwhile): asking for the whole
    // limit would have every load allocate and clear 16 MB
    return loadText(f.read(qMin(f.size(), limits.bytesRead) + 1));
}

// Splits at line feeds and trims each line, which also removes the carriage return of a CRLF file.
// Comment lines are not stored, so a later save() writes sections and entries alone. When a limit
// is passed, what was parsed so far is dropped, so callers get the complete content or none.
bool IniFile::loadText(const QByteArray &bytes)
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_loadError.clear();
    ReadBudget budget(m_path, iniLimits());
    try {
        budget.addBytesRead(bytes.size());
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        Section *current = nullptr;
        qsizetype from = 0;
        while (from <= text.size()) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), from);
            if (end < 0)
                end = text.size();
            budget.addElements();
            budget.checkText(end - from);
            const QStringView t = QStringView(text).mid(from, end - from).trimmed();
            from = end + 1;
            if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
                continue;
            if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
                // A repeated header leads back to the section already there, so its keys join the
                // earlier ones. Appending may move the sections in memory, but current is set anew
                // in the same step and so does not go stale.
                current = &findOrAdd(t.mid(1, t.size() - 2).trimmed().toString());
                continue;
            }
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            // Only the first equals sign separates: a=b=c gives key a and value b=c. A line
            // starting with one has no key, and a line before the first header has no section, so
            // both are skipped.
            if (eq <= 0 || !current)
                continue;
            put(*current, t.left(eq).trimmed().toString(), t.mid(eq + 1).trimmed().toString());
        }
    } catch (const ReadLimitError &e) {
        m_sections.clear();
        m_sectionIndex.clear();
        m_loadError = e.message();
        return false;
    }
    return true;
}

// QSaveFile writes beside the target and replaces it only in commit(), so a failed write leaves
// the old file as it was.
bool IniFile::save(QString *error) const
{
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    bool firstSection = true;
    for (const Section &s : m_sections) {
        if (!firstSection)
            out << '\n';
        firstSection = false;
        out << '[' << s.name << "]\n";
        for (const Entry &e : s.entries)
            out << e.key << '=' << e.value << '\n';
    }
    // The stream buffers its text, which has to reach the file before commit(); that call also
    // reports earlier write errors.
    out.flush();
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// The fallback stands for a missing section or key only; a key that is there with an empty value
// returns the empty string.
QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section)) {
        const auto it = s->index.constFind(folded(key));
        if (it != s->index.cend())
            return s->entries[*it].value;
    }
    return fallback;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    return s && s->index.contains(folded(key));
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A value is one line: line breaks would split it into a key of its own.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    put(findOrAdd(section), key, v);
}

void IniFile::remove(const QString &section, const QString &key)
{
    Section *s = find(section);
    if (!s || !s->index.contains(folded(key)))
        return;
    std::erase_if(s->entries, [&](const Entry &e) { return folded(e.key) == folded(key); });
    // Positions after the erased entry have moved down by one, so the index is rebuilt: of a, b, c
    // at 0, 1, 2, removing b puts c at 1.
    s->index.clear();
    for (qsizetype i = 0; i < qsizetype(s->entries.size()); ++i)
        s->index.insert(folded(s->entries[i].key), i);
}

QStringList IniFile::sections() const
{
    QStringList r;
    for (const Section &s : m_sections)
        r << s.name;
    return r;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList r;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            r << e.key;
    return r;
}

// ---------------------------------------------------------------- qmr.ini

namespace {
QString iniPath(const QString &folder)
{
    if (folder.isEmpty())
        return ProgramPath(QStringLiteral("qmr.ini"));
    return withSlash(folder) + QStringLiteral("qmr.ini");
}
}  // namespace

namespace {

// qmr.ini as last read, kept until the file changes: the settings are asked for everywhere, and
// reading the file again for each key would cost time for nothing.
struct FileStamp {
    qint64 seconds = 0, nanoseconds = 0, size = -1;
    // Inode and device help to tell apart a file put in place by a rename, as save() does, when
    // time and size agree.
    quint64 inode = 0, device = 0;
    bool operator==(const FileStamp &) const = default;
};

struct CachedIni {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const IniFile> ini;
};
QMutex g_iniCacheMutex;
CachedIni g_iniCache;

std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size), quint64(st.st_ino),
                     quint64(st.st_dev)};
}

// Holds one file, so reading two folders in turn loads at each switch. The mutex stays locked
// while loading, so threads asking for the same file at the same time can share one load. A failed
// load is not kept and the next call tries again; null means missing or unreadable.
std::shared_ptr<const IniFile> cachedIni(const QString &path)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return nullptr;
    QMutexLocker lock(&g_iniCacheMutex);
    if (g_iniCache.ini && g_iniCache.path == path && g_iniCache.stamp == *stamp)
        return g_iniCache.ini;
    auto ini = std::make_shared<IniFile>(path);
    if (!ini->load())
        return nullptr;
    // the stamp read before loading: a change made meanwhile is seen on the next call
    g_iniCache = CachedIni{path, *stamp, ini};
    return ini;
}

void forgetCachedIni()
{
    QMutexLocker lock(&g_iniCacheMutex);
    g_iniCache = CachedIni{};
}

}  // namespace

QString ReadIniStr(const QString &folder, const QString &section, const QString &key)
{
    const std::shared_ptr<const IniFile> ini = cachedIni(iniPath(folder));
    return ini ? ini->value(section, key) : QString();
}

bool WriteIniStr(const QString &folder, const QString &section, const QString &key, const QString &value, QString *error)
{
    IniFile ini(iniPath(folder));
    // a file that exists but cannot be read is not replaced by one holding only this key
    if (!ini.load() && !ini.loadError().isEmpty()) {
        if (error)
            *error = ini.loadError();
        return false;
    }
    ini.setValue(section, key, value);
    forgetCachedIni();
    const bool saved = ini.save(error);
    // Dropped again after saving, because a reader on another thread may have filled the cache
    // with the old content while save() ran.
    forgetCachedIni();
    return saved;
}

// ---------------------------------------------------------------- registry stand-in

QString RegistryFile()
{
    QMutexLocker lock(&g_pathsMutex);
    if (g_registryFile.isEmpty()) {
        QString path = qEnvironmentVariable("QUORIN_REGISTRY");
        if (path.isEmpty())
            path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kestrel/registry.ini");
        g_registryFile = path;
    }
    return g_registryFile;
}

void SetRegistryFile(const QString &path)
{
    QMutexLocker lock(&g_pathsMutex);
    g_registryFile = path;
}

// The file is loaded on each call, and the whole key path serves as the section name. A file that
// cannot be read gives the same empty string as a missing value.
QString ReadRegStr(const QString &key, const QString &valueName)
{
    IniFile ini(RegistryFile());
    if (!ini.load())
        return {};
    return ini.value(key, valueName);
}

bool WriteRegStr(const QString &key, const QString &valueName, const QString &value)
{
    IniFile ini(RegistryFile());
    if (!ini.load() && !ini.loadError().isEmpty())
        return false;
    ini.setValue(key, valueName, value);
    return ini.save();
}

QString FinalAccountPackageFolder()
{
    return ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("决算数据目录"));
}

bool SetFinalAccountPackageFolder(const QString &folder)
{
    return WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("决算数据目录"), folder);
}

QString FinalAccountPackageTable(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // QDir takes an empty path as the current directory, so the text is tested as well as the
    // existence.
    if (folder.trimmed().isEmpty() || !dir.exists())
        throw Refusal(QStringLiteral("决算数据目录不存在：%1").arg(QDir::toNativeSeparators(folder)));
    const QString file = FileInFolder(folder, name + QStringLiteral(".dbf"));
    if (!file.isEmpty())
        return file;
    throw Refusal(QStringLiteral("决算数据目录中找不到%1表：%2").arg(name, QDir::toNativeSeparators(folder)));
}

QString GetClassifyTable()
{
    const QString industry = ReadRegStr(QString::fromLatin1(kProgramRegistryKey), QStringLiteral("hy"));
    return industry == QStringLiteral("教育行业") ? QStringLiteral("classifyno11") : QStringLiteral("classifyno");
}

QString ConfiguredProgram(const QString &key, const QString &fallback)
{
    const QString named = ReadIniStr(QString(), QStringLiteral("设置"), key).trimmed();
    return named.isEmpty() ? fallback : named;
}

}  // namespace quorin
