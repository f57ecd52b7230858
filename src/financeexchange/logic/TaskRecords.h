#pragma once
// The records of one task data file and the writer and reader of those files.
//
// A task data file is GBK text with CR LF line ends: a header line of the template's names, then
// one line of values per record, fields split by TAB and never quoted. Two line styles exist:
// the grid style ends every value with a TAB and every line with CR LF; the query-export style
// puts a TAB between values and CR LF between lines, none after the last. A value never carries a
// TAB, CR, LF or character 23: either would split or end the field for the finance software.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/util/ReadBudget.h"
#include "financeexchange/logic/TaskColumns.h"
#include "office/GbkLines.h"

namespace quorin::financeexchange {

// The records of one task, laid out by template position.
class TaskRecords {
public:
    explicit TaskRecords(QStringList columns);
    const QStringList &columns() const { return m_columns; }
    // The column's position (from 1); 0 when the template has none of that name.
    int position(QStringView name) const;
    // Appends columns to the template (the books' 195 and 196); every record gains empty fields.
    void addColumns(const QStringList &names);
    // A new record of empty fields.
    QStringList &add();
    // A new record of the given values, padded with empty fields to the template's width (never a
    // copy of the record before).
    QStringList &add(const QStringList &defaults);
    // Sets the named column of the record; refuses a name the template lacks (program text).
    static void set(const TaskRecords &records, QStringList &record, QStringView column, const QString &value);

    qsizetype size() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const QStringList &at(qsizetype i) const { return m_records.at(i); }
    QStringList &operator[](qsizetype i) { return m_records[i]; }
    const QList<QStringList> &records() const { return m_records; }
    void clear() { m_records.clear(); }

private:
    QStringList m_columns;
    QHash<QString, int> m_positions;
    QList<QStringList> m_records;
};

enum class LineStyle { Grid, QueryExport };

// One task file: GBK, CR LF, written beside its target and moved over it only when committed.
class TaskFileWriter {
public:
    // Throws Refusal naming the file when it cannot be made.
    TaskFileWriter(const QString &path, LineStyle style);
    ~TaskFileWriter();
    TaskFileWriter(const TaskFileWriter &) = delete;
    TaskFileWriter &operator=(const TaskFileWriter &) = delete;

    void header(const QStringList &names);
    // One line of values, cleaned as the style says.
    void record(const QStringList &values);
    void records(const TaskRecords &records);
    // Changes the style of the lines that follow. Ending a query-export part writes one empty
    // line, so that the grid lines after it start on a line of their own.
    void setStyle(LineStyle style);
    // Moves the finished file over the target; before it, nothing is on disk. Throws Refusal
    // naming the file.
    void commit();
    qint64 lines() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The value as the style writes it, trimmed for the grid, without TAB, CR, LF and character 23,
// encoded in GBK.
QByteArray CleanedTaskValue(const QString &value, LineStyle style);
// The value's text as written (the same cleaning, before encoding).
QString CleanTaskText(const QString &value, LineStyle style);

// The limits of a task file: at most 500,000 lines, a line at most 256 KB.
ReadLimits TaskFileLimits();

// A task template installed beside the program ("<name>表样.data"): its first line holds the
// column names split by TAB, each trimmed (a TAB closing the line adds no name; two TABs in a row
// give an empty one). An empty file has no names. Hostile input is refused by the budget.
QStringList TaskTemplateNames(const QByteArray &bytes, ReadBudget &budget);
// The limits of a template: 1 MB, its first line at most 64 KB.
ReadLimits TaskTemplateLimits();
// The template file's names; a missing or unreadable file is refused naming it.
QStringList LoadTaskTemplate(const QString &path);

// Reads a task file of either style: a header line of names, then lines of values (a trailing TAB
// or none, a last line end or none; empty lines are passed over). A file over the budget is
// refused by the budget; a line of more values than names with a Refusal naming the file and the
// line.
class TaskFileReader {
public:
    TaskFileReader(const QByteArray &bytes, const QString &fileName, ReadBudget &budget);
    // The lines streamed from the device (an open file), under the budget.
    TaskFileReader(QIODevice *device, const QString &fileName, ReadBudget &budget);
    // The header's names (empty for an empty file).
    const QStringList &names() const { return m_names; }
    // The next record's values, as many as the names (missing fields empty); false at the end.
    bool next(QStringList &values);
    // The same, with only the values of the fields wanted (positions from 0, in the order given;
    // a field past the line's end is empty): a long line is split without a text per field.
    bool next(QStringList &values, const QList<int> &wanted);
    // The line the last record came from (from 1).
    int lineNumber() const { return m_line.number; }

private:
    bool nextFilled();

    QString m_file;
    office::GbkLineReader m_reader;
    office::DelimitedLine m_line;
    QStringList m_names;
    // The fields wanted, as next() was last asked for them: for each field of the line the first
    // place among the values it goes to, and for each place the next that takes the same field
    // (-1: none).
    QList<int> m_wanted;
    QList<int> m_firstPlace;
    QList<int> m_nextPlace;
};

}  // namespace quorin::financeexchange
