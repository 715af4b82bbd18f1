#pragma once

#include <interface/Message/Types/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <map>
#include <set>
#include <string>

namespace Message {

// The object view over model type T: the one way a controller, view or
// widget owns objects of T (it alone applies adds, changes and removals and
// announces them) or follows objects that another participant owns (it asks
// the owner for changes and hears about them).
//
// A view is a base of its participant, whose most-derived class names the
// shared agent. It consists of five endpoints: the Observer half (hears
// Added, Changed, Removed of the objects it follows) with its adder (hears
// every Added of T once switched on), and the Owner half (answers Add,
// Change, Remove of the objects it owns) with its adder (offered every Add
// of T once switched on) and its enumerator. `objects` maps each followed
// object to its mutable pointer when the view owns it, to null when it only
// observes it. The view never copies an object into its table, and never
// deletes one.
//
// Hooks run in three sequences, alike for owners and followers:
//   start:  added(o), changed(o, empty, o), changed(o), changed()
//   change: changed(o, old, o), changed(o, old), changed(o), changed()
//   end:    changed(o, o, empty), changed(o), changed(), removed(o)
// where `empty` is one default-constructed T shared by every view of T and
// `old` the previous state, valid only during the call.
//
// Preconditions (an object passed to forget, doChange, doRemove is alive,
// and held in `objects` for the last two; pointers are not null) are not
// tested in the normal flow; a broken one is fatal in debug builds and is
// logged and ignored otherwise, leaving the table as it was.
//
// All of it runs on the GUI thread.
template <class T>
class View : protected virtual PubSub::Agent {
public:
    class SetterChain;

    class Observer : public PubSub::Subscriber<Types::Added<T>, Types::Changed<T>, Types::Removed<T>>,
                     public PubSub::Publisher<Types::Add<T>, Types::Change<T>, Types::Remove<T>> {
    public:
        // Hands the view every Added of an object its half does not follow.
        class Adder : public PubSub::Subscriber<Types::Added<T>> {
        public:
            explicit Adder(View& view);
            ~Adder() override;
            void notify(const Types::Added<T>& message) override;

        private:
            View* view_;
        };

        explicit Observer(View& view);
        void notify(const Types::Added<T>& message) override;
        void notify(const Types::Changed<T>& message) override;
        void notify(const Types::Removed<T>& message) override;

        Adder adder;

    private:
        View* view_;
    };

    class Owner : public PubSub::Subscriber<Types::Add<T>, Types::Change<T>, Types::Remove<T>>,
                  public PubSub::Publisher<Types::Added<T>, Types::Changed<T>, Types::Removed<T>> {
    public:
        // Offers the view every Add of an object its half does not own.
        class Adder : public PubSub::Subscriber<Types::Add<T>> {
        public:
            explicit Adder(View& view);
            ~Adder() override;
            void notify(const Types::Add<T>& message) override;

        private:
            View* view_;
        };

        // Answers an enumeration with one Enumerated per owned object.
        class Enumerator : public PubSub::Subscriber<Types::Enumerate<T>>,
                           public PubSub::Publisher<Types::Enumerated<T>> {
        public:
            explicit Enumerator(View& view);
            void notify(const Types::Enumerate<T>& message) override;

        private:
            View& view_;
        };

        explicit Owner(View& view);
        void notify(const Types::Add<T>& message) override;
        void notify(const Types::Change<T>& message) override;
        void notify(const Types::Remove<T>& message) override;

        Adder adder;
        Enumerator enumerator;

    private:
        View* view_;
    };

    // Follows `object` at once when given one; sends nothing.
    explicit View(const T* object = nullptr);
    // Forgets what is left in the table, silently, and leaves the
    // dispatcher. Publishes nothing and deletes nothing.
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Hooks; the two one-object forms forward to the forms without arguments.
    virtual void added(const T* object) { added(); }
    virtual void removed(const T* object) { removed(); }
    virtual void changed(const T* object, const T* before) {}
    virtual void changed(const T* object, const T* before, const T* after) {}
    virtual void added() {}
    virtual void removed() {}
    virtual void changed() {}
    virtual void changed(const T* object) {}

    // The owner's answers; the defaults accept. An override accepts by
    // calling the default and refuses by not calling it.
    virtual void addRequested(T* object);
    virtual void changeRequested(T* object, T* wanted);
    virtual void removeRequested(T* object);

    // Starts and stops following an object; local, sends nothing.
    void observe(const T* object);
    void forget(const T* object);

    // As owner (own true) the view takes the object and announces it; else
    // it follows the object and asks the owner of T's objects to take it.
    // The object must outlive its time in every table.
    void doAdd(T* object, bool own);
    // Gives `target` the state of `wanted`: moved in directly when the view
    // owns the target (leaving `wanted` empty), asked of the owner otherwise
    // (leaving `wanted` as it was).
    void doChange(const T* target, T* wanted);
    // As owner announces the removal first and then drops the object;
    // otherwise asks the owner to. Never deletes the object.
    void doRemove(const T* object);

    // An edit chain on `object`, or on the followed object with the lowest
    // address when `object` is null.
    SetterChain change(const T* object = nullptr);

    // Every object of T that some view owns, asked of all views at once.
    std::set<const T*> enumerateAll();
    // Follows every object of T from now on, and those that exist already.
    void observeAll(bool = true);

    static const std::string& typeName();

protected:
    Observer observer;
    Owner owner;
    std::map<const T*, T*> objects;

private:
    void notify(const Types::Added<T>& message);
    void notify(const Types::Removed<T>& message);
    void notify(const Types::Change<T>& message);
    void notify(const Types::Enumerate<T>& message);

    void take(T* object);
    // The default-constructed T of the start and end sequences, made at
    // the first use.
    static const T* emptyObject();
    void runStart(const T* object);
    void runChange(const T* object, const T* old);
    void runEnd(const T* object);
    // The table entry of an object that a caller says the view holds.
    typename std::map<const T*, T*>::iterator held(const T* object, const char* operation);
};

// Edits a copy of an object, or prepares a new one, and commits it once,
// when the chain is destroyed: a change of the target, or an add.
template <class T>
class View<T>::SetterChain {
public:
    // An edit: copies the target. A null target gives a chain that commits
    // nothing (a broken precondition).
    SetterChain(View* view, const T* target);
    // An add of `object`, which outlives the chain.
    SetterChain(View* view, T* object, bool own);
    // Takes over the other chain's commit; the other commits nothing.
    SetterChain(SetterChain& other);
    SetterChain& operator=(const SetterChain&) = delete;
    // Commits when still armed. A commit that throws is logged, not passed on.
    ~SetterChain();

    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }

private:
    View* view_;
    bool armed_;
    bool own_;
    const T* target_;
    T* object_;
    T copy_;
};

}  // namespace Message

#include <interface/Message/View.inl>
