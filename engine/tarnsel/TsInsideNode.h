#pragma once

// A link of an intrusive doubly linked ring. A list is a ring through a
// sentinel link whose data is null; walks start at sentinel.next and stop at
// the first link whose data is null. A lone link is a ring of itself.
template <typename T>
class TsInsideNode {
public:
    explicit TsInsideNode(T value = T()) : data(value) {}
    // A link that dies inside a ring takes itself out, so the ring never
    // points at freed memory.
    virtual ~TsInsideNode() { Remove(); }
    TsInsideNode(const TsInsideNode&) = delete;
    TsInsideNode& operator=(const TsInsideNode&) = delete;

    bool InList() const { return next != this; }

    void InsertBefore(TsInsideNode* link)
    {
        link->Remove();
        link->next = this;
        link->prev = prev;
        prev->next = link;
        prev = link;
    }
    void InsertAfter(TsInsideNode* link)
    {
        link->Remove();
        next->InsertBefore(link);
    }
    void Remove()
    {
        prev->next = next;
        next->prev = prev;
        next = this;
        prev = this;
    }

    TsInsideNode* next = this;
    TsInsideNode* prev = this;
    T data;
};
