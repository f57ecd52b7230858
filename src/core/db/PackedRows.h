#pragma once
// Rows made on one thread and written on another, packed for the batch insert: each value a small
// record and each text its UTF-8, laid one after another in blocks of memory the rows keep. The
// writing then reads the rows as they lie, without a text or value allocated apart per value, and
// binds the texts as they are (the engines take UTF-8). Cleared rows keep their blocks, so a store
// filled run after run allocates nothing once it has held its largest run.

#include <QString>
#include <QStringEncoder>
#include <QVariant>
#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace quorin::db {

// One value of a packed row.
struct PackedValue {
    enum Kind : quint8 {
        Null,
        Text,            // `text`, `size` bytes of UTF-8
        TextHoldingNul,  // a text the layer refuses (refuseNulText) when it is written
        Integer,
        Double,
        Other,           // a value of another type, written as the bound path writes it (`other`)
    };
    Kind kind = Null;
    quint32 size = 0;
    union {
        const char *text;
        qint64 integer;
        double number;
        const QVariant *other;
    };

    PackedValue() : text(nullptr) {}
    // The value as a QVariant (for a message, or a reader of another kind).
    QVariant toVariant() const;
};

class PackedRows {
public:
    PackedRows() = default;
    PackedRows(PackedRows &&) noexcept = default;
    PackedRows &operator=(PackedRows &&) noexcept = default;
    PackedRows(const PackedRows &) = delete;
    PackedRows &operator=(const PackedRows &) = delete;

    // Starts a row: the values added after it are its own, in the order of its columns. Returns
    // the row's place.
    qsizetype startRow();
    // A value of the row: a null one, a text (a null QString is null), an integer, a double; a
    // value of another type is kept as it is and written as the bound path writes it.
    void add(const QVariant &value);
    void addText(QStringView text);
    void addNull();
    // A whole row of values, as add() takes each; returns its place.
    qsizetype addRow(std::span<const QVariant> values);

    qsizetype rowCount() const { return qsizetype(m_starts.size()); }
    std::size_t valueCount() const { return m_values.size(); }
    // Room for the rows and values of a run to come, so that they grow once rather than step by
    // step (each step a copy of all before, into memory yet to be paged in).
    void reserve(std::size_t rows, std::size_t values)
    {
        m_starts.reserve(rows);
        m_values.reserve(values);
    }
    std::span<const PackedValue> row(qsizetype i) const;
    // Forgets the rows, keeping the memory for the next ones.
    void clear();

private:
    char *room(std::size_t bytes);

    std::vector<PackedValue> m_values;
    std::vector<std::size_t> m_starts;   // each row's first value
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    std::vector<Block> m_blocks;
    std::size_t m_block = 0;   // the block being filled
    std::size_t m_used = 0;    // in it
    std::deque<QVariant> m_others;   // (a deque: their places stay put as more are added)
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

}  // namespace quorin::db
