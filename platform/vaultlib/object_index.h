#pragma once
// The objects of a design file by identifier, as the reader registers and finds them: an
// open-addressing table of hashes and object pointers (the identifier is the object's own),
// where a design of 10^5 objects costs about one cache miss per object instead of the
// several of a table of linked nodes; and the object registered last, which is the one a
// record names most often (an alias its wire, a displayed property its owner).

#include <cstddef>
#include <string_view>
#include <vector>

#include "vaultlib.h"

namespace vaultlib {

class ObjectIndex {
  public:
    // False when another object has the same identifier.
    bool Insert(DboObject& object);
    // The object with identifier `id`, or nullptr.
    DboObject* Find(std::string_view id) const;

  private:
    struct Slot {
        std::size_t hash = 0;
        DboObject* object = nullptr;  // nullptr: free
    };
    void Grow();
    void Place(Slot slot);

    std::vector<Slot> slots_;  // a power of two of them, at most half used
    std::size_t used_ = 0;
    DboObject* last_ = nullptr;
};

}  // namespace vaultlib
