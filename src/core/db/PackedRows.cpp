#include "core/db/PackedRows.h"

#include <algorithm>
#include <cstring>

#include "core/db/EngineValues.h"

namespace quorin::db {

namespace {
// The texts' blocks: large enough that a run's texts take a few dozen, small enough that the last
// one's unused end costs little.
constexpr std::size_t kBlockBytes = 256 * 1024;
}  // namespace

QVariant PackedValue::toVariant() const
{
    switch (kind) {
    case Null: return {};
    case Text:
    case TextHoldingNul: return QString::fromUtf8(text, qsizetype(size));
    case Integer: return QVariant(qlonglong(integer));
    case Double: return QVariant(number);
    case Other: return *other;
    }
    return {};
}

qsizetype PackedRows::startRow()
{
    m_starts.push_back(m_values.size());
    return qsizetype(m_starts.size()) - 1;
}

std::span<const PackedValue> PackedRows::row(qsizetype i) const
{
    const std::size_t from = m_starts[std::size_t(i)];
    const std::size_t to = std::size_t(i + 1) < m_starts.size() ? m_starts[std::size_t(i + 1)] : m_values.size();
    return {m_values.data() + from, to - from};
}

void PackedRows::clear()
{
    m_values.clear();
    m_starts.clear();
    m_others.clear();
    m_block = 0;
    m_used = 0;
}

// Room for `bytes` in the block being filled, or the next one: a block is never moved, so the
// texts written stay where their values point.
char *PackedRows::room(std::size_t bytes)
{
    while (m_block < m_blocks.size() && m_blocks[m_block].size - m_used < bytes) {
        ++m_block;
        m_used = 0;
    }
    if (m_block == m_blocks.size()) {
        Block &b = m_blocks.emplace_back();
        b.size = std::max(kBlockBytes, bytes);
        b.bytes.reset(new char[b.size]);   // (not zeroed: every byte read is written first)
        m_used = 0;
    }
    return m_blocks[m_block].bytes.get() + m_used;
}

qsizetype PackedRows::addRow(std::span<const QVariant> values)
{
    const qsizetype at = startRow();
    for (const QVariant &v : values)
        add(v);
    return at;
}

void PackedRows::addNull()
{
    m_values.emplace_back();
}

void PackedRows::addText(QStringView text)
{
    PackedValue &v = m_values.emplace_back();
    const std::size_t most = std::size_t(std::max(3 * text.size(), m_encoder.requiredSpace(text.size())));
    char *at = room(std::max<std::size_t>(most, 1));
    bool nul = false;
    char *end = EncodeUtf8(at, text, nul);
    if (!end) {   // (a surrogate: Qt's encoder writes the text)
        end = m_encoder.appendToBuffer(at, text);
        nul = std::memchr(at, 0, std::size_t(end - at)) != nullptr;
    }
    v.kind = nul ? PackedValue::TextHoldingNul : PackedValue::Text;
    v.text = at;
    v.size = quint32(end - at);
    m_used += std::size_t(end - at);
}

void PackedRows::add(const QVariant &value)
{
    const QVariant::Private &held = value.data_ptr();
    if (held.is_null) {
        addNull();
        return;
    }
    switch (held.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isNull())
            addNull();
        else
            addText(text);
        return;
    }
    case QMetaType::Double: {
        PackedValue &v = m_values.emplace_back();
        v.kind = PackedValue::Double;
        v.number = *static_cast<const double *>(value.constData());
        return;
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        PackedValue &v = m_values.emplace_back();
        v.kind = PackedValue::Integer;
        v.integer = value.toLongLong();
        return;
    }
    default: {
        PackedValue &v = m_values.emplace_back();
        v.kind = PackedValue::Other;
        v.other = &m_others.emplace_back(value);
        return;
    }
    }
}

}  // namespace quorin::db
