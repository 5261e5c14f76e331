/*
 * Keeps attributes as one array of name-value pairs in name order, in raw storage filled by
 * placement new, with 32-bit size and capacity. Lookups scan or binary-search that order. Whatever
 * cannot happen in place (growing, inserting in the middle, erasing) builds a complete new array
 * first and only then takes it over through replaceStorage or swap, so a copy that throws leaves
 * the map as it was. release leaves the empty state without storage that a move also leaves
 * behind.
 */
#include "soacommon/AttributeMap.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace Quillstone::Soa::Common::Xml {

namespace {

using Value = AttributeMap::value_type;

Value* allocate(std::size_t count)
{
    // Raw memory only: nothing is constructed here, so callers placement-new into it and destroy
    // every element before deallocate.
    return static_cast<Value*>(::operator new(count * sizeof(Value)));
}

void deallocate(Value* data) noexcept { ::operator delete(data); }

void destroy(Value* first, Value* last) noexcept
{
    for (; first != last; ++first) {
        first->~Value();
    }
}

// Copies [first, last) into raw storage at target; on an exception nothing
// stays constructed.
template <class Iterator>
void constructCopies(Iterator first, Iterator last, Value* target)
{
    // The first slot is kept so the catch destroys exactly the copies already made, [start,
    // target), and no others.
    Value* const start = target;
    try {
        for (; first != last; ++first, ++target) {
            ::new (static_cast<void*>(target)) Value(*first);
        }
    } catch (...) {
        destroy(start, target);
        throw;
    }
}

}  // namespace

// Delegating to the default constructor makes the object complete first, so if reserve or insert
// throws, the destructor still releases what was built.
AttributeMap::AttributeMap(std::initializer_list<value_type> values) : AttributeMap()
{
    reserve(values.size());
    insert(values);
}

AttributeMap::AttributeMap(const std::map<std::string, std::string>& values) : AttributeMap()
{
    reserve(values.size());
    // std::map orders by the same string comparison lowerBound uses, so its pairs can be copied
    // straight in without sorting.
    constructCopies(values.begin(), values.end(), data_);  // already in name order
    // The size is set only after every copy succeeded; a throwing copy has already destroyed its
    // partial copies, and the destructor then finds nothing counted.
    size_ = static_cast<std::uint32_t>(values.size());
}

AttributeMap::AttributeMap(const AttributeMap& other) : AttributeMap()
{
    reserve(other.size_);
    constructCopies(other.begin(), other.end(), data_);
    size_ = other.size_;
}

AttributeMap::AttributeMap(AttributeMap&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_)
{
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
}

// Copy and swap: a throwing copy leaves this map untouched, and the old attributes die with the
// local copy.
AttributeMap& AttributeMap::operator=(const AttributeMap& other)
{
    if (this != &other) {
        AttributeMap copy(other);
        swap(copy);
    }
    return *this;
}

AttributeMap& AttributeMap::operator=(AttributeMap&& other) noexcept
{
    if (this != &other) {
        // Releasing first means the swap leaves other empty rather than holding this map's old
        // attributes.
        release();
        swap(other);
    }
    return *this;
}

AttributeMap& AttributeMap::operator=(std::initializer_list<value_type> values)
{
    AttributeMap copy(values);
    swap(copy);
    return *this;
}

AttributeMap::~AttributeMap() { release(); }

AttributeMap::operator std::map<std::string, std::string>() const
{
    std::map<std::string, std::string> values;
    for (const value_type& value : *this) {
        // The pairs arrive in ascending order, so each hint at the end is the right place.
        values.emplace_hint(values.end(), value);
    }
    return values;
}

void AttributeMap::assignDistinct(std::vector<NamedText>& items)
{
    // Sorts the caller's vector in place, so items is reordered by name on return.
    std::sort(items.begin(), items.end(),
              [](const NamedText& a, const NamedText& b) { return a.first < b.first; });
    // Clearing before reserve means growing copies no old attributes; if reserve then throws, the
    // map is left empty.
    clear();
    reserve(items.size());
    for (const NamedText& item : items) {
        emplace_hint(end(), std::piecewise_construct, std::forward_as_tuple(item.first),
                     std::forward_as_tuple(item.second));
    }
}

void AttributeMap::clear() noexcept
{
    destroy(begin(), end());
    size_ = 0;
}

void AttributeMap::reserve(size_type count)
{
    // Never shrinks: a count within the current capacity does nothing.
    if (count <= capacity_) {
        return;
    }
    // Size and capacity are stored in 32 bits, so a larger count could not be recorded.
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("AttributeMap::reserve");
    }
    Value* const data = allocate(count);
    try {
        // On failure only the raw block is freed, since constructCopies already destroyed its
        // copies; the map keeps its old storage.
        constructCopies(begin(), end(), data);
    } catch (...) {
        deallocate(data);
        throw;
    }
    replaceStorage(data, count);
}

// A short scan for the few attributes an element has; a binary search for
// more (they are in name order).
AttributeMap::size_type AttributeMap::indexOf(std::string_view name) const noexcept
{
    // With eight or fewer attributes a linear scan; size_ means absent, the value at and erase
    // test for.
    if (size_ <= 8) {
        for (size_type i = 0; i < size_; ++i) {
            if (data_[i].first == name) {
                return i;
            }
        }
        return size_;
    }
    // With names a0 to a9, looking up a5 gives 5 and matches; a55 gives 6, holding a6, so the
    // result is size_.
    const size_type i = lowerBound(name);
    return i != size_ && data_[i].first == name ? i : size_;
}

