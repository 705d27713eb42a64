#pragma once

#include <memory>
#include <set>
#include <vector>

namespace tarnsel {

template <typename L>
class Publisher;

// Base of a listener type L (L derives from Listener<L>): it knows every
// publisher that may still call it, so that destroying it leaves them all.
template <typename L>
class Listener {
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener()
    {
        const std::set<Publisher<L>*> publishers = m_publishers;
        for (Publisher<L>* publisher : publishers) publisher->Forget(this);
    }

private:
    friend class Publisher<L>;
    // The publishers whose subscriber set or notification snapshot holds it.
    std::set<Publisher<L>*> m_publishers;
};

// The subscriber set of one publisher, notified through a snapshot: a
// listener subscribed or unsubscribed while a notification runs is told,
// or not, from the next notification on. A listener destroyed meanwhile is
// not called again, and a publisher destroyed by one of its listeners stops
// its notification.
template <typename L>
class Publisher {
public:
    Publisher() = default;
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;
    ~Publisher()
    {
        for (Listener<L>* listener : m_listeners) listener->m_publishers.erase(this);
        for (Listener<L>* listener : m_snapshot) listener->m_publishers.erase(this);
        m_listeners.clear();
        m_snapshot.clear();
    }

    void AddListener(L* listener)
    {
        if (!listener) return;
        Listener<L>* base = listener;
        m_listeners.insert(base);
        base->m_publishers.insert(this);
        m_snapshotValid = false;
    }

    void RemoveListener(L* listener)
    {
        if (!listener) return;
        Listener<L>* base = listener;
        m_listeners.erase(base);
        // Still in the snapshot, it must be able to leave it when destroyed.
        if (!m_snapshot.count(base)) base->m_publishers.erase(this);
        m_snapshotValid = false;
    }

    bool HasListener(const L* listener) const
    {
        return m_listeners.count(const_cast<L*>(listener)) != 0;
    }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // Calls call(L*) for each listener of the snapshot, taken anew when the
    // subscriber set has changed. False when a listener destroyed the
    // publisher: the caller must not touch its owner any more.
    template <typename Call>
    bool Notify(Call call)
    {
        if (!m_snapshotValid) RefreshSnapshot();
        const std::weak_ptr<char> life = m_life;
        const std::vector<Listener<L>*> order(m_snapshot.begin(), m_snapshot.end());
        for (Listener<L>* listener : order) {
            // Gone from the snapshot: destroyed by an earlier listener.
            if (!m_snapshot.count(listener)) continue;
            call(static_cast<L*>(listener));
            if (life.expired()) return false;
        }
        return true;
    }

private:
    friend class Listener<L>;

    void RefreshSnapshot()
    {
        for (Listener<L>* listener : m_snapshot)
            if (!m_listeners.count(listener)) listener->m_publishers.erase(this);
        m_snapshot = m_listeners;
        m_snapshotValid = true;
    }

    void Forget(Listener<L>* listener)
    {
        m_listeners.erase(listener);
        m_snapshot.erase(listener);
        m_snapshotValid = false;
    }

    std::set<Listener<L>*> m_listeners;
    bool m_snapshotValid = false;
    std::set<Listener<L>*> m_snapshot;
    // Expires with the publisher; a running notification watches it.
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

}  // namespace tarnsel
