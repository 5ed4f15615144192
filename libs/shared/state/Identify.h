#pragma once
// The library's binding object and its library-wide references.  The program
// hands its shared objects (the global state object g, the FileAndPath and
// PublicFunctions objects, its application object) to each library through an
// Identify object; every object of the library then reaches them here.
#include "platform/vb/Object.h"

#include <QString>
#include <memory>

class Declarations;
class FileAndPath;
class PublicFunctions;
class DAO_ADO_Functions;

namespace ulvshared {

// Library-wide references, empty until the program binds the library.
extern vb::ObjectPtr CallerGlobal;
extern std::shared_ptr<Declarations> g;
extern std::shared_ptr<FileAndPath> fp;
extern std::shared_ptr<PublicFunctions> pf;
extern std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

// The bound objects; error 91 (object variable not set) before binding.
Declarations& G();
FileAndPath& FP();
PublicFunctions& PF();
DAO_ADO_Functions& DAO();

// The program folder (App.Path), without trailing separator.
QString AppPath();

} // namespace ulvshared

class Identify : public vb::Object {
public:
    // Each new binding object gives the library a fresh database helper.
    Identify();

    QString version() const { return QStringLiteral("7.6.000"); }
    void SetCallerGlobal(const vb::ObjectPtr& glbIU);
    void Setg(const vb::ObjectPtr& og);
    void Setfp(const vb::ObjectPtr& ofp);
    void SetDAO_ADO(const vb::ObjectPtr& oDAO_ADO);
    void Setpf(const vb::ObjectPtr& opf);
};

// Base of the library's classes that expose identifyClass: their own Identify
// object, made on the first read and the same on every later read.
class HasIdentify {
public:
    std::shared_ptr<Identify> identifyClass() {
        if (!m_identify) m_identify = std::make_shared<Identify>();
        return m_identify;
    }

private:
    std::shared_ptr<Identify> m_identify;
};
