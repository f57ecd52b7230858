#include "core/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace quorin {

namespace {
QMutex g_pathsMutex;
QString g_programDir;
QString g_registryFile;

QString withSlash(QString dir)
{
    dir = QDir::cleanPath(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
}  // namespace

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

IniFile::IniFile(const QString &path) : m_path(path) {}

IniFile::Section *IniFile::find(const QString &name)
{
    for (Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &name) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool IniFile::load()
{
    m_sections.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Section *current = nullptr;
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const QString name = t.mid(1, t.size() - 2).trimmed();
            current = find(name);
            if (!current) {
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            continue;
        const QString key = t.left(eq).trimmed();
        const QString value = t.mid(eq + 1).trimmed();
        bool replaced = false;
        for (Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
    return true;
}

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
    out.flush();
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return fallback;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A value is one line: line breaks would split it into a key of its own.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section *s = find(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (Entry &e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = v;
            return;
        }
    s->entries.append(Entry{key, v});
}

void IniFile::remove(const QString &section, const QString &key)
{
    if (Section *s = find(section))
        s->entries.removeIf([&](const Entry &e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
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

QString ReadIniStr(const QString &folder, const QString &section, const QString &key)
{
    IniFile ini(iniPath(folder));
    if (!ini.load())
        return {};
    return ini.value(section, key);
}

bool WriteIniStr(const QString &folder, const QString &section, const QString &key, const QString &value, QString *error)
{
    IniFile ini(iniPath(folder));
    ini.load();
    ini.setValue(section, key, value);
    return ini.save(error);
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
    ini.load();
    ini.setValue(key, valueName, value);
    return ini.save();
}

QString GetClassifyTable()
{
    const QString industry = ReadRegStr(QString::fromLatin1(kProgramRegistryKey), QStringLiteral("hy"));
    return industry == QStringLiteral("教育行业") ? QStringLiteral("classifyno11") : QStringLiteral("classifyno");
}

}  // namespace quorin
