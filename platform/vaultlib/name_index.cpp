#include "vaultlib.h"

namespace vaultlib {

bool DboNameIndex::Insert(DboObject& object) {
    const std::string_view name = nameOf_(object).str();
    if (Find(name) != nullptr) {
        return false;
    }
    objects_.Insert(name, &object);
    last_ = &object;
    return true;
}

DboObject* DboNameIndex::Find(std::string_view name) const {
    if (last_ != nullptr && nameOf_(*last_).str() == name) {
        return last_;
    }
    DboObject* const* found = objects_.Find(name);
    return found != nullptr ? *found : nullptr;
}

}  // namespace vaultlib
