#pragma once
// UlvAccounts' binding object and its library-wide references.  The program
// hands its shared objects (its application object, the global state object g,
// the FileAndPath and PublicFunctions objects) to the library through an
// Identify object; every object of the library then reaches them here.
#include "platform/loader/Binding.h"
#include "platform/vb/Object.h"

#include <QString>
#include <memory>

class Declarations;
class FileAndPath;
class PublicFunctions;
class DAO_ADO_Functions;

namespace ulvaccounts {

// Library-wide references, empty until the program binds the library.
extern vb::ObjectPtr CallerGlobal;
extern std::shared_ptr<Declarations> g;
extern std::shared_ptr<FileAndPath> fp;
extern std::shared_ptr<PublicFunctions> pf;
extern std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

class Identify : public vb::Object, public loader::Binding {
public:
    // Each new binding object gives the library a fresh database helper from UlvShared.
    Identify();

    QString version() const override { return QStringLiteral("7.6.000"); }
    void SetCallerGlobal(const vb::ObjectPtr& glbIU) override;
    void Setg(const vb::ObjectPtr& og) override;
    void Setfp(const vb::ObjectPtr& ofp) override;
    void SetDAO_ADO(const vb::ObjectPtr& oDAO_ADO);
    void Setpf(const vb::ObjectPtr& opf) override;
};

// Base of the library's classes that expose identifyClass: their own Identify
// object, made on the first read and the same on every later read.
class HasIdentify : public loader::BindingHolder {
public:
    std::shared_ptr<Identify> identifyClass()
    {
        if (!m_identify) m_identify = std::make_shared<Identify>();
        return m_identify;
    }
    std::shared_ptr<loader::Binding> bindingObject() override { return identifyClass(); }

private:
    std::shared_ptr<Identify> m_identify;
};

} // namespace ulvaccounts
