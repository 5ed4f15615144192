/*
 * Makes the component libraries' objects through the class loader and gives them the program's
 * shared objects. BindLibraries drives the rest: it verifies UlvShared, makes the shared objects
 * from it, publishes them as the xavora globals, and only then creates and verifies what must
 * receive them. HandOverGlobals passes on whatever those globals hold at that moment, so they have
 * to be set before it runs.
 */
#include "app/startup/modDLLCore.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/loader/Binding.h"
#include "platform/loader/Loader.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

QString ProgramApplication::Path() const { return os::appPath(); }
QString ProgramApplication::HelpFile() const { return os::joinPath(os::appPath(), QStringLiteral("Help")); }
const std::vector<forms::Form*>& ProgramApplication::Forms() const { return forms::Form::Forms(); }

namespace modDLLCore {

vb::ObjectPtr g_objApplication;
vb::ObjectPtr g_objAnimalsMain;
vb::ObjectPtr g_objAccFunctions;

namespace {

std::function<bool()>& loaderCheck()
{
    // A static inside the function is built on first use, so the check can be set or read whatever
    // the order in which other globals are initialised.
    static std::function<bool()> check;
    return check;
}

bool loaderThere()
{
    // An empty std::function tests false, so setting an empty check brings back the loader's own.
    return loaderCheck() ? loaderCheck()() : loader::LoaderAvailable();
}

// The version of a library's binding object.
bool versionOf(const vb::ObjectPtr& identify, QString& version)
{
    // The cast gives null for a null pointer as well as for an object of another class; in both
    // cases version stays untouched.
    if (auto* binding = dynamic_cast<loader::Binding*>(identify.get())) {
        version = binding->version();
        return true;
    }
    return false;
}

// An object made from UlvShared at binding, before there is anything to hand it.
template <class T> std::shared_ptr<T> createShared(const QString& className)
{
    auto made = std::dynamic_pointer_cast<T>(loader::GetInstance(QStringLiteral("UlvShared.dll"), className));
    // Null covers both an object that was not made and one that is not a T.
    if (!made) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("COULD NOT LOAD DLL CLASS") + QLatin1Char('\n')
                                      + QStringLiteral("UlvShared.dll") + QStringLiteral("  -  ") + className
                                      + QLatin1Char('\n') + loader::GetInstanceLastError());
    }
    return made;
}

} // namespace

void SetLoaderCheck(std::function<bool()> check)
{
    loaderCheck() = std::move(check);
}

bool VersionsMatch(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    if (pa.size() != pb.size()) return false;
    for (qsizetype i = 0; i < pa.size(); ++i) {
        bool okA = false, okB = false;
        const qlonglong na = pa[i].trimmed().toLongLong(&okA);
        const qlonglong nb = pb[i].trimmed().toLongLong(&okB);
        // A part that is not a whole number fails the match, so "7.6.a" does not match even
        // itself.
        if (!okA || !okB || na != nb) return false;
    }
    return true;
}

vb::ObjectPtr VerifyDLL(const QString& strDLLName)
{
    // The numbered errors are raised inside the try, so that they and any vb::Error from the
    // loader reach the one handler below.
    try {
        if (!loaderThere())
            vb::Raise(5535, QStringLiteral("modDLLCore.VerifyDLL"),
                      QStringLiteral("The library loader is missing, you may need to reinstall"));
        const vb::ObjectPtr identify = loader::GetInstance(strDLLName, QStringLiteral("Identify"));
        QString version;
        if (!identify || !versionOf(identify, version))
            vb::Raise(5536, QStringLiteral("modDLLCore.VerifyDLL"),
                      QStringLiteral("No Identify object in ") + strDLLName + QStringLiteral(" ")
                          + loader::GetInstanceLastError());
        if (!VersionsMatch(version, cnstRequiredDLLVersion))
            vb::Raise(5537, QStringLiteral("modDLLCore.VerifyDLL"),
                      strDLLName + QStringLiteral(" is version ") + version + QStringLiteral(", version ")
                          + cnstRequiredDLLVersion + QStringLiteral(" is required"));
        return identify;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return nullptr;
    }
}

