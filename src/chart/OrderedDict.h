#pragma once
// A text-keyed dictionary that yields its entries in insertion order (drawing and files show that
// order), with hashed lookup and erase.
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

template <typename V> class OrderedDict {
    struct Slot {
        QString key;
        V value{};
        bool alive = true;
    };

public:
    template <typename SlotIt, typename Ref> class Iterator {
    public:
        Iterator(SlotIt at, SlotIt end) : at(at), end(end) { skipDead(); }
        std::pair<const QString&, Ref> operator*() const { return {at->key, at->value}; }
        Iterator& operator++() {
            ++at;
            skipDead();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }
        bool operator!=(const Iterator& other) const { return at != other.at; }

    private:
        void skipDead() {
            while (at != end && !at->alive)
                ++at;
        }
        SlotIt at, end;
    };
    using iterator = Iterator<typename std::vector<Slot>::iterator, V&>;
    using const_iterator = Iterator<typename std::vector<Slot>::const_iterator, const V&>;

    iterator begin() { return iterator(entries.begin(), entries.end()); }
    iterator end() { return iterator(entries.end(), entries.end()); }
    const_iterator begin() const { return const_iterator(entries.begin(), entries.end()); }
    const_iterator end() const { return const_iterator(entries.end(), entries.end()); }

    qsizetype size() const { return index.size(); }
    bool isEmpty() const { return index.isEmpty(); }
    bool contains(const QString& key) const { return index.contains(key); }

    V* find(const QString& key) {
        const auto it = index.constFind(key);
        return it == index.cend() ? nullptr : &entries[static_cast<std::size_t>(*it)].value;
    }
    const V* find(const QString& key) const {
        const auto it = index.constFind(key);
        return it == index.cend() ? nullptr : &entries[static_cast<std::size_t>(*it)].value;
    }

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    void insert(const QString& key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        index.insert(key, static_cast<qsizetype>(entries.size()));
        entries.push_back(Slot{key, std::move(value), true});
    }

    bool remove(const QString& key) {
        const auto it = index.find(key);
        if (it == index.end()) return false;
        Slot& slot = entries[static_cast<std::size_t>(*it)];
        slot.alive = false;
        slot.value = V{};
        index.erase(it);
        if (entries.size() > 64 && entries.size() > 2 * static_cast<std::size_t>(index.size())) compact();
        return true;
    }

    void clear() {
        entries.clear();
        index.clear();
    }

    void reserve(qsizetype n) {
        entries.reserve(static_cast<std::size_t>(n));
        index.reserve(n);
    }

    // Same entries in the same order.
    bool operator==(const OrderedDict& other) const {
        if (size() != other.size()) return false;
        auto a = begin();
        auto b = other.begin();
        for (; a != end(); ++a, ++b) {
            if ((*a).first != (*b).first || !((*a).second == (*b).second)) return false;
        }
        return true;
    }

private:
    void compact() {
        std::vector<Slot> kept;
        kept.reserve(static_cast<std::size_t>(index.size()));
        for (Slot& slot : entries) {
            if (!slot.alive) continue;
            index[slot.key] = static_cast<qsizetype>(kept.size());
            kept.push_back(std::move(slot));
        }
        entries = std::move(kept);
    }

    std::vector<Slot> entries;
    QHash<QString, qsizetype> index;
};
