/*
 * Turns arbitrary text into a single file name that Windows accepts, and finds a file in a folder
 * regardless of letter case. Text and fallback pass through the same cleaning, whose steps depend
 * on their order.
 */
#include "core/util/FileNames.h"

#include <QDir>
#include <QStringList>

namespace quorin {

namespace {

// Devices Windows opens whatever the extension ("CON.dat" is the console).
bool isReservedName(const QString &name)
{
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    // Only the part before the first dot counts, without blanks around it: "con .txt" is compared
    // as "CON".
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
           && stem.at(3) >= QLatin1Char('0') && stem.at(3) <= QLatin1Char('9');
}

bool isUnsafe(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    // Format characters are invisible and can reorder the text shown, so a name could look
    // different from what it is.
    return forbidden.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
           || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString cleaned(const QString &text, int maxBytes)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += isUnsafe(c) ? QChar(u'_') : c;
    // Repeated because one pass turns "...." into "..", which needs another to become ".".
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == u'.' || name.at(start).isSpace()))
        ++start;
    qsizetype end = name.size();
    while (end > start && (name.at(end - 1) == u'.' || name.at(end - 1).isSpace()))
        --end;
    name = name.mid(start, end - start);
    // cut at a whole character: a surrogate pair stays together
    int bytes = 0;
    // Counts UTF-8 bytes, not characters: with maxBytes 7, three Chinese characters of 3 bytes
    // each are cut to two.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool pair = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const int size = int(name.mid(i, pair ? 2 : 1).toUtf8().size());
        if (bytes + size > maxBytes) {
            name.truncate(i);
            break;
        }
        bytes += size;
        if (pair)
            ++i;
    }
    // The cut can leave a dot or blank at the end that stood inside the name before, so the end is
    // trimmed again.
    while (!name.isEmpty() && (name.endsWith(u'.') || name.back().isSpace()))
        name.chop(1);
    // Checked last, since trimming or cutting can itself produce a device name; "con.txt" becomes
    // "_con.txt".
    if (!name.isEmpty() && isReservedName(name))
        name.prepend(u'_');
    return name;
}

}  // namespace

QString FileNameFromData(const QString &text, const QString &fallback, int maxBytes)
{
    const QString name = cleaned(text, maxBytes);
    if (!name.isEmpty())
        return name;
    const QString other = cleaned(fallback, maxBytes);
    return other.isEmpty() ? QStringLiteral("_") : other;
}

QString FileInFolder(const QString &folder, const QString &name)
{
    // QDir takes an empty path as the current directory, which would then be searched.
    if (folder.trimmed().isEmpty())
        return {};
    const QDir dir(folder);
    // Returns the path with the entry's spelling on disk, which matters on case-sensitive file
    // systems; a folder that does not exist lists nothing and gives an empty result.
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

}  // namespace quorin
