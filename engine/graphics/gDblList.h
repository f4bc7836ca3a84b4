// Intrusive doubly linked list: members derive from gDblListItem<T>; head = oldest, tail = newest.
#pragma once

template <class T> class gDblList;

// An item has one pair of links and so can be in one list of its type at a time. The flag is
// needed because a sole item has null neighbours, just like an unlinked one.
template <class T> class gDblListItem {
public:
    T* NextItem() const { return m_next; }
    T* PrevItem() const { return m_prev; }

private:
    friend class gDblList<T>;
    T* m_next = nullptr;
    T* m_prev = nullptr;
    bool m_linked = false;
};

template <class T> class gDblList {
public:
    T* Head() const { return m_head; }
    T* Tail() const { return m_tail; }
    int Count() const { return m_count; }

    // An item already linked is left where it is; use MoveToBack to renew its position.
    void PushBack(T* item)
    {
        gDblListItem<T>* link = item;
        if (link->m_linked)
            return;
        link->m_prev = m_tail;
        link->m_next = nullptr;
        if (m_tail)
            static_cast<gDblListItem<T>*>(m_tail)->m_next = item;
        else
            m_head = item;
        m_tail = item;
        link->m_linked = true;
        ++m_count;
    }

    // The item must belong to this list, as the flag does not tell which list holds it. Its links
    // are cleared, so a loop must fetch NextItem before removing.
    void Remove(T* item)
    {
        gDblListItem<T>* link = item;
        if (!link->m_linked)
            return;
        if (link->m_prev)
            static_cast<gDblListItem<T>*>(link->m_prev)->m_next = link->m_next;
        else
            m_head = link->m_next;
        if (link->m_next)
            static_cast<gDblListItem<T>*>(link->m_next)->m_prev = link->m_prev;
        else
            m_tail = link->m_prev;
        link->m_next = link->m_prev = nullptr;
        link->m_linked = false;
        --m_count;
    }

    // An unlinked item is simply appended.
    void MoveToBack(T* item)
    {
        Remove(item);
        PushBack(item);
    }

private:
    T* m_head = nullptr;
    T* m_tail = nullptr;
    int m_count = 0;
};
