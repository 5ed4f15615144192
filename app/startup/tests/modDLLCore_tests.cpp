// Binding of the libraries: the checks of one library (5535 loader missing,
// 5536 no Identify object, 5537 another version), creation of later objects
// with their hand-over, and the whole binding of the three libraries.
#include "app/startup/modDLLCore.h"

#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/loader/Binding.h"
#include "platform/loader/Loader.h"

#include <gtest/gtest.h>

namespace {

// A library's binding object that reports a version of the test's choosing
// and records what it was handed.
struct FakeIdentify : vb::Object, loader::Binding {
    static inline QString s_version;
    QString m_version = s_version;
    vb::ObjectPtr caller, g, fp, pf;
    QStringList calls;
    QString version() const override { return m_version; }
    void SetCallerGlobal(const vb::ObjectPtr& o) override { caller = o; calls << QStringLiteral("SetCallerGlobal"); }
    void Setg(const vb::ObjectPtr& o) override { g = o; calls << QStringLiteral("Setg"); }
    void Setfp(const vb::ObjectPtr& o) override { fp = o; calls << QStringLiteral("Setfp"); }
    void Setpf(const vb::ObjectPtr& o) override { pf = o; calls << QStringLiteral("Setpf"); }
};

struct FakeObject : vb::Object, loader::BindingHolder {
    std::shared_ptr<FakeIdentify> id;
    std::shared_ptr<loader::Binding> bindingObject() override
    {
        if (!id) id = std::make_shared<FakeIdentify>();
        return id;
    }
};

void registerFake(const QString& library, const QString& version)
{
    loader::RegisterClass(library, QStringLiteral("Identify"), [version] {
        FakeIdentify::s_version = version;
        return vb::ObjectPtr(std::make_shared<FakeIdentify>());
    });
}

class ModDLLCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        registerFake(QStringLiteral("FakeOld"), QStringLiteral("7.6.1"));
        registerFake(QStringLiteral("FakeShort"), QStringLiteral("7.6"));
        registerFake(QStringLiteral("FakeSame"), QStringLiteral("7.6.0"));
        loader::RegisterClass(QStringLiteral("FakeNoIdentify"), QStringLiteral("Other"),
                              [] { return vb::ObjectPtr(std::make_shared<FakeObject>()); });
        loader::RegisterClass(QStringLiteral("FakeSame"), QStringLiteral("FakeObject"),
                              [] { return vb::ObjectPtr(std::make_shared<FakeObject>()); });
    }
    void TearDown() override
    {
        ErrorHandling::SetProgramEndHandler({});
        modDLLCore::SetLoaderCheck({});
        for (const char* lib : {"FakeOld", "FakeShort", "FakeSame"})
            loader::UnregisterClass(QString::fromLatin1(lib), QStringLiteral("Identify"));
        loader::UnregisterClass(QStringLiteral("FakeNoIdentify"), QStringLiteral("Other"));
        loader::UnregisterClass(QStringLiteral("FakeSame"), QStringLiteral("FakeObject"));
    }
    xavtest::ProgramFolder home;
    int ends = 0;
};

} // namespace

