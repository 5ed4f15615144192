#pragma once
// The checks every component library's binding object must pass: its version,
// the hand-over of the program's objects into that library's own references,
// and identifyClass.  A library's tests instantiate them with a description
// of the library:
//   struct Library {
//       using Identify = ...; using Main = ...;   // Main exposes identifyClass
//       static QString name();                    // "UlvAccounts"
//       static QString mainClass();               // the class name of Main
//       static ulvshared::LibraryReferences references();
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(UlvAccounts, LibraryIdentify, Library);
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/LibraryIdentify.h"
#include "platform/loader/Loader.h"

#include <gtest/gtest.h>

template <class Library> class LibraryIdentify : public ::testing::Test {};
TYPED_TEST_SUITE_P(LibraryIdentify);

TYPED_TEST_P(LibraryIdentify, BindingKeepsTheProgramObjectsForTheWholeLibrary)
{
    const ulvshared::LibraryReferences refs = TypeParam::references();
    auto id = std::dynamic_pointer_cast<typename TypeParam::Identify>(
        loader::GetInstance(TypeParam::name() + QStringLiteral(".dll"), QStringLiteral("Identify")));
    ASSERT_NE(id, nullptr) << loader::GetInstanceLastError().toStdString();
    EXPECT_EQ(id->version(), QStringLiteral("7.6.000"));
    EXPECT_NE(refs.DAO_ADO, nullptr);  // made from UlvShared by the constructor

    auto app = std::make_shared<vb::Object>();
    auto g1 = std::make_shared<Declarations>();
    auto g2 = std::make_shared<Declarations>();
    auto fp = std::make_shared<FileAndPath>();
    auto pf = std::make_shared<PublicFunctions>();
    id->SetCallerGlobal(app);
    id->Setg(g1);
    id->Setfp(fp);
    id->Setpf(pf);
    EXPECT_EQ(refs.CallerGlobal, app);
    EXPECT_EQ(refs.fp, fp);
    EXPECT_EQ(refs.pf, pf);
    // The last hand-over wins, for objects made before it too.
    typename TypeParam::Main main;
    main.identifyClass()->Setg(g2);
    EXPECT_EQ(refs.g, g2);
    id->Setg(nullptr);
    EXPECT_EQ(refs.g, nullptr);
}

TYPED_TEST_P(LibraryIdentify, IdentifyClassIsTheObjectsOwnBindingObject)
{
    using Main = typename TypeParam::Main;
    auto made = loader::GetInstance(TypeParam::name(), TypeParam::mainClass());
    auto* main = dynamic_cast<Main*>(made.get());
    ASSERT_NE(main, nullptr);
    const auto first = main->identifyClass();
    EXPECT_EQ(main->identifyClass(), first);
    EXPECT_EQ(main->bindingObject(), first);
    Main other;
    EXPECT_NE(other.identifyClass(), first);
}

REGISTER_TYPED_TEST_SUITE_P(LibraryIdentify, BindingKeepsTheProgramObjectsForTheWholeLibrary,
                            IdentifyClassIsTheObjectsOwnBindingObject);