AttributeMap::size_type AttributeMap::lowerBound(std::string_view name) const noexcept
{
    // Comparing through string_view avoids building a std::string from the key.
    const Value* const found = std::lower_bound(
        begin(), end(), name, [](const Value& value, std::string_view key) { return std::string_view(value.first) < key; });
    return static_cast<size_type>(found - data_);
}

AttributeMap::size_type AttributeMap::upperBound(std::string_view name) const noexcept
{
    // Steps over one matching name at most: the result is the lower bound, plus one when the name
    // is there.
    size_type i = lowerBound(name);
    if (i < size_ && data_[i].first == name) {
        ++i;
    }
    return i;
}

std::string& AttributeMap::at(std::string_view name)
{
    const size_type i = indexOf(name);
    if (i == size_) {
        throw std::out_of_range("AttributeMap::at: no attribute \"" + std::string(name) + "\"");
    }
    return data_[i].second;
}

const std::string& AttributeMap::at(std::string_view name) const
{
    // Reuses the non-const lookup, which changes nothing, so the const_cast writes through
    // nothing.
    return const_cast<AttributeMap&>(*this).at(name);
}

std::string& AttributeMap::operator[](const std::string& name) { return try_emplace(name).first->second; }

std::string& AttributeMap::operator[](std::string&& name)
{
    // One search finds both the existing pair and, when absent, the place that keeps name order
    // for the insert.
    const size_type at = lowerBound(name);
    if (at != size_ && data_[at].first == name) {
        return data_[at].second;
    }
    return insertAt(at, value_type(std::move(name), std::string()))->second;
}

// The new value goes in place when it is last and there is room; otherwise
// everything is copied to new storage (a key is const, so it cannot move), so
// that a failure leaves the map as it was.
AttributeMap::iterator AttributeMap::insertAt(size_type at, value_type&& value)
{
    // Appending in name order, such as a then b then c, costs no copies while capacity allows.
    if (at == size_ && size_ < capacity_) {
        ::new (static_cast<void*>(data_ + size_)) Value(std::move(value));
        return data_ + size_++;
    }
    // A full 32-bit size leaves no count for another attribute.
    if (size_ == std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("AttributeMap::insert");
    }
    // A middle insert with spare room still rebuilds at the same capacity; a full array doubles,
    // at least 4 and at most the 32-bit limit, so 0 grows to 4 and 5 to 10.
    const size_type capacity =
        size_ < capacity_ ? capacity_ : std::min<size_type>(std::max<size_type>(4, size_type(capacity_) * 2),
                                                           std::numeric_limits<std::uint32_t>::max());
    Value* const data = allocate(capacity);
    // Each nested catch undoes only what succeeded before it: the new pair, then the front copies,
    // then the raw block; the tail copies clean up themselves.
    try {
        constructCopies(begin(), begin() + at, data);
        try {
            ::new (static_cast<void*>(data + at)) Value(std::move(value));
            try {
                constructCopies(begin() + at, end(), data + at + 1);
            } catch (...) {
                data[at].~Value();
                throw;
            }
        } catch (...) {
            destroy(data, data + at);
            throw;
        }
    } catch (...) {
        deallocate(data);
        throw;
    }
    replaceStorage(data, capacity);
    // The new array holds the old pairs plus the inserted one, so the count grows only after it is
    // taken over.
    ++size_;
    return data_ + at;
}

// Callers pass storage that already holds the current size_ elements; size_ itself is left for
// them to adjust.
void AttributeMap::replaceStorage(value_type* data, size_type capacity) noexcept
{
    destroy(begin(), end());
    deallocate(data_);
    data_ = data;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

AttributeMap::iterator AttributeMap::erase(const_iterator position) { return erase(position, position + 1); }

// The kept attributes are copied to new storage (a key is const, so it
// cannot move), so that a failure leaves the map as it was.
AttributeMap::iterator AttributeMap::erase(const_iterator first, const_iterator last)
{
    // Indexes, not pointers, since the storage is replaced before the result is returned.
    const size_type from = static_cast<size_type>(first - data_);
    const size_type to = static_cast<size_type>(last - data_);
    if (from == to) {
        return data_ + from;
    }
    AttributeMap kept;
    kept.reserve(size_ - (to - from));
    constructCopies(begin(), begin() + from, kept.data_);
    // Counting the front copies before the second copy means kept's destructor destroys them if
    // that copy throws.
    kept.size_ = static_cast<std::uint32_t>(from);
    constructCopies(begin() + to, end(), kept.data_ + from);
    kept.size_ = static_cast<std::uint32_t>(size_ - (to - from));
    // The old storage goes with kept; the returned position is the pair that followed the erased
    // range, or the end.
    swap(kept);
    return data_ + from;
}

AttributeMap::size_type AttributeMap::erase(std::string_view name)
{
    // Returns how many attributes were erased: 0 when the name is absent, otherwise 1.
    const size_type i = indexOf(name);
    if (i == size_) {
        return 0;
    }
    erase(data_ + i);
    return 1;
}

void AttributeMap::swap(AttributeMap& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void AttributeMap::release() noexcept
{
    destroy(begin(), end());
    // Deleting a null pointer does nothing, so releasing a moved-from or empty map is harmless.
    deallocate(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

}  // namespace Quillstone::Soa::Common::Xml