TEST(ModDLLCoreVersions, ComparedPartByPartAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool match;
    };
    const Case cases[] = {
        {"7.6.000", "7.6.000", true}, {"7.6.0", "7.6.000", true},  {"07.6.000", "7.6.000", true},
        {"7.6.1", "7.6.000", false},  {"7.6", "7.6.000", false},    {"7.6.000.0", "7.6.000", false},
        {"7.6.x", "7.6.000", false},  {"", "7.6.000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modDLLCore::VersionsMatch(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.match)
            << c.a << " / " << c.b;
}

TEST_F(ModDLLCore, VerifyDLLRefusesALibraryItCannotBind)
{
    struct Case {
        const char* library;
        bool loaderMissing;
        long error;  // 0: bound
    };
    const Case cases[] = {
        {"UlvShared.dll", true, 5535},
        {"FakeNoIdentify.dll", false, 5536},
        {"NoSuchLibrary.dll", false, 5536},
        {"FakeOld.dll", false, 5537},
        {"FakeShort", false, 5537},
        {"FakeSame.dll", false, 0},
        {"UlvShared.dll", false, 0},
        {"UlvAnimals.dll", false, 0},
        {"UlvAccounts.dll", false, 0},
    };
    for (const Case& c : cases) {
        const QString library = QString::fromLatin1(c.library);
        modDLLCore::SetLoaderCheck([missing = c.loaderMissing] { return !missing; });
        forms::ScriptedDialogs dialogs;
        if (c.error) dialogs.Answer(forms::vbOK);
        const int endsBefore = ends;
        const vb::ObjectPtr identify = modDLLCore::VerifyDLL(library);
        if (c.error == 0) {
            EXPECT_NE(identify, nullptr) << c.library;
            EXPECT_EQ(ends, endsBefore) << c.library;
            EXPECT_TRUE(dialogs.Asked().empty()) << c.library;
            continue;
        }
        EXPECT_EQ(identify, nullptr) << c.library;
        EXPECT_EQ(ends, endsBefore + 1) << c.library;
        ASSERT_EQ(dialogs.Asked().size(), 1u) << c.library;
        const QString prompt = dialogs.LastAsked().prompt;
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Error - %1\r\rError Source - modDLLCore.VerifyDLL (").arg(c.error)))
            << prompt.toStdString();
        if (c.error == 5535) {
            EXPECT_TRUE(prompt.contains(QStringLiteral("The library loader is missing, you may need to reinstall")));
        }
        if (c.error == 5537) {
            EXPECT_TRUE(prompt.contains(QStringLiteral("7.6.000 is required")));
        }
    }
}

TEST_F(ModDLLCore, CreateDLLObjectHandsTheProgramObjectsOver)
{
    xavora::CreateGlobalObjects();
    modDLLCore::g_objApplication = std::make_shared<ProgramApplication>();
    QString folder;
    const vb::ObjectPtr made =
        modDLLCore::CreateDLLObject(QStringLiteral("FakeSame.dll"), QStringLiteral("FakeObject"), folder);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(folder.endsWith(QLatin1Char('\\')));  // the program folder, written back
    auto id = std::static_pointer_cast<FakeIdentify>(dynamic_cast<FakeObject&>(*made).id);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->calls, (QStringList{QStringLiteral("SetCallerGlobal"), QStringLiteral("Setg"), QStringLiteral("Setfp"),
                                      QStringLiteral("Setpf")}));
    EXPECT_EQ(id->caller, modDLLCore::g_objApplication);
    EXPECT_EQ(id->g, xavora::g);
    EXPECT_EQ(id->fp, xavora::fp);
    EXPECT_EQ(id->pf, xavora::pf);

    // A class the library does not have: the message, and nothing made.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_EQ(modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("NoSuchClass")), nullptr);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("COULD NOT LOAD DLL CLASS\nUlvAnimals.dll  -  NoSuchClass\nClass not found: UlvAnimals.NoSuchClass"));
    EXPECT_EQ(ends, 0);
}

TEST_F(ModDLLCore, BindLibrariesBindsTheThreeLibraries)
{
    ASSERT_TRUE(modDLLCore::BindLibraries());
    ASSERT_NE(xavora::g, nullptr);
    EXPECT_EQ(xavora::g->g_ProgConFlag(), 2);
    EXPECT_EQ(xavora::g->conXavora, 1);
    EXPECT_EQ(xavora::g->g_strProgVerNo, QStringLiteral("2.3.014"));
    EXPECT_EQ(xavora::g->g_strProgName, QStringLiteral("Xavora"));
    EXPECT_EQ(xavora::g->g_strPCID.size(), 12);
    EXPECT_EQ(xavora::pf->g, xavora::g);
    // UlvShared's library-wide references are the program's objects.
    EXPECT_EQ(ulvshared::g, xavora::g);
    EXPECT_EQ(ulvshared::fp, xavora::fp);
    EXPECT_EQ(ulvshared::pf, xavora::pf);
    EXPECT_EQ(ulvshared::CallerGlobal, modDLLCore::g_objApplication);
    // The program-wide objects of the other two libraries, with their binding objects.
    ASSERT_NE(modDLLCore::g_objAnimalsMain, nullptr);
    ASSERT_NE(modDLLCore::g_objAccFunctions, nullptr);
    EXPECT_NE(dynamic_cast<loader::Binding*>(modDLLCore::IdentifyOf(modDLLCore::g_objAnimalsMain).get()), nullptr);
    EXPECT_NE(dynamic_cast<loader::Binding*>(modDLLCore::IdentifyOf(modDLLCore::g_objAccFunctions).get()), nullptr);
    EXPECT_EQ(ends, 0);
}
