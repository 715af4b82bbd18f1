#pragma once

#include <interface/EditorCollection/ContainerViewBase.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <unordered_set>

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
    // The entries of `from`, in order, whose pointer `other` lacks. The
    // common start of the two is skipped (a registration only appends),
    // and a short rest is looked up one by one.
    static Items missing(const Items& from, const Items& other) {
        const auto rest = std::mismatch(from.begin(), from.end(), other.begin(), other.end()).first;
        Items result;
        if (std::distance(rest, from.end()) <= kLinearLookups) {
            for (auto it = rest; it != from.end(); ++it)
                if (std::find(other.begin(), other.end(), *it) == other.end())
                    result.push_back(*it);
            return result;
        }
        const std::unordered_set<const T*> held(other.begin(), other.end());
        for (auto it = rest; it != from.end(); ++it)
            if (!held.count(*it))
                result.push_back(*it);
        return result;
    }

    static constexpr long kLinearLookups = 8;
};

}  // namespace EditorCollection
