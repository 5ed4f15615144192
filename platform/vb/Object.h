#pragma once
// Base of every class whose objects travel inside a Variant, a Dictionary or a
// Collection (the original's object references).
#include <memory>

namespace vb {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

} // namespace vb
