#pragma once

#include <memory>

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

}  // namespace tarnsel
