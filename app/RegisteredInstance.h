#pragma once

// Base of a class whose getInstance reaches the object alive now: an object
// registers itself when it is made and unregisters when it goes (unless a
// newer one has taken its place), so the owner decides its life and nobody
// reaches it once it is deleted. See app/Game.h for where it is used.
template <class T>
class RegisteredInstance {
public:
    RegisteredInstance(const RegisteredInstance&) = delete;
    RegisteredInstance& operator=(const RegisteredInstance&) = delete;

protected:
    RegisteredInstance() { s_current = this; }
    ~RegisteredInstance()
    {
        if (s_current == this) s_current = nullptr;
    }

    // The object registered now; null when there is none.
    static T* registered() { return static_cast<T*>(s_current); }

private:
    static inline RegisteredInstance* s_current = nullptr;
};
