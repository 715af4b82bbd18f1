// Member definitions of Message::View; included by View.h only.

#include <glog/logging.h>

#include <exception>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Message {

namespace details {

// Exchanges the states of two values through one temporary, by moves only:
// each value keeps its address and its object id.
template <class T>
void exchange(T& first, T& second) {
    T temporary(std::move(first));
    first = std::move(second);
    second = std::move(temporary);
}

template <class T>
const PubSub::Object* routing(const T* object) {
    return object;
}

template <class M>
void publish(const M& message) {
    PubSub::Dispatcher::instance()->dispatch(message);
}

}  // namespace details

// ---- Observer half ----------------------------------------------------------

template <class T>
View<T>::Observer::Adder::Adder(View& view) : PubSub::Agent(static_cast<const PubSub::Agent&>(view)),
                                              view_(&view) {}

template <class T>
View<T>::Observer::Adder::~Adder() {
    if (this->isSubscribed(typeName()))
        this->unsubscribeAll(typeName());
}

template <class T>
void View<T>::Observer::Adder::notify(const Types::Added<T>& message) {
    if (!view_->observer.isSubscribed(details::routing(message.object)))
        view_->notify(message);
}

template <class T>
View<T>::Observer::Observer(View& view)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(view)), adder(view), view_(&view) {}

template <class T>
void View<T>::Observer::notify(const Types::Added<T>& message) {
    view_->notify(message);
}

template <class T>
void View<T>::Observer::notify(const Types::Changed<T>& message) {
    view_->runChange(message.object, message.previous);
}

template <class T>
void View<T>::Observer::notify(const Types::Removed<T>& message) {
    view_->notify(message);
}

// ---- Owner half ---------------------------------------------------------------

template <class T>
View<T>::Owner::Adder::Adder(View& view) : PubSub::Agent(static_cast<const PubSub::Agent&>(view)),
                                           view_(&view) {}

template <class T>
View<T>::Owner::Adder::~Adder() {
    if (this->isSubscribed(typeName()))
        this->unsubscribeAll(typeName());
}

template <class T>
void View<T>::Owner::Adder::notify(const Types::Add<T>& message) {
    if (!view_->owner.isSubscribed(details::routing(message.object)))
        view_->addRequested(message.value);
}

template <class T>
View<T>::Owner::Enumerator::Enumerator(View& view)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(view)), view_(view) {
    this->subscribeAll(typeName());
}

template <class T>
void View<T>::Owner::Enumerator::notify(const Types::Enumerate<T>& message) {
    view_.notify(message);
}

template <class T>
View<T>::Owner::Owner(View& view)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(view)), adder(view), enumerator(view), view_(&view) {}

template <class T>
void View<T>::Owner::notify(const Types::Add<T>& message) {
    view_->addRequested(message.value);
}

template <class T>
void View<T>::Owner::notify(const Types::Change<T>& message) {
    view_->notify(message);
}

template <class T>
void View<T>::Owner::notify(const Types::Remove<T>& message) {
    auto entry = view_->objects.find(message.object);
    if (entry == view_->objects.end() || !entry->second) {
        LOG(WARNING) << "Remove request for an object that the view does not own: " << typeName();
        return;
    }
    view_->removeRequested(entry->second);
}

// ---- The view -----------------------------------------------------------------

template <class T>
View<T>::View(const T* object) : observer(*this), owner(*this) {
    if (object)
        observe(object);
}

template <class T>
View<T>::~View() {
    // Forgets every entry as forget() would, but without the hooks: during
    // destruction they would reach only the defaults, which do nothing, and
    // calling them here invites compilers to devirtualize into the gone
    // overrides. The followed objects may be gone already, so none of them
    // is touched: the observer leaves the dispatcher when it is destroyed,
    // with the routing objects it recorded when it subscribed.
    objects.clear();
}

template <class T>
const std::string& View<T>::typeName() {
    static const std::string name = typeid(T).name();
    return name;
}

template <class T>
const T* View<T>::emptyObject() {
    // Never destroyed: a hook may still run as the program exits.
    static const T* const none = new T();
    return none;
}

template <class T>
void View<T>::runStart(const T* object) {
    changed(object, emptyObject(), object);
    changed(object);
    changed();
}

template <class T>
void View<T>::runChange(const T* object, const T* old) {
    changed(object, old, object);
    changed(object, old);
    changed(object);
    changed();
}

template <class T>
void View<T>::runEnd(const T* object) {
    changed(object, object, emptyObject());
    changed(object);
    changed();
    removed(object);
}

template <class T>
typename std::map<const T*, T*>::iterator View<T>::held(const T* object, const char* operation) {
    auto entry = objects.find(object);
    if (entry == objects.end())
        LOG(DFATAL) << operation << " of a " << typeName() << " that the view does not hold";
    return entry;
}

template <class T>
void View<T>::observe(const T* object) {
    if (!object) {
        LOG(DFATAL) << "observe of a null " << typeName();
        return;
    }
    objects.emplace(object, nullptr);  // an owned entry stays owned
    observer.subscribe(details::routing(object));
    added(object);
    runStart(object);
}

template <class T>
void View<T>::forget(const T* object) {
    if (!object) {
        LOG(DFATAL) << "forget of a null " << typeName();
        return;
    }
    objects.erase(object);
    observer.unsubscribe(details::routing(object));
    runEnd(object);
}

template <class T>
void View<T>::notify(const Types::Added<T>& message) {
    const T* object = message.object;
    if (!observer.isSubscribed(details::routing(object)))
        observer.subscribe(details::routing(object));
    objects.emplace(object, nullptr);  // an owned entry stays owned
    added(object);
    runStart(object);
}

