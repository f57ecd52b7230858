#include "dalvent/logic/BackupRecords.h"

#include <QSet>

#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/CardPackage.h"
#include "office/GbkLines.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// The fields (from 1) that hold numbers; the others are texts.
const QSet<int> &numberFields()
{
    static const QSet<int> fields = [] {
        QSet<int> s = {1, 8, 9, 10, 16, 17, 18, 19, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 43, 46, 47, 50, 65, 67};
        for (int k = 52; k <= 63; ++k)
            s.insert(k);
        return s;
    }();
    return fields;
}

// Dates of the writer and the checker: 0 when they hold no number.
bool zeroWhenNoNumber(int field)
{
    return field == 65 || field == 67;
}

constexpr int kCheckedField = 69;   // "0" when blank

// The widest text each field's staged column keeps (0: no limit), from the staged table's columns.
const QList<int> &fieldWidths()
{
    static const QList<int> widths = [] {
        QList<int> w;
        for (const QString &column : PackageCardColumns().split(u',')) {
            const QString type = column.section(u':', 1).trimmed();
            w << (type.startsWith(u'v') ? type.mid(1).toInt() : 0);
        }
        return w;
    }();
    return widths;
}

// Blanks and control characters at both ends of a line.
QString trimmedLine(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

}  // namespace

BackupRecords ReadBackupRecords(const QByteArray &bytes, ReadBudget &budget)
{
    BackupRecords records;
    office::GbkLineReader reader(bytes, QChar(u'|'), budget);
    office::DelimitedLine line;
    while (reader.next(line)) {
        ++records.lines;
        // every field, the last too, is closed by a separator: a field without one is empty
        const QStringList parts = trimmedLine(line.text).split(u'|');
        const qsizetype closed = parts.size() - 1;
        const auto field = [&](int k) { return k <= closed ? parts.at(k - 1) : QString(); };
        if (!FigureIn(field(1)))
            continue;   // a heading or an empty line: no record
        PackageRecord row;
        int broken = 0;
        int tooWide = 0;
        for (int k = 1; k <= kBackupFields; ++k) {
            const QString text = field(k);
            if (numberFields().contains(k)) {
                const std::optional<double> number = FigureIn(text);
                if (!number && !zeroWhenNoNumber(k)) {
                    broken = k;
                    break;
                }
                row.set(k - 1, number.value_or(0));
            } else if (k == kCheckedField && text.trimmed().isEmpty()) {
                row.set(k - 1, u"0"_s);
            } else if (fieldWidths().at(k - 1) > 0 && text.size() > fieldWidths().at(k - 1)) {
                // the staged column would refuse it, and the whole backup with it
                tooWide = k;
                break;
            } else {
                row.set(k - 1, text);
            }
        }
        if (broken) {
            records.listed << u"第%1行：第%2个字段不是数字，未导入"_s.arg(line.number).arg(broken);
            continue;
        }
        if (tooWide) {
            records.listed
                << u"第%1行：第%2个字段超过%3个字符，未导入"_s.arg(line.number).arg(tooWide).arg(fieldWidths().at(tooWide - 1));
            continue;
        }
        records.rows << row;
    }
    return records;
}

}  // namespace quorin::dalvent
