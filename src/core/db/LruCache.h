#pragma once
// A bounded map that forgets the entry used longest ago when it is full.

#include <QHash>
#include <QList>
#include <list>
#include <utility>

namespace quorin::db {

template <typename Key, typename Value>
class LruCache {
public:
    explicit LruCache(qsizetype capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    // The entry for the key, made the most recently used; nullptr when there is none.
    Value *find(const Key &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return nullptr;
        m_items.splice(m_items.begin(), m_items, *it);
        return &m_items.front().second;
    }

    // Stores (or replaces) the entry as the most recently used, dropping the oldest beyond the bound.
    Value &insert(const Key &key, Value value)
    {
        remove(key);
        m_items.emplace_front(key, std::move(value));
        m_index.insert(key, m_items.begin());
        while (m_items.size() > size_t(m_capacity)) {
            m_index.remove(m_items.back().first);
            m_items.pop_back();
        }
        return m_items.front().second;
    }

    bool remove(const Key &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return false;
        m_items.erase(*it);
        m_index.erase(it);
        return true;
    }

    // Drops the entries whose value the predicate accepts.
    template <typename Predicate>
    void removeIf(Predicate accept)
    {
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (accept(it->second)) {
                m_index.remove(it->first);
                it = m_items.erase(it);
            } else {
                ++it;
            }
        }
    }

    void clear()
    {
        m_index.clear();
        m_items.clear();
    }

    qsizetype size() const { return m_index.size(); }
    qsizetype capacity() const { return m_capacity; }

    // The keys, most recently used first.
    QList<Key> keys() const
    {
        QList<Key> result;
        result.reserve(m_index.size());
        for (const auto &item : m_items)
            result.append(item.first);
        return result;
    }

private:
    using Items = std::list<std::pair<Key, Value>>;
    qsizetype m_capacity;
    Items m_items;
    QHash<Key, typename Items::iterator> m_index;
};

}  // namespace quorin::db
