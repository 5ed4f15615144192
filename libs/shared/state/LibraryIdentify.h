#pragma once
// What every component library's binding object (its Identify) does.  The
// program hands its shared objects (its application object, the global state
// object g, the FileAndPath and PublicFunctions objects) to a library through
// its Identify object; the library keeps them in its own library-wide
// references, which every object of that library then reaches.  Each library
// derives its own Identify from LibraryIdentify, naming its own references, so
// no two libraries share them.
#include "platform/loader/Binding.h"
#include "platform/vb/Object.h"

#include <QString>
#include <memory>

class Declarations;
class FileAndPath;
class PublicFunctions;
class DAO_ADO_Functions;

namespace ulvshared {

// The library-wide references of one library.
struct LibraryReferences {
    vb::ObjectPtr& CallerGlobal;
    std::shared_ptr<Declarations>& g;
    std::shared_ptr<FileAndPath>& fp;
    std::shared_ptr<PublicFunctions>& pf;
    std::shared_ptr<DAO_ADO_Functions>& DAO_ADO;
};

class LibraryIdentify : public vb::Object, public loader::Binding {
public:
    QString version() const override { return QStringLiteral("7.6.000"); }
    void SetCallerGlobal(const vb::ObjectPtr& glbIU) override;
    void Setg(const vb::ObjectPtr& og) override;
    void Setfp(const vb::ObjectPtr& ofp) override;
    void SetDAO_ADO(const vb::ObjectPtr& oDAO_ADO);
    void Setpf(const vb::ObjectPtr& opf) override;

protected:
    // Each new binding object gives its library a fresh database helper from
    // UlvShared, made through the loader; a failure leaves the reference empty.
    explicit LibraryIdentify(const LibraryReferences& references);

private:
    LibraryReferences m_references;
};

// Base of a library's classes that expose identifyClass: their own Identify
// object, made on the first read and the same on every later read.
template <class IdentifyT> class IdentifyHolder : public loader::BindingHolder {
public:
    std::shared_ptr<IdentifyT> identifyClass()
    {
        if (!m_identify) m_identify = std::make_shared<IdentifyT>();
        return m_identify;
    }
    std::shared_ptr<loader::Binding> bindingObject() override { return identifyClass(); }

private:
    std::shared_ptr<IdentifyT> m_identify;
};

} // namespace ulvshared