bool HandOverGlobals(const vb::ObjectPtr& identify)
{
    if (auto* binding = dynamic_cast<loader::Binding*>(identify.get())) {
        binding->SetCallerGlobal(g_objApplication);
        binding->Setg(xavora::g);
        binding->Setfp(xavora::fp);
        binding->Setpf(xavora::pf);
        return true;
    }
    return false;
}

vb::ObjectPtr IdentifyOf(const vb::ObjectPtr& object)
{
    if (auto* holder = dynamic_cast<loader::BindingHolder*>(object.get()))
        return std::dynamic_pointer_cast<vb::Object>(holder->bindingObject());
    return nullptr;
}

vb::ObjectPtr CreateDLLObject(const QString& strDLL, const QString& strClass, QString& strFolder)
{
    if (strFolder.isEmpty())
        strFolder = os::withTrailingBackslash(os::toOriginal(os::appPath()));
    const vb::ObjectPtr made = loader::GetInstance(os::joinOriginalPath(strFolder, strDLL), strClass);
    // The reason is read at once, before another loader call can replace it. It decides whether
    // the message appears; the object itself decides what is returned.
    const QString reason = loader::GetInstanceLastError();
    if (!reason.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("COULD NOT LOAD DLL CLASS") + QLatin1Char('\n') + strDLL
                                      + QStringLiteral("  -  ") + strClass + QLatin1Char('\n') + reason);
    }
    if (!made) return nullptr;
    // The result is not needed: an object without a binding object gives null here, is handed
    // nothing and is still returned.
    HandOverGlobals(IdentifyOf(made));
    return made;
}

vb::ObjectPtr CreateDLLObject(const QString& strDLL, const QString& strClass)
{
    QString folder;
    return CreateDLLObject(strDLL, strClass, folder);
}

bool BindLibraries()
{
    // Made before any hand-over, since HandOverGlobals passes it on, and kept if binding runs
    // again.
    if (!g_objApplication) g_objApplication = std::make_shared<ProgramApplication>();
    if (!VerifyDLL(QStringLiteral("UlvShared.dll"))) return false;

    auto g = createShared<Declarations>(QStringLiteral("Declarations"));
    auto fp = createShared<FileAndPath>(QStringLiteral("FileAndPath"));
    auto dao = createShared<DAO_ADO_Functions>(QStringLiteral("DAO_ADO_Functions"));
    auto pf = createShared<PublicFunctions>(QStringLiteral("PublicFunctions"));
    // The four objects stay in locals until all are there, so a failure leaves the xavora globals
    // as they were.
    if (!g || !fp || !dao || !pf) {
        ErrorHandling::EndProgram();
        return false;
    }
    xavora::SetStartUpValues(*g);
    // pf was made without a hand-over, so it is given g directly.
    pf->Setg(g);
    xavora::g = g;
    xavora::fp = fp;
    xavora::DAO_ADO = dao;
    xavora::pf = pf;

    // Must follow the assignments above, because CreateDLLObject hands the globals over. A null
    // result does not stop the binding here; it is tested in the final return.
    g_objAccFunctions = CreateDLLObject(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CAccFunctions"));
    g->g_ProgConFlag(2);
    g->g_bTestTransmit = false;

    // UlvShared is verified a second time because its first check came before there was anything
    // to hand over; this pass gives its Identify object the globals.
    for (const QString& library : {QStringLiteral("UlvShared.dll"), QStringLiteral("UlvAnimals.dll"),
                                   QStringLiteral("UlvAccounts.dll")}) {
        const vb::ObjectPtr identify = VerifyDLL(library);
        if (!identify) return false;
        HandOverGlobals(identify);
    }

    g_objAnimalsMain = CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAnimalsMain"));
    return g_objAnimalsMain != nullptr && g_objAccFunctions != nullptr;
}

} // namespace modDLLCore
