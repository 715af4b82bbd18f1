#pragma once

#include <interface/EditorCollection/ContainerViewBase.h>

#include <algorithm>
#include <deque>

namespace EditorCollection {

// The view of the collection container of items of kind T, base of the
// collection controller, the scenes and the panels. It compares the old and
// the new state of every followed container and reports, in this order:
// itemsChanged (the item sequence differs, a reordering included),
// itemsAdded (new pointers, in the new order, repetitions kept),
// itemsRemoved (gone pointers, in the old order), categoriesChanged,
// itemsStatusChanged and itemCategoriesChanged. An arrival compares from
// an empty container, a departure to one. The callbacks do nothing here.
template <class T>
class View : protected ContainerViewBase<Container<T>> {
public:
    using Items = std::deque<const T*>;
    using ContainerViewBase<Container<T>>::changed;

    void changed(const Container<T>* container, const Container<T>* old, const Container<T>* current) override {
        if (old->items != current->items)
            itemsChanged(container);
        const Items added = missing(current->items, old->items);
        if (!added.empty())
            itemsAdded(added);
        const Items removed = missing(old->items, current->items);
        if (!removed.empty())
            itemsRemoved(removed);
        if (old->categories != current->categories)
            categoriesChanged();
        if (old->item2status != current->item2status)
            itemsStatusChanged();
        if (old->item2categories != current->item2categories)
            itemCategoriesChanged();
    }

    virtual void itemsChanged(const Container<T>* container) {}
    virtual void itemsAdded(const Items& items) {}
    virtual void itemsRemoved(const Items& items) {}
    virtual void categoriesChanged() {}
    virtual void itemsStatusChanged() {}
    virtual void itemCategoriesChanged() {}

private:
    // The entries of `from`, in order, whose pointer `other` lacks.
    static Items missing(const Items& from, const Items& other) {
        Items result;
        for (const T* item : from)
            if (std::find(other.begin(), other.end(), item) == other.end())
                result.push_back(item);
        return result;
    }
};

}  // namespace EditorCollection
