/*
 * Holds task records in memory, writes them as TAB-separated GBK lines and reads such lines back.
 * TaskRecords keeps each record as wide as the column list, TaskFileWriter cleans values so that
 * none can break a line apart, and TaskFileReader takes the first filled line as the names and
 * measures later lines against it. The line style decides trimming, the closing TAB and the line
 * ends. Errors of the office line classes are turned into a Refusal in the writer and in
 * LoadTaskTemplate; the writer's output needs a final commit.
 */
#include "financeexchange/logic/TaskRecords.h"

#include <QVarLengthArray>

#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

// ---- records

TaskRecords::TaskRecords(QStringList columns) : m_columns(std::move(columns))
{
    // Positions start at 1, which leaves 0 free to mean an unknown name.
    for (int i = 0; i < m_columns.size(); ++i)
        m_positions.insert(m_columns[i], i + 1);
}

int TaskRecords::position(QStringView name) const
{
    return m_positions.value(name.toString(), 0);
}

void TaskRecords::addColumns(const QStringList &names)
{
    for (const QString &name : names) {
        m_columns << name;
        m_positions.insert(name, int(m_columns.size()));
    }
    // Records added earlier are widened too, so that a position of a new column is valid in all of
    // them.
    for (QStringList &record : m_records)
        record.resize(m_columns.size());
}

QStringList &TaskRecords::add()
{
    // The reference returned points into the list; finish with it before adding another record,
    // which may move the elements.
    m_records.append(QStringList());
    m_records.last().resize(m_columns.size());
    return m_records.last();
}

QStringList &TaskRecords::add(const QStringList &defaults)
{
    m_records.append(defaults);
    // Defaults shorter than the columns are filled up with empty values, and longer ones are cut.
    m_records.last().resize(m_columns.size());
    return m_records.last();
}

void TaskRecords::set(const TaskRecords &records, QStringList &record, QStringView column, const QString &value)
{
    // An unknown column is refused by name, because position 0 would otherwise become index -1.
    const int at = records.position(column);
    if (at == 0)
        throw Refusal(u"任务模板没有字段：%1"_s.arg(column));
    record[at - 1] = value;
}

// ---- cleaning

namespace {

// A TAB inside a value would start a new field and a line break a new line, shifting everything
// after it.
bool cutFromTaskText(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(23);
}

bool trimmedInTask(const QString &value, LineStyle style)
{
    return style == LineStyle::Grid && !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
}

// Whether CleanTaskText changes the value (most values it leaves as they are).
bool needsTaskCleaning(const QString &value, LineStyle style)
{
    return trimmedInTask(value, style) || std::any_of(value.cbegin(), value.cend(), cutFromTaskText);
}

}  // namespace

QString CleanTaskText(const QString &value, LineStyle style)
{
    if (!needsTaskCleaning(value, style))
        return value;
    // Trimming looks at the value's original ends, before the characters are cut. Only the grid
    // style trims; the other keeps outer spaces.
    QString s = trimmedInTask(value, style) ? value.trimmed() : value;
    s.removeIf(cutFromTaskText);
    return s;
}

QByteArray CleanedTaskValue(const QString &value, LineStyle style)
{
    return ToGbk(CleanTaskText(value, style));
}

// ---- writer

struct TaskFileWriter::Impl {
    QString path;
    LineStyle style;
    // Optional because the line writer has no empty state here: it is created inside the
    // constructor's try block, where its error can be turned into a Refusal.
    std::optional<office::GbkLineWriter> out;
    // Working space kept between records; it holds the last line that needed cleaning.
    QStringList cleaned;
};

namespace {

office::LineEnds lineEndsOf(LineStyle style)
{
    return style == LineStyle::Grid ? office::LineEnds::AfterEvery : office::LineEnds::Between;
}

// The writer's message names the file already.
[[noreturn]] void refuseFile(const office::OfficeError &error)
{
    throw Refusal(error.message());
}

}  // namespace

