#pragma once
// A text-keyed dictionary that yields its entries in insertion order (drawing and files show that
// order), with hashed lookup and erase.
//
// Copies share their entries until one of them changes, as Qt's containers do: a chart copied for
// an undo snapshot costs nothing here until the chart's lines change. Each entry keeps its key's
// hash, so growing and compacting never hash a key again, and a reader that builds many entries on
// worker threads can hash them there (insertHashed).
#include <QHashFunctions>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Source of revision numbers shared by every dictionary, so that two dictionaries with the same
// revision hold the same entries (a copy keeps its source's number until either changes).
inline std::atomic<std::uint64_t> orderedDictRevisions{0};

template <typename V> class OrderedDict {
    struct Slot {
        QString key;
        V value{};
        std::size_t hash = 0;
        bool alive = true;
    };

public:
    template <typename S, typename Ref> class Iterator {
    public:
        Iterator(S* at, S* end) : at(at), end(end) { skipDead(); }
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
        S* at;
        S* end;
    };
    using iterator = Iterator<Slot, V&>;
    using const_iterator = Iterator<const Slot, const V&>;

    OrderedDict() = default;
    OrderedDict(const OrderedDict&) = default;
    OrderedDict& operator=(const OrderedDict&) = default;
    // A dictionary moved from is empty, and says so by its revision.
    OrderedDict(OrderedDict&& other) noexcept : d(std::move(other.d)), rev(std::exchange(other.rev, 0)) {}
    OrderedDict& operator=(OrderedDict&& other) noexcept {
        if (this != &other) {
            d = std::move(other.d);
            rev = std::exchange(other.rev, 0);
        }
        return *this;
    }

    static std::size_t hashOf(QStringView key) { return qHash(key, std::size_t(0)); }

    const_iterator begin() const { return const_iterator(first(), last()); }
    const_iterator end() const { return const_iterator(last(), last()); }
    // Iterating a changeable dictionary takes the entries for this copy alone, as a change through
    // the iterator would otherwise reach every copy; read through a const reference where possible.
    iterator begin() {
        Slot* at = d ? detach().entries.data() : nullptr;
        return iterator(at, at ? at + d->entries.size() : nullptr);
    }
    iterator end() {
        Slot* at = d ? detach().entries.data() + d->entries.size() : nullptr;
        return iterator(at, at);
    }

    qsizetype size() const { return d ? d->live : 0; }
    bool isEmpty() const { return size() == 0; }
    bool contains(const QString& key) const { return d && locate(*d, key, hashOf(key)).second; }

    // Lookups that may lead to a change take the entries for this copy alone.
    V* find(const QString& key) {
        const std::size_t h = hashOf(key);
        if (!d || !locate(*d, key, h).second) return nullptr;
        Data& data = detach();
        return &data.entries[data.table[locate(data, key, h).first] - 1].value;
    }
    const V* find(const QString& key) const {
        if (!d) return nullptr;
        const auto [at, found] = locate(*d, key, hashOf(key));
        return found ? &d->entries[d->table[at] - 1].value : nullptr;
    }

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    void insert(const QString& key, V value) { insertHashed(key, hashOf(key), std::move(value)); }
    // The same with the key's hashOf already known.
    void insertHashed(QString key, std::size_t hash, V value) {
        Data& data = detach();
        if (data.table.empty()) rehash(data, 16);
        const auto [at, found] = locate(data, key, hash);
        if (found) {
            data.entries[data.table[at] - 1].value = std::move(value);
            return;
        }
        data.entries.push_back(Slot{std::move(key), std::move(value), hash, true});
        data.table[at] = std::uint32_t(data.entries.size());
        ++data.live;
        if (2 * std::size_t(data.live) > data.table.size()) rehash(data, 2 * data.table.size());
    }

    bool remove(const QString& key) {
        const std::size_t h = hashOf(key);
        if (!d || !locate(*d, key, h).second) return false;
        Data& data = detach();
        const std::size_t at = locate(data, key, h).first;
        Slot& slot = data.entries[data.table[at] - 1];
        slot.alive = false;
        slot.key = QString();
        slot.value = V{};
        eraseAt(data, at);
        --data.live;
        if (data.entries.size() > 64 && data.entries.size() > 2 * std::size_t(data.live)) compact(data);
        return true;
    }

    void clear() {
        d.reset();
        rev = 0;
    }

    // Changes whenever the entries may have changed (every write access); 0 while never written
    // or cleared. Lets a reader keep work derived from the entries until they change.
    std::uint64_t revision() const { return rev; }

    void reserve(qsizetype n) {
        Data& data = detach();
        data.entries.reserve(std::size_t(n));
        std::size_t size = 16;
        while (size < 2 * std::size_t(n))
            size *= 2;
        if (size > data.table.size()) rehash(data, size);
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
    struct Data {
        std::vector<Slot> entries;
        // Linear probing over entry numbers (index + 1; 0 is an empty place); a power of two in size,
        // at most half full.
        std::vector<std::uint32_t> table;
        qsizetype live = 0;
    };

    const Slot* first() const { return d ? d->entries.data() : nullptr; }
    const Slot* last() const { return d ? d->entries.data() + d->entries.size() : nullptr; }

    Data& detach() {
        rev = ++orderedDictRevisions;
        if (!d)
            d = std::make_shared<Data>();
        else if (d.use_count() > 1)
            d = std::make_shared<Data>(*d);
        return *d;
    }

    // The place of key in the table, or the empty place where it would go.
    static std::pair<std::size_t, bool> locate(const Data& data, QStringView key, std::size_t hash) {
        if (data.table.empty()) return {0, false};
        const std::size_t mask = data.table.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t entry = data.table[at];
            if (entry == 0) return {at, false};
            const Slot& slot = data.entries[entry - 1];
            if (slot.hash == hash && slot.key == key) return {at, true};
        }
    }

    static void rehash(Data& data, std::size_t size) {
        data.table.assign(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t i = 0; i < data.entries.size(); ++i) {
            if (!data.entries[i].alive) continue;
            std::size_t at = data.entries[i].hash & mask;
            while (data.table[at] != 0)
                at = (at + 1) & mask;
            data.table[at] = std::uint32_t(i + 1);
        }
    }

    // Empties a place, moving later entries of the same run back so that every entry stays
    // reachable from its home place.
    static void eraseAt(Data& data, std::size_t at) {
        const std::size_t mask = data.table.size() - 1;
        std::size_t hole = at;
        for (std::size_t next = (at + 1) & mask; data.table[next] != 0; next = (next + 1) & mask) {
            const std::size_t home = data.entries[data.table[next] - 1].hash & mask;
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                data.table[hole] = data.table[next];
                hole = next;
            }
        }
        data.table[hole] = 0;
    }

    static void compact(Data& data) {
        std::vector<Slot> kept;
        kept.reserve(std::size_t(data.live));
        for (Slot& slot : data.entries)
            if (slot.alive) kept.push_back(std::move(slot));
        data.entries = std::move(kept);
        rehash(data, data.table.size());
    }

    std::shared_ptr<Data> d; // null while empty
    std::uint64_t rev = 0;
};
