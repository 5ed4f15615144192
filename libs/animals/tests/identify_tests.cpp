// The library's binding object: its version, the hand-over of the program's
// objects into library-wide references, and identifyClass.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"

#include <gtest/gtest.h>

TEST(Identify, BindingKeepsTheProgramObjectsForTheWholeLibrary)
{
    auto id = std::dynamic_pointer_cast<ulvanimals::Identify>(
        loader::GetInstance(QStringLiteral("UlvAnimals.dll"), QStringLiteral("Identify")));
    ASSERT_NE(id, nullptr) << loader::GetInstanceLastError().toStdString();
    EXPECT_EQ(id->version(), QStringLiteral("7.6.000"));
    EXPECT_NE(ulvanimals::DAO_ADO, nullptr);  // made from UlvShared by the constructor

    auto app = std::make_shared<vb::Object>();
    auto g1 = std::make_shared<Declarations>();
    auto g2 = std::make_shared<Declarations>();
    auto fp = std::make_shared<FileAndPath>();
    auto pf = std::make_shared<PublicFunctions>();
    id->SetCallerGlobal(app);
    id->Setg(g1);
    id->Setfp(fp);
    id->Setpf(pf);
    EXPECT_EQ(ulvanimals::CallerGlobal, app);
    EXPECT_EQ(ulvanimals::fp, fp);
    EXPECT_EQ(ulvanimals::pf, pf);
    // The last hand-over wins, for objects made before it too.
    CAnimalsMain main;
    main.identifyClass()->Setg(g2);
    EXPECT_EQ(ulvanimals::g, g2);
    id->Setg(nullptr);
    EXPECT_EQ(ulvanimals::g, nullptr);
}

TEST(Identify, IdentifyClassIsTheObjectsOwnBindingObject)
{
    auto made = loader::GetInstance(QStringLiteral("UlvAnimals"), QStringLiteral("CAnimalsMain"));
    auto* main = dynamic_cast<CAnimalsMain*>(made.get());
    ASSERT_NE(main, nullptr);
    const auto first = main->identifyClass();
    EXPECT_EQ(main->identifyClass(), first);
    EXPECT_EQ(main->bindingObject(), first);
    CAnimalsMain other;
    EXPECT_NE(other.identifyClass(), first);
}
