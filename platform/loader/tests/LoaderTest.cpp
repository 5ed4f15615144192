/*
 * Exercises the loader through its public functions, with one class registered at load time and
 * others added or looked for inside a test. Tests that reach the file search point XAVORA_HOME at
 * a temporary folder, so what the search finds there is under their control. The registrations are
 * shared by the whole process, which is why a test that adds one takes it out again.
 */
#include "platform/loader/Loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Declarations : public vb::Object {
public:
    // A value the base class knows nothing of, read back to show that the object really is this
    // type.
    int value = 42;
};

// Throws while it is being constructed, so the exception leaves the factory itself.
class Broken : public vb::Object {
public:
    Broken() { throw std::runtime_error("no data set"); }
};

}  // namespace

// Registered at load time, the way a component library does it.
XAVORA_REGISTER_CLASS(UlvShared, Declarations, Declarations)

namespace {

// Points the program folder somewhere for one test.
class HomeFolder {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable.
    explicit HomeFolder(const QString& path) : m_old(qgetenv("XAVORA_HOME")) { qputenv("XAVORA_HOME", path.toUtf8()); }
    ~HomeFolder()
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so either one
        // ends up unset.
        if (m_old.isEmpty())
            qunsetenv("XAVORA_HOME");
        else
            qputenv("XAVORA_HOME", m_old);
    }

private:
    QByteArray m_old;
};

TEST(Loader, CreatesRegisteredClassesFromAnyFormOfTheLibraryName)
{
    EXPECT_TRUE(loader::LoaderAvailable());
    // None of these files has to exist: the class is registered already, so GetInstance skips the
    // file search. The lower-case class name checks that case is ignored there too.
    for (const char* library : {"C:\\Prog\\UlvShared.dll", "UlvShared.dll", "UlvShared", "ulvshared.DLL", "/opt/x/libUlvShared.so"}) {
        const vb::ObjectPtr obj = loader::GetInstance(QString::fromUtf8(library), QStringLiteral("declarations"));
        ASSERT_NE(obj, nullptr) << library << ": " << loader::GetInstanceLastError().toStdString();
        EXPECT_EQ(std::dynamic_pointer_cast<Declarations>(obj)->value, 42);
        EXPECT_TRUE(loader::GetInstanceLastError().isEmpty());
    }
    // Each call makes a new object.
    EXPECT_NE(loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Declarations")),
              loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Declarations")));
    EXPECT_EQ(loader::RegisteredClasses(QStringLiteral("UlvShared.dll")), QStringList{"Declarations"});
}

TEST(Loader, FailuresGiveNullAndAReason)
{
    QTemporaryDir home;
    HomeFolder scope(home.path());

    // The library counts as loaded through Declarations, so the failure comes from the class
    // lookup and not from the search for a file.
    EXPECT_EQ(loader::GetInstance(QStringLiteral("C:\\Prog\\UlvShared.dll"), QStringLiteral("FileAndPath")), nullptr);
    EXPECT_EQ(loader::GetInstanceLastError(), QStringLiteral("Class not found: UlvShared.FileAndPath"));

    EXPECT_EQ(loader::GetInstance(QStringLiteral("UlvNowhere.dll"), QStringLiteral("X")), nullptr);
    EXPECT_EQ(loader::GetInstanceLastError(), QStringLiteral("Library not found: UlvNowhere.dll"));

    // Registered with the extension and asked for without it; both reduce to the key
    // "ULVANIMALS.CBROKEN".
    loader::RegisterClass(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CBroken"), [] {
        return vb::ObjectPtr(std::make_shared<Broken>());
    });
    EXPECT_EQ(loader::GetInstance(QStringLiteral("UlvAnimals"), QStringLiteral("CBroken")), nullptr);
    EXPECT_EQ(loader::GetInstanceLastError(), QStringLiteral("Could not create UlvAnimals.CBroken: no data set"));
    // The map outlives this test, and a leftover entry would make UlvAnimals look loaded to later
    // ones.
    loader::UnregisterClass(QStringLiteral("UlvAnimals"), QStringLiteral("CBroken"));

    // A file that is no library.
    QFile junk(home.path() + QStringLiteral("/libUlvJunk.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    EXPECT_EQ(loader::GetInstance(QStringLiteral("UlvJunk.dll"), QStringLiteral("X")), nullptr);
    // The rest of the message comes from the system's dynamic loader and varies, so just the start
    // is compared.
    EXPECT_TRUE(loader::GetInstanceLastError().startsWith(QStringLiteral("Could not load library "))) << loader::GetInstanceLastError().toStdString();

    // A success clears the last error.
    EXPECT_NE(loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Declarations")), nullptr);
    EXPECT_TRUE(loader::GetInstanceLastError().isEmpty());
}

TEST(Loader, LoadsALibraryFromTheProgramFolder)
{
    // Any real shared library serves: it loads, but registers no such class.
    QTemporaryDir home;
    HomeFolder scope(home.path());
    const QString real = QCoreApplication::applicationDirPath() + QStringLiteral("/libXavLoader.so");
    ASSERT_TRUE(QFile::copy(real, home.path() + QStringLiteral("/ULVACCOUNTS.so")));
    // Index 0 is libUlvAccounts.so in the same folder, and index 1 is the name without "lib",
    // returned in the spelling found on disk.
    EXPECT_EQ(loader::LibraryCandidates(QStringLiteral("UlvAccounts.dll")).value(1), home.path() + QStringLiteral("/ULVACCOUNTS.so"));
    EXPECT_EQ(loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")), nullptr);
    // No registration supplies a spelling here, so the message shows the library name as the
    // caller wrote it.
    EXPECT_EQ(loader::GetInstanceLastError(), QStringLiteral("Class not found: UlvAccounts.CValuation"));
}

TEST(Loader, BaseNames)
{
    EXPECT_EQ(loader::LibraryBaseName(QStringLiteral("C:\\Prog\\UlvShared.dll")), QStringLiteral("UlvShared"));
    EXPECT_EQ(loader::LibraryBaseName(QStringLiteral("UlvShared")), QStringLiteral("UlvShared"));
    EXPECT_EQ(loader::LibraryBaseName(QStringLiteral("/opt/libUlvShared.so")), QStringLiteral("UlvShared"));
    EXPECT_EQ(loader::LibraryBaseName(QStringLiteral("C:UlvShared.DLL")), QStringLiteral("UlvShared"));
}

}  // namespace
