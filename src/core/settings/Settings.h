#pragma once
// Settings files and the program folder.
//
// "Beside the executable" in this system means the program folder: a data folder holding
// qmr.ini, Bm_TreeBulid.txt, lsexcel/ and the picture folders. It is $QUORIN_HOME when set,
// else "Quorin" under the user's data directory. The registry values the programs share
// (the installation folder, the registered industry) live in a settings file standing in for
// the registry: $QUORIN_REGISTRY when set, else "registry.ini" in the user's config directory.

#include <vector>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorin {

// The program folder, with a trailing separator, created when missing.
QString ProgramDir();
// A path inside the program folder.
QString ProgramPath(const QString &relative);
// Points the program folder elsewhere for this process (tests, the configuration dialog).
void SetProgramDir(const QString &dir);

// A small INI file in UTF-8 that keeps sections and keys in their order and Chinese names
// readable, as the settings files of this system are edited by hand in the field. Sections and
// keys compare without regard to case and are found through an index, so reading a file costs
// time in proportion to its size. A file beyond the read budget (16 MB, 1,000,000 lines) is not
// loaded.
class IniFile {
public:
    explicit IniFile(const QString &path);
    bool load();                      // false when the file is missing, unreadable or too large
    // Why the last load failed; empty when it succeeded or the file does not exist.
    QString loadError() const { return m_loadError; }
    bool save(QString *error = nullptr) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void remove(const QString &section, const QString &key);
    bool contains(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    QString path() const { return m_path; }

    // Parses INI text as load() does (exposed for the readers' tests and fuzzing). False, with
    // the reason in loadError(), when the text passes the read budget.
    bool loadText(const QByteArray &bytes);

private:
    struct Entry { QString key, value; };
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, qsizetype> index;   // folded key -> position in entries
    };
    QString m_path;
    QString m_loadError;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;   // folded name -> position in m_sections
    Section *find(const QString &name);
    const Section *find(const QString &name) const;
    Section &findOrAdd(const QString &name);
    static void put(Section &s, const QString &key, const QString &value);
};

// The program a command starts, as qmr.ini "设置" names it under the key; the fallback when the
// key is missing or empty (an empty fallback: no program).
QString ConfiguredProgram(const QString &key, const QString &fallback);

// Value of a key of qmr.ini in the folder (a folder text; empty means the program folder).
// '' when the file, section or key is missing. The file is read once and kept until it changes
// on disk (its time, size or identity) or is written through WriteIniStr.
QString ReadIniStr(const QString &folder, const QString &section, const QString &key);
// Writes the key into qmr.ini of the folder, creating file, section and key as needed.
// Returns false and sets the error text when the file cannot be written.
bool WriteIniStr(const QString &folder, const QString &section, const QString &key, const QString &value,
                 QString *error = nullptr);

// The registry stand-in: key is a registry path such as "Software\\Kestrel\\xavrk\\zc11".
QString RegistryFile();
void SetRegistryFile(const QString &path);
QString ReadRegStr(const QString &key, const QString &valueName);
bool WriteRegStr(const QString &key, const QString &valueName, const QString &value);

// The registry key under which the programs meet.
inline constexpr const char *kProgramRegistryKey = "Software\\Kestrel\\xavrk\\zc11";

// The folder of the outside final-account package (its DBF tables YSF04, YSZ12 ...): qmr.ini
// "设置"/"决算数据目录"; empty when not set. Every reader of the package takes it from here.
QString FinalAccountPackageFolder();
bool SetFinalAccountPackageFolder(const QString &folder);
// The path of the package table `name` ("YSZ12", "YSF04" ...) in `folder`, whatever the case of its
// file name and extension. Refuses (Refusal) a folder that is unset or missing and a missing table.
QString FinalAccountPackageTable(const QString &folder, const QString &name);

// "classifyno11" when the registered industry (registry value "hy") is "教育行业", else "classifyno".
QString GetClassifyTable();

}  // namespace quorin
