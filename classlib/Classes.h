// Component model of the class library: objects, owned components, free
// notification and event delegates. Portable (no Windows header).
//
// Events are std::function delegates whose first argument is the firing object
// (`Sender`); bind a form's handler with Bind(this, &TMyForm::Handler) so that a
// handler shared by several components can tell them apart by Sender and read
// Sender->Name().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/SysUtils.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    // The C++ class name ("TPlZorveMain"); forms register their window class under it.
    virtual std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a member function as an event handler: Bind(this, &TMain::Exit1Click).
template <class C, class R, class... Args>
std::function<R(Args...)> Bind(C* object, R (C::*method)(Args...)) {
    return [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
}

enum class TOperation { opInsert, opRemove };

class TComponent;
// Destroys a component the way its owner does: BeforeDestruction first (events
// such as OnDestroy run while the whole object still exists), then delete.
struct ComponentDeleter {
    void operator()(TComponent* component) const;
};
template <class T>
using Owned = std::unique_ptr<T, ComponentDeleter>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Tag = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index).get(); }
    TComponent* FindComponent(const std::string& name) const;

    // Takes ownership of a component created with this as its owner.
    TComponent* InsertComponent(Owned<TComponent> component);
    // Destroys this component through its owner (which holds it). The owner's
    // field registered with BindField is set to nullptr.
    void Free();

    // `field` (a member of the owner that points at this component) is cleared
    // when this component is destroyed, so code can test "no main menu".
    template <class T>
    void BindField(T*& field) {
        clearField_ = [&field] { field = nullptr; };
    }

    // Ask to be told (Notification with opRemove) when `component` is destroyed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Called after a form has created all its declared components.
    virtual void Loaded() {}
    // Called by the factory once the most derived constructor has finished.
    virtual void AfterConstruction() {}
    // Called before the destructor: tells the partners and the owner. Forms
    // also fire OnDestroy and destroy what they own here.
    virtual void BeforeDestruction() { BeginDestroy(); }
    bool Destroying() const { return destroying_; }

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    // Destroys the owned components, last created first. Derived destructors
    // call it while their own parts (window handles) still exist.
    void DestroyComponents();
    // Run at the start of the most derived destructor: marks the component as
    // going away and tells everybody who asked.
    void BeginDestroy();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<Owned<TComponent>> components_;
    std::vector<TComponent*> freeNotifies_;  // both directions, as the pairs are symmetric
    std::function<void()> clearField_;
    bool destroying_ = false;
};

// Creates a component owned by `owner` (which must not be null) and returns it.
template <class T, class... Args>
T* Create(TComponent* owner, Args&&... args) {
    if (!owner) throw EInvalidOperation("Create: a component needs an owner");
    Owned<TComponent> holder(std::make_unique<T>(owner, std::forward<Args>(args)...).release());
    T* raw = static_cast<T*>(holder.get());
    owner->InsertComponent(std::move(holder));
    raw->AfterConstruction();
    return raw;
}

// A component without owner (the application object, a test's root).
template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    Owned<T> holder(std::make_unique<T>(nullptr, std::forward<Args>(args)...).release());
    holder->AfterConstruction();
    return holder;
}

// Strings with one object pointer each (not owned).
class TStringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    int Add(const std::string& s, TObject* object = nullptr);
    void Delete(int index);
    void Clear() { items_.clear(); }
    // Case-sensitive, as the lists of this program hold exact class names.
    int IndexOf(const std::string& s) const;
    const std::string& Strings(int index) const { return items_.at(index).text; }
    void SetString(int index, std::string s) { items_.at(index).text = std::move(s); }
    TObject* Objects(int index) const { return items_.at(index).object; }
    void SetObject(int index, TObject* object) { items_.at(index).object = object; }
    // Replaces the list by the items of a comma text: items separated by ',';
    // blanks and control characters around an item are skipped; "..." quotes an
    // item that may hold commas and blanks, "" inside it being one quote; a
    // trailing comma adds no item.
    void SetCommaText(const std::string& text);

private:
    struct Item {
        std::string text;
        TObject* object;
    };
    std::vector<Item> items_;
};