TaskFileWriter::TaskFileWriter(const QString &path, LineStyle style) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->style = style;
    try {
        d->out.emplace(path, lineEndsOf(style));
    } catch (const office::OfficeError &error) {
        refuseFile(error);
    }
}

TaskFileWriter::~TaskFileWriter() = default;

void TaskFileWriter::header(const QStringList &names)
{
    record(names);
}

void TaskFileWriter::record(const QStringList &values)
{
    // the values written as they are unless one of them needs cleaning
    qsizetype first = 0;
    // Looks for the first value that needs cleaning. When there is none, the caller's list is
    // written directly and nothing is copied.
    while (first < values.size() && !needsTaskCleaning(values[first], d->style))
        ++first;
    const QStringList *line = &values;
    if (first < values.size()) {
        QStringList &cleaned = d->cleaned;
        cleaned = values;
        for (qsizetype i = first; i < values.size(); ++i)
            cleaned[i] = CleanTaskText(values[i], d->style);
        line = &cleaned;
    }
    try {
        // The last argument is true for the grid style, whose lines carry a TAB after the last
        // value.
        d->out->write(*line, u'\t', d->style == LineStyle::Grid);
    } catch (const office::OfficeError &error) {
        refuseFile(error);
    }
}

void TaskFileWriter::records(const TaskRecords &records)
{
    for (const QStringList &values : records.records())
        record(values);
}

void TaskFileWriter::setStyle(LineStyle style)
{
    // Both settings have to change together: the stored style governs cleaning and the closing
    // TAB, the line writer's setting the line ends.
    d->style = style;
    d->out->setLineEnds(lineEndsOf(style));
}

void TaskFileWriter::commit()
{
    try {
        d->out->commit();
    } catch (const office::OfficeError &error) {
        refuseFile(error);
    }
}

qint64 TaskFileWriter::lines() const
{
    return d->out->lines();
}

// ---- reader

ReadLimits TaskFileLimits()
{
    ReadLimits limits = office::GbkLineLimits();
    limits.elements = 500'000;
    limits.textBytes = 256 * 1024;
    return limits;
}

ReadLimits TaskTemplateLimits()
{
    ReadLimits limits = office::GbkLineLimits();
    limits.bytesRead = 1024 * 1024;
    limits.elements = 1;
    limits.textBytes = 64 * 1024;
    return limits;
}

namespace {

// The names of a header line: split by TAB, trimmed, without the empty one a closing TAB leaves.
QStringList headerNames(const QString &line)
{
    QStringList names = line.split(u'\t');
    // "A", TAB, "B", TAB splits into three parts, the last one empty, and gives two names. A
    // single empty part is kept.
    if (names.size() > 1 && names.last().isEmpty())
        names.removeLast();
    for (QString &name : names)
        name = name.trimmed();
    return names;
}

}  // namespace

QStringList TaskTemplateNames(const QByteArray &bytes, ReadBudget &budget)
{
    office::GbkLineReader in(bytes, u'\t', budget);
    office::DelimitedLine first;
    // Only the very first line counts here. An empty one gives no names, whereas TaskFileReader
    // passes over empty lines to find its header.
    if (!in.next(first) || first.text.isEmpty())
        return {};
    return headerNames(first.text);
}

QStringList LoadTaskTemplate(const QString &path)
{
    try {
        const QByteArray bytes = office::GbkLineReader::ReadFile(path, TaskTemplateLimits());
        ReadBudget budget = office::officeBudget(path, TaskTemplateLimits());
        return TaskTemplateNames(bytes, budget);
    } catch (const office::OfficeError &error) {
        throw Refusal(error.message());
    }
}

TaskFileReader::TaskFileReader(const QByteArray &bytes, const QString &fileName, ReadBudget &budget)
    : m_file(QFileInfo(fileName).fileName()), m_reader(bytes, u'\t', budget)
{
    // The header is consumed here, so next starts with the data. Without any filled line the names
    // stay empty and both forms of next return false.
    if (nextFilled())
        m_names = headerNames(m_line.text);
}

