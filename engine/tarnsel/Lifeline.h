#pragma once

#include <memory>
#include <type_traits>

namespace tarnsel {

// Lets code that refers to an object without owning it notice that the
// object is gone: Life expires when the object is destroyed. Copies have a
// life of their own.
class Lifeline {
public:
    std::weak_ptr<char> Life() const { return m_life; }

protected:
    Lifeline() = default;
    Lifeline(const Lifeline&) : Lifeline() {}
    Lifeline& operator=(const Lifeline&) { return *this; }
    ~Lifeline() = default;

    // Ends the life at once: a destructor that calls out (to listeners, to
    // managers) before its object is gone shows them it is going.
    void EndLife() { m_life.reset(); }

private:
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

// Scripts hold objects with a lifeline only through the script API's
// handles, which notice their end (scriptapi/ScriptApi.h). The binding
// library would hand one out as a bare or uniquely owned pointer through
// get_pointer; found by argument-dependent lookup for every such class, these
// make each of those paths fail to compile.
template <class T, std::enable_if_t<std::is_base_of_v<Lifeline, T>, int> = 0>
void get_pointer(T*) = delete;
template <class T, std::enable_if_t<std::is_base_of_v<Lifeline, T>, int> = 0>
void get_pointer(const std::unique_ptr<T>&) = delete;

}  // namespace tarnsel
