// Shared ownership of host objects. The reference counts live in the host's pool, not in the
// objects, so that any object the host hands out can be shared without a base class of its own.
#pragma once

#include <type_traits>
#include <utility>

class HT_SPMem_Pool {
public:
    // Adds a reference to the object and returns the new count.
    static long add_reference(const void* object);
    // Drops a reference and returns the remaining count; 0 means the caller deletes the object.
    static long release(const void* object);
    // Current count; 0 for an object the pool does not know.
    static long count(const void* object);
};

template <class T> class HT_Smart_Pointer {
public:
    HT_Smart_Pointer() = default;
    // Takes a raw pointer the caller owns; the handle now holds the first (or a further) reference.
    explicit HT_Smart_Pointer(T* object) : m_object(object) { retain(); }
    HT_Smart_Pointer(const HT_Smart_Pointer& other) : m_object(other.m_object) { retain(); }
    HT_Smart_Pointer(HT_Smart_Pointer&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    HT_Smart_Pointer(const HT_Smart_Pointer<U>& other) : m_object(other.get()) {
        retain();
    }
    ~HT_Smart_Pointer() { drop(); }

    HT_Smart_Pointer& operator=(HT_Smart_Pointer other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool is_null() const { return m_object == nullptr; }
    void reset() { HT_Smart_Pointer().swap(*this); }
    void swap(HT_Smart_Pointer& other) noexcept { std::swap(m_object, other.m_object); }

    // The reference count the pool holds for the object (0 for an empty handle).
    long use_count() const { return m_object ? HT_SPMem_Pool::count(key()) : 0; }

private:
    // Handles of a base and a derived class share one count: the key is the complete object.
    const void* key() const {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(m_object);
        else
            return m_object;
    }
    void retain() {
        if (m_object)
            HT_SPMem_Pool::add_reference(key());
    }
    void drop() {
        if (m_object && HT_SPMem_Pool::release(key()) == 0)
            delete m_object;
        m_object = nullptr;
    }

    T* m_object = nullptr;
};

template <class T, class U> HT_Smart_Pointer<T> HT_Dynamic_Cast(const HT_Smart_Pointer<U>& handle) {
    T* cast = dynamic_cast<T*>(handle.get());
    return cast ? HT_Smart_Pointer<T>(cast) : HT_Smart_Pointer<T>();
}