TaskFileReader::TaskFileReader(QIODevice *device, const QString &fileName, ReadBudget &budget)
    : m_file(QFileInfo(fileName).fileName()), m_reader(device, u'\t', budget)
{
    if (nextFilled())
        m_names = headerNames(m_line.text);
}

bool TaskFileReader::nextFilled()
{
    while (m_reader.next(m_line))
        if (!m_line.text.isEmpty())
            return true;
    return false;
}

bool TaskFileReader::next(QStringList &values)
{
    if (m_names.isEmpty() || !nextFilled())
        return false;
    // With three names, "a b c" with a TAB after each value splits into four parts and the empty
    // last one is dropped; a fourth part with text is refused. A shorter line is filled up with
    // empty values to the number of names.
    values = m_line.text.split(u'\t');
    // the grid style's TAB after the last value
    if (values.size() == m_names.size() + 1 && values.last().isEmpty())
        values.removeLast();
    if (values.size() > m_names.size())
        throw Refusal(u"任务文件第%1行的数据多于字段：%2"_s.arg(m_line.number).arg(m_file));
    values.resize(m_names.size());
    return true;
}

bool TaskFileReader::next(QStringList &values, const QList<int> &wanted)
{
    if (m_names.isEmpty() || !nextFilled())
        return false;
    // The lookup is rebuilt only when the wanted list changes. It chains the places that want the
    // same field, counted from 0: for {5, 2, 5}, m_firstPlace[5] is 0, m_nextPlace[0] is 2 and
    // m_nextPlace[2] is -1. Filling from the back keeps each chain in ascending order.
    if (wanted != m_wanted) {
        m_wanted = wanted;
        m_firstPlace.fill(-1, m_names.size() + 1);
        m_nextPlace.fill(-1, wanted.size());
        for (qsizetype i = wanted.size() - 1; i >= 0; --i) {
            const int k = wanted.at(i);
            if (k >= 0 && k < m_firstPlace.size()) {
                m_nextPlace[i] = m_firstPlace.at(k);
                m_firstPlace[k] = int(i);
            }
        }
    }
    // Texts of the previous call stay in values, so their storage can be reused. That is why the
    // closing loop has to clear the places this line doesn't reach.
    values.resize(wanted.size());
    // One pass over the line, each field written to the values that want it as its end is met: a
    // card line holds some two hundred fields, most of them empty and few of them wanted.
    const QString &text = m_line.text;
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = begin + text.size();
    const char16_t *start = begin;
    qsizetype count = 0;     // the fields met
    bool lastEmpty = false;  // the last of them is empty
    for (const char16_t *at = begin;; ++at) {
        // The end of the text closes a field just as a TAB does, so the last field needs no
        // handling of its own.
        if (at != end && *at != u'\t')
            continue;
        lastEmpty = at == start;
        if (count < m_firstPlace.size())
            for (int place = m_firstPlace.at(count); place >= 0; place = m_nextPlace.at(place))
                // a field's text in place of the one the record before held there: only the values
                // a reader keeps cost a text of their own
                WriteTextOver(values[place], QStringView(start, at - start));
        ++count;
        if (at == end)
            break;
        start = at + 1;
    }
    // the grid style's TAB after the last value
    if (count == m_names.size() + 1 && lastEmpty)
        --count;
    // Checked after the pass, so values may already hold parts of the refused line when this
    // throws.
    if (count > m_names.size())
        throw Refusal(u"任务文件第%1行的数据多于字段：%2"_s.arg(m_line.number).arg(m_file));
    // a field past the line's end is empty (null)
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (wanted.at(i) < 0 || wanted.at(i) >= count)
            values[i] = QString();
    return true;
}

}  // namespace quorin::financeexchange
