#include "Classes.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

std::string TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void ComponentDeleter::operator()(TComponent* component) const {
    if (!component) return;
    component->BeforeDestruction();
    std::unique_ptr<TComponent> holder(component);
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
    BeginDestroy();
    DestroyComponents();
}

void TComponent::BeginDestroy() {
    if (destroying_) return;
    destroying_ = true;
    // Tell the partners first (they drop their references), then the owner.
    auto partners = std::move(freeNotifies_);
    for (TComponent* c : partners) {
        auto& back = c->freeNotifies_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        c->Notification(this, TOperation::opRemove);
    }
    if (owner_) owner_->Notification(this, TOperation::opRemove);
    if (clearField_) {
        auto clear = std::move(clearField_);
        clear();
    }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // Move it out first: its destructor may look at our list.
        Owned<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : components_)
        if (SameTextAscii(c->Name(), name)) return c.get();
    return nullptr;
}

TComponent* TComponent::InsertComponent(Owned<TComponent> component) {
    TComponent* raw = component.get();
    components_.push_back(std::move(component));
    Notification(raw, TOperation::opInsert);
    return raw;
}

void TComponent::Free() {
    if (!owner_) throw EInvalidOperation("Free: the component has no owner");
    auto& list = owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) throw EInvalidOperation("Free: the component is not in its owner's list");
    Owned<TComponent> holder = std::move(*it);
    list.erase(it);
    holder.reset();  // `this` is gone from here on
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    auto add = [](std::vector<TComponent*>& v, TComponent* c) {
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    };
    add(freeNotifies_, component);
    add(component->freeNotifies_, this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    auto drop = [](std::vector<TComponent*>& v, TComponent* c) {
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    };
    drop(freeNotifies_, component);
    drop(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent*, TOperation) {}

int TStringList::Add(const std::string& s, TObject* object) {
    items_.push_back({s, object});
    return Count() - 1;
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EInvalidOperation("TStringList: index out of range");
    items_.erase(items_.begin() + index);
}

int TStringList::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].text == s) return i;
    return -1;
}

void TStringList::SetCommaText(const std::string& text) {
    items_.clear();
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && blank(text[i])) ++i;
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            while (i < n && text[i] != ',') ++i;  // anything after the closing quote is dropped
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',') ++i;
            std::size_t end = i;
            while (end > start && blank(text[end - 1])) --end;
            item = text.substr(start, end - start);
        }
        Add(item);
        if (i < n) ++i;  // the comma
        while (i < n && blank(text[i])) ++i;
    }
}
