/*
 * Finds objects by name through a hash table that holds pointers, reading the name from the object
 * at each comparison. An object must therefore stay alive and keep its name while it is in the
 * index.
 */
#include "vaultlib.h"

namespace vaultlib {
namespace {

std::size_t HashOf(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

}  // namespace

bool DboNameIndex::Insert(DboObject& object) {
    const std::string_view name = nameOf_(object).str();
    if (Find(name) != nullptr) {
        return false;
    }
    objects_.Insert(HashOf(name), &object);
    last_ = &object;
    return true;
}

DboObject* DboNameIndex::Find(std::string_view name) const {
    if (last_ != nullptr && nameOf_(*last_).str() == name) {
        return last_;
    }
    // Different names can share a hash, so the name itself decides.
    DboObject* const* found = objects_.Find(
        HashOf(name), [&](const DboObject* object) { return nameOf_(*object).str() == name; });
    return found != nullptr ? *found : nullptr;
}

}  // namespace vaultlib
