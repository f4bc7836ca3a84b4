// Singly linked list of item pointers. The clearing operations (and the destructor)
// delete the items; the list's user owns them until then.
#pragma once

template <class T>
class gList {
public:
    struct Node {
        T* item;
        Node* next;
    };

    gList() = default;
    gList(const gList&) = delete;
    gList& operator=(const gList&) = delete;
    ~gList() { ClearStrings(); }

    // Links a new node holding item after the last node.
    void PushBack(T* item)
    {
        Node* node = new Node{item, nullptr};
        Node** link = &m_head;
        while (*link)
            link = &(*link)->next;
        *link = node;
    }

    // Deletes every item (through its destructor, virtual for class hierarchies) and node.
    void Clear()
    {
        while (m_head) {
            Node* next = m_head->next;
            delete m_head->item;
            delete m_head;
            m_head = next;
        }
    }

    // For lists of strings: frees every item's text, the item and the node.
    void ClearStrings() { Clear(); }

    Node* Head() const { return m_head; }
    bool IsEmpty() const { return m_head == nullptr; }

private:
    Node* m_head = nullptr;
};
