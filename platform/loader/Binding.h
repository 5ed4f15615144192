#pragma once
// What the program asks of a component library's binding object (its
// Identify) and of every library object that exposes one (identifyClass),
// so that it can bind a library it reaches only through the loader.  Header
// only: the program needs no link to the library to use them.
#include "platform/vb/Object.h"

#include <QString>
#include <memory>

namespace loader {

class Binding {
public:
    virtual ~Binding() = default;
    virtual QString version() const = 0;
    virtual void SetCallerGlobal(const vb::ObjectPtr& glbIU) = 0;
    virtual void Setg(const vb::ObjectPtr& og) = 0;
    virtual void Setfp(const vb::ObjectPtr& ofp) = 0;
    virtual void Setpf(const vb::ObjectPtr& opf) = 0;
};

class BindingHolder {
public:
    virtual ~BindingHolder() = default;
    // The object's own binding object, made on the first read.
    virtual std::shared_ptr<Binding> bindingObject() = 0;
};

} // namespace loader
