#include "dalvent/logic/BackupRecords.h"

#include "core/db/Schema.h"
#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/CardPackage.h"
#include "office/GbkLines.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// Dates of the writer and the checker: 0 when they hold no number.
bool zeroWhenNoNumber(int field)
{
    return field == 65 || field == 67;
}

constexpr int kCheckedField = 69;   // "0" when blank

// What each field (from 1, at place 0) is to its staged column: a number field is a number
// column's; a text field keeps at most the column's width (0: no limit).
struct FieldColumn {
    bool number = false;
    int width = 0;
};

const QList<FieldColumn> &fieldColumns()
{
    static const QList<FieldColumn> fields = [] {
        QList<FieldColumn> f;
        for (const db::ColumnDef &c : db::parseColumnList(PackageCardColumns()))
            f << FieldColumn{c.type == db::ColumnType::Float, c.type == db::ColumnType::Text ? c.size : 0};
        Q_ASSERT(f.size() == kBackupFields);
        return f;
    }();
    return fields;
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
            const FieldColumn &column = fieldColumns().at(k - 1);
            if (column.number) {
                const std::optional<double> number = FigureIn(text);
                if (!number && !zeroWhenNoNumber(k)) {
                    broken = k;
                    break;
                }
                row.set(k - 1, number.value_or(0));
            } else if (k == kCheckedField && text.trimmed().isEmpty()) {
                row.set(k - 1, u"0"_s);
            } else if (column.width > 0 && text.size() > column.width) {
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
                << u"第%1行：第%2个字段超过%3个字符，未导入"_s.arg(line.number).arg(tooWide).arg(fieldColumns().at(tooWide - 1).width);
            continue;
        }
        records.rows << row;
    }
    return records;
}

}  // namespace quorin::dalvent
