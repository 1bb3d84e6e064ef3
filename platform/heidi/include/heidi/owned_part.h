// Holders of the parts that a host container owns. Getters hand out shared handles to the held
// objects; a copy of the container (its clone) gets deep copies instead of shared parts.
#pragma once

#include <heidi/smart_pointer.h>

#include <utility>
#include <vector>

template <class T> class HT_Owned_Part {
public:
    HT_Owned_Part() = default;
    HT_Owned_Part(const HT_Owned_Part& other) : m_handle(copy_of(other.m_handle.get())) {}
    HT_Owned_Part& operator=(const HT_Owned_Part& other) {
        HT_Owned_Part copy(other);
        m_handle.swap(copy.m_handle);
        return *this;
    }

    // Takes ownership (null empties the holder).
    void adopt(T* object) { m_handle = HT_Smart_Pointer<T>(object); }
    // Holds a deep copy; the caller keeps its own object.
    void copy_from(const T* object) { m_handle = copy_of(object); }
    const HT_Smart_Pointer<T>& handle() const { return m_handle; }

private:
    static HT_Smart_Pointer<T> copy_of(const T* object) {
        return object ? HT_Smart_Pointer<T>(object->clone()) : HT_Smart_Pointer<T>();
    }

    HT_Smart_Pointer<T> m_handle;
};

template <class T> class HT_Owned_List {
public:
    HT_Owned_List() = default;
    HT_Owned_List(const HT_Owned_List& other) {
        for (const auto& item : other.m_items)
            add_copy(*item);
    }
    HT_Owned_List& operator=(const HT_Owned_List& other) {
        HT_Owned_List copy(other);
        m_items.swap(copy.m_items);
        return *this;
    }

    int count() const { return static_cast<int>(m_items.size()); }
    // An empty handle for an index outside the list.
    HT_Smart_Pointer<T> get(int index) const {
        if (index < 0 || index >= count())
            return HT_Smart_Pointer<T>();
        return m_items[static_cast<std::size_t>(index)];
    }
    // Appends a deep copy and returns the handle of the held copy.
    HT_Smart_Pointer<T> add_copy(const T& item) { return adopt(item.clone()); }
    // Appends the object itself, which the list now owns.
    HT_Smart_Pointer<T> adopt(T* item) {
        HT_Smart_Pointer<T> handle(item);
        m_items.push_back(handle);
        return handle;
    }
    void clear() { m_items.clear(); }
    // First element for which the predicate holds; empty handle when none.
    template <class Predicate> HT_Smart_Pointer<T> find_if(Predicate&& matches) const {
        for (const auto& item : m_items)
            if (matches(*item))
                return item;
        return HT_Smart_Pointer<T>();
    }

private:
    std::vector<HT_Smart_Pointer<T>> m_items;
};
