#pragma once
// The card tasks of the finance package: each card of the run's reporting units as a record of the
// card template (TaskColumns(TaskKind::Card), 194 fields), filled by its kind from the card, the
// unit facts and the finance codes, numbered by the record's place in its task file.
//
// Files, by slot: 1 land, 2 buildings, 3 to 9 equipment of the classes 03 to 09, 10 books and
// relics (two more fields), 11 furniture (the live cards as a query export, then, after one empty
// line, the furniture disposals, bedding and animals and plants as grid lines).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "financeexchange/logic/FinanceCards.h"

namespace quorin::financeexchange {

// The record numbers (RWID) of a task file. A record's number is a base and its record column:
// the first record of a new file takes column 6, of a file appended to column 5; the base starts
// at 100000000 and grows by as much with every chunk of record columns up to 10000.
class RecordNumbers {
public:
    static constexpr qint64 kBase = 100000000;
    static constexpr int kLastColumn = 10000;

    explicit RecordNumbers(int firstColumn = 6, qint64 base = kBase) : m_column(firstColumn), m_base(base) {}
    // The number of the next record (its column then taken).
    qint64 next() { return m_base + m_column++; }
    // A new chunk when the columns passed the last one: the next base, from column 5 again.
    void wrapWhenFull()
    {
        if (m_column > kLastColumn) {
            m_base += kBase;
            m_column = 5;
        }
    }
    qint64 base() const { return m_base; }

private:
    int m_column;
    qint64 m_base;
};

// The number of the n-th record (from 0) of a new file written in chunks (the equipment tasks):
// 9995 records in the first chunk, 9996 in each one after it.
qint64 ChunkedRecordNumber(qint64 n);

// A record handed on as it is made.
using RecordSink = std::function<void(const QStringList &record)>;

// The card records of a slot, by kind: buildings (2), land (1), books and relics (10, with the two
// fields ChanQXSCode and ChanQXSname), the live furniture cards (11, first part), and the
// furniture disposals, bedding and animals and plants appended to slot 11 after them, numbered from
// column 5 in the chunk after `afterBase` (the last base of the first part).
void BuildingRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress = {});
void LandRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress = {});
void BookAndRelicRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress = {});
// Returns the last base the records took.
qint64 FurnitureCardRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress = {});
void FurnitureAppendedRecords(const CardTaskContext &context, qint64 afterBase, const RecordSink &sink,
                              const TaskProgress &progress = {});
// Equipment cards: each record with the slot of its class (3 to 9); cards of no such class give none.
void EquipmentRecords(const CardTaskContext &context, const std::function<void(int slot, const QStringList &record)> &sink,
                      const TaskProgress &progress = {});

// The books task's columns: the card template and the two columns it adds.
QStringList BookTaskColumns();

// A task file written into the run's folder: its slot and its name as the package keeps it.
struct WrittenTask {
    int slot = 0;
    QByteArray name;
};

// Writes the card tasks into the folder (the run's private folder): slots 3 to 9 and 11 always,
// 2 and 1 when there are such cards, 10 when the reporting units hold books. Names from the run's
// clock. A failure throws (Refusal naming the file, or the engine's failure).
QList<WrittenTask> WriteCardTasks(const CardTaskContext &context, const QString &folder, const TaskProgress &progress = {});

}  // namespace quorin::financeexchange
