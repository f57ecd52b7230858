#pragma once
// Texts met, each with a value: the numbers a write of many cards has already taken, with the
// line that brought each. Each slot keeps its text's hash beside the place of the text, so a
// look-up reads another text only when the hashes agree, and growing never hashes a text again.
// (A QHash of a few hundred thousand texts compares the texts of every slot it probes and hashes
// them all again as it grows: each a read of memory long gone from the processor's cache.)

#include <QHash>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace quorin {

template <typename Value>
class TextKeys {
public:
    // Room for `count` texts without growing.
    void reserve(std::size_t count)
    {
        std::size_t wanted = 64;
        while (wanted < 2 * count)
            wanted *= 2;
        if (wanted > m_slots.size())
            rehash(wanted);
        m_entries.reserve(count);
    }

    // The value of the text in the space, the one given now when it was not there: then `added`
    // is true. Texts of two spaces (two tables' numbers) are two keys. (The reference lasts until
    // the next insert.)
    Value &insert(int space, const QString &text, const Value &value, bool &added)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            rehash(m_slots.empty() ? 64 : 2 * m_slots.size());
        const std::size_t hash = hashOf(space, text);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            Slot &slot = m_slots[at];
            if (slot.hash == 0) {
                slot = {hash, m_entries.size()};
                m_entries.push_back({text, space, value});
                added = true;
                return m_entries.back().value;
            }
            if (slot.hash == hash && m_entries[slot.entry].is(space, text)) {
                added = false;
                return m_entries[slot.entry].value;
            }
        }
    }
    Value &insert(const QString &text, const Value &value, bool &added) { return insert(0, text, value, added); }

    // The space of a name (a table's, a kind's), the same each time it is asked for.
    int space(const QString &name)
    {
        auto at = m_spaces.constFind(name);
        if (at == m_spaces.cend())
            at = m_spaces.insert(name, int(m_spaces.size()));
        return *at;
    }

    std::size_t size() const { return m_entries.size(); }

private:
    struct Slot {
        std::size_t hash = 0;   // 0: empty (no key's hash is 0 here)
        std::size_t entry = 0;
    };
    struct Entry {
        QString text;
        int space;
        Value value;
        bool is(int s, const QString &t) const { return space == s && text == t; }
    };

    // Qt's seed, so that texts chosen to collide in one run do not in the next
    static std::size_t hashOf(int space, const QString &text)
    {
        const std::size_t hash = qHash(text, QHashSeed::globalSeed()) ^ (std::size_t(space) * 0x9E3779B97F4A7C15u);
        return hash == 0 ? 1 : hash;
    }
    std::size_t mask() const { return m_slots.size() - 1; }

    void rehash(std::size_t size)
    {
        std::vector<Slot> grown(size);
        const std::size_t wider = size - 1;
        for (const Slot &slot : m_slots) {
            if (slot.hash == 0)
                continue;
            std::size_t at = slot.hash & wider;
            while (grown[at].hash != 0)
                at = (at + 1) & wider;
            grown[at] = slot;
        }
        m_slots = std::move(grown);
    }

    std::vector<Slot> m_slots;   // a power of two, at most half taken
    std::vector<Entry> m_entries;
    QHash<QString, int> m_spaces;
};

}  // namespace quorin
