#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <memory>

namespace tarnsel {

// A pointer, not owning, to an object with a lifeline: it reads null once
// the object is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : m_object(object), m_life(object ? object->Life() : std::weak_ptr<char>())
    {
    }

    T* get() const { return m_life.expired() ? nullptr : m_object; }

private:
    T* m_object = nullptr;
    std::weak_ptr<char> m_life;
};

}  // namespace tarnsel