template <class T>
void View<T>::notify(const Types::Removed<T>& message) {
    const T* object = message.object;
    runEnd(object);
    objects.erase(object);
    observer.unsubscribe(details::routing(object));
}

template <class T>
void View<T>::take(T* object) {
    objects[object] = object;
    added(object);
    runStart(object);
    owner.subscribe(details::routing(object));
    details::publish(Types::Added<T>(object));
}

template <class T>
void View<T>::doAdd(T* object, bool own) {
    if (!object) {
        LOG(DFATAL) << "doAdd of a null " << typeName();
        return;
    }
    if (own) {
        take(object);
        return;
    }
    observer.subscribe(details::routing(object));
    details::publish(Types::Add<T>(object));
}

template <class T>
void View<T>::doChange(const T* target, T* wanted) {
    const auto entry = held(target, "doChange");
    if (entry == objects.end() || !wanted)
        return;
    T* owned = entry->second;
    if (!owned) {
        details::publish(Types::Change<T>(target, wanted));
        return;
    }
    T old;
    details::exchange(old, *owned);
    details::exchange(*owned, *wanted);
    runChange(owned, &old);
    details::publish(Types::Changed<T>(owned, &old));
}

template <class T>
void View<T>::doRemove(const T* object) {
    const auto entry = held(object, "doRemove");
    if (entry == objects.end())
        return;
    if (!entry->second) {
        details::publish(Types::Remove<T>(object));
        return;
    }
    details::publish(Types::Removed<T>(object));
    owner.unsubscribe(details::routing(object));
    runEnd(object);
    objects.erase(object);
}

template <class T>
void View<T>::addRequested(T* object) {
    if (!object) {
        LOG(DFATAL) << "addRequested of a null " << typeName();
        return;
    }
    take(object);
}

template <class T>
void View<T>::changeRequested(T* object, T* wanted) {
    if (!object || !wanted) {
        LOG(DFATAL) << "changeRequested of a null " << typeName();
        return;
    }
    details::exchange(*wanted, *object);
    runChange(object, wanted);
    details::publish(Types::Changed<T>(object, wanted));
}

template <class T>
void View<T>::removeRequested(T* object) {
    if (!object) {
        LOG(DFATAL) << "removeRequested of a null " << typeName();
        return;
    }
    details::publish(Types::Removed<T>(object));
    runEnd(object);
    objects.erase(object);
    owner.unsubscribe(details::routing(object));
}

template <class T>
void View<T>::notify(const Types::Change<T>& message) {
    auto entry = objects.find(message.object);
    if (entry == objects.end() || !entry->second || !message.value) {
        LOG(WARNING) << "Change request for an object that the view does not own: " << typeName();
        return;
    }
    T* owned = entry->second;
    T copy(*message.value);
    changeRequested(owned, &copy);
}

template <class T>
void View<T>::notify(const Types::Enumerate<T>&) {
    // Answers from a snapshot: receivers must not, but could, change the table.
    std::vector<const T*> owned;
    for (const auto& entry : objects)
        if (entry.second)
            owned.push_back(entry.first);
    for (const T* object : owned)
        details::publish(Types::Enumerated<T>(object));
}

template <class T>
std::set<const T*> View<T>::enumerateAll() {
    class Collector : public PubSub::Subscriber<Types::Enumerated<T>> {
    public:
        explicit Collector(const PubSub::Agent& actsFor) : PubSub::Agent(actsFor) {
            this->subscribeAll(typeName());
        }
        void notify(const Types::Enumerated<T>& message) override { found.insert(message.object); }
        std::set<const T*> found;
    };
    Collector collector(*this);
    details::publish(Types::Enumerate<T>());
    return collector.found;
}

template <class T>
void View<T>::observeAll(bool) {
    observer.adder.subscribeAll(typeName());
    for (const T* object : enumerateAll())
        observe(object);
}

template <class T>
typename View<T>::SetterChain View<T>::change(const T* object) {
    if (!object) {
        if (objects.empty()) {
            LOG(DFATAL) << "change of the first " << typeName() << " of a view that follows none";
            return SetterChain(this, static_cast<const T*>(nullptr));
        }
        object = objects.begin()->first;
    }
    return SetterChain(this, object);
}

// ---- Setter chain -------------------------------------------------------------

template <class T>
View<T>::SetterChain::SetterChain(View* view, const T* target)
    : view_(view), armed_(target != nullptr), own_(false), target_(target),
      object_(nullptr), copy_(target ? T(*target) : T()) {
    if (!target)
        LOG(DFATAL) << "edit chain on a null " << typeName();
    object_ = &copy_;
}

template <class T>
View<T>::SetterChain::SetterChain(View* view, T* object, bool own)
    : view_(view), armed_(object != nullptr), own_(own), target_(nullptr), object_(object ? object : &copy_) {
    if (!object)
        LOG(DFATAL) << "add chain of a null " << typeName();
}

template <class T>
View<T>::SetterChain::SetterChain(SetterChain& other)
    : view_(other.view_), armed_(other.armed_), own_(other.own_), target_(other.target_),
      object_(other.object_), copy_(other.copy_) {
    if (other.object_ == &other.copy_)
        object_ = &copy_;
    other.armed_ = false;
}

template <class T>
View<T>::SetterChain::~SetterChain() {
    if (!armed_)
        return;
    try {
        if (target_)
            view_->doChange(target_, object_);
        else
            view_->doAdd(object_, own_);
    } catch (const std::exception& e) {
        LOG(ERROR) << "A change of a " << typeName() << " failed: " << e.what();
    } catch (...) {
        LOG(ERROR) << "A change of a " << typeName() << " failed";
    }
}

}  // namespace Message
