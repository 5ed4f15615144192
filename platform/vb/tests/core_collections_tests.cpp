// Dictionary and Collection rules.
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <functional>

namespace core_collections_tests {

using namespace vb;

namespace {

long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

QStringList KeyTexts(const Dictionary& d)
{
    QStringList r;
    for (const Variant& k : d.Keys())
        r << CStr(k);
    return r;
}

} // namespace

TEST(CoreDictionary, KeyKindsAndValues)
{
    Dictionary d;
    d.Add(Variant(5), Variant("long"));
    d.Add(Variant("5"), Variant("text"));                 // 5 and "5" differ
    EXPECT_EQ(d.Count(), 2);
    EXPECT_TRUE(d.Exists(Variant(static_cast<std::int16_t>(5))));   // Integer 5 = Long 5
    EXPECT_TRUE(d.Exists(Variant(5.0)));                             // = Double 5.0
    EXPECT_EQ(d.Item(Variant(5.0)).StringRef(), "long");
    EXPECT_FALSE(d.Exists(Variant(5.5)));
    EXPECT_EQ(ErrorOf([&] { d.Add(Variant(static_cast<std::int16_t>(5)), Variant()); }), 457);
    try {
        d.Add(Variant("5"), Variant());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(), "This key is already associated with an element of this collection");
    }
    EXPECT_FALSE(d.Exists(Variant("cow")));
    d.Add(Variant("cow"), Variant(1));
    EXPECT_FALSE(d.Exists(Variant("COW")));              // binary by default
}

TEST(CoreDictionary, TextCompareMode)
{
    Dictionary d;
    d.SetCompareMode(vbTextCompare);
    d.Add(Variant("Daisy"), Variant(1));
    EXPECT_TRUE(d.Exists(Variant("DAISY")));
    EXPECT_EQ(ErrorOf([&] { d.Add(Variant("daisy"), Variant(2)); }), 457);
    EXPECT_EQ(ErrorOf([&] { d.SetCompareMode(vbBinaryCompare); }), 5);   // not while it holds items
}

TEST(CoreDictionary, ReadingInsertsAndOrderIsKept)
{
    Dictionary d;
    d.Add(Variant("c"), Variant(3));
    d.Add(Variant("a"), Variant(1));
    EXPECT_EQ(d.Find(Variant("b")), nullptr);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_TRUE(d[Variant("b")].IsEmpty());               // reading a missing key inserts it
    EXPECT_EQ(d.Count(), 3);
    d[Variant("z")] = Variant(26);
    d.SetItem(Variant("a"), Variant(11));
    EXPECT_EQ(KeyTexts(d), (QStringList{"c", "a", "b", "z"}));
    EXPECT_EQ(CLng(d.Items()[1]), 11);

    d.Remove(Variant("a"));
    EXPECT_EQ(KeyTexts(d), (QStringList{"c", "b", "z"}));
    EXPECT_EQ(ErrorOf([&] { d.Remove(Variant("a")); }), 32811);
    d.ChangeKey(Variant("b"), Variant("y"));
    EXPECT_EQ(KeyTexts(d), (QStringList{"c", "y", "z"}));
    EXPECT_EQ(ErrorOf([&] { d.ChangeKey(Variant("c"), Variant("z")); }), 457);

    Dictionary copy(d);
    copy.Add(Variant("new"), Variant());
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_TRUE(copy.Exists(Variant("y")));
    d.RemoveAll();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.Exists(Variant("c")));
}

TEST(CoreDictionary, ManyKeysStayFindableAfterRemovals)
{
    Dictionary d;
    for (int i = 0; i < 20000; ++i)
        d.Add(Variant(i), Variant(i * 2));
    for (int i = 0; i < 20000; i += 2)
        d.Remove(Variant(static_cast<double>(i)));
    EXPECT_EQ(d.Count(), 10000);
    EXPECT_EQ(CLng(*d.Find(Variant(static_cast<std::int16_t>(19999)))), 39998);
    EXPECT_EQ(d.Find(Variant(19998)), nullptr);
    EXPECT_EQ(CLng(d.Keys().front()), 1);
}

TEST(CoreCollection, IndexesKeysAndPlacement)
{
    Collection c;
    c.Add(Variant("first"), "A");
    c.Add(Variant("third"), "c");
    c.Add(Variant("second"), "B", Variant(2));                  // before index 2
    c.Add(Variant("zeroth"), QString(), Variant("a"));          // before key "a"
    c.Add(Variant("fourth"), "D", Variant(), Variant("C"));     // after key "C"
    ASSERT_EQ(c.Count(), 5);
    const char* order[] = {"zeroth", "first", "second", "third", "fourth"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.Item(Variant(i + 1)).StringRef(), order[i]);
    EXPECT_EQ(c[Variant("b")].StringRef(), "second");           // keys case-insensitive
    EXPECT_TRUE(c.Contains("d"));
    EXPECT_EQ(ErrorOf([&] { c.Add(Variant(), "a"); }), 457);
    EXPECT_EQ(ErrorOf([&] { c.Add(Variant(), "x", Variant(1), Variant(2)); }), 5);

    EXPECT_EQ(ErrorOf([&] { c.Item(Variant("nope")); }), 5);
    EXPECT_EQ(ErrorOf([&] { c.Item(Variant(0)); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.Item(Variant(6)); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.Remove(Variant("nope")); }), 5);

    c.Remove(Variant("A"));
    c.Remove(Variant(1));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(Variant(1)).StringRef(), "second");
    EXPECT_FALSE(c.Contains("a"));
    c.Add(Variant("again"), "a");                                // the key is free again
    EXPECT_EQ(c.Item(Variant(4)).StringRef(), "again");

    Collection copy(c);
    copy.Item(Variant("a")) = Variant("changed");
    EXPECT_EQ(c.Item(Variant("a")).StringRef(), "again");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Contains("b"));
}

// Keys are folded as their case folding gives, plain ASCII ones or not, and
// Find looks one up without raising.
TEST(CoreCollection, KeysFoldAsTheirCaseFoldingAndFindDoesNotRaise)
{
    for (const QString& key :
         {QString(), QStringLiteral("uk123456"), QStringLiteral("UK 123456/1-00\\099"), QStringLiteral("aBc@[`{Z"),
          QStringLiteral("STRA\u00dfE"), QStringLiteral("\u00c4rger"), QStringLiteral("A\u212a"),
          QStringLiteral("ab\u01c5"), QStringLiteral("\U0001041c")})
        EXPECT_EQ(CaseFoldedKey(key), key.toCaseFolded()) << key.toStdString();
    Collection c;
    c.Add(Variant("umlaut"), QStringLiteral("\u00c4RGER"));
    c.Add(Variant("tag"), QStringLiteral("UK123"));
    ASSERT_NE(c.Find(QStringLiteral("\u00e4rger")), nullptr);
    EXPECT_EQ(c.Find(QStringLiteral("\u00e4rger"))->StringRef(), "umlaut");
    EXPECT_EQ(c.Find(QStringLiteral("uk123"))->StringRef(), "tag");
    EXPECT_EQ(c.Find(QStringLiteral("uk1234")), nullptr);
    EXPECT_EQ(c.Find(QString()), nullptr);
    EXPECT_EQ(ErrorOf([&] { c.Add(Variant(), QStringLiteral("\u00e4rger")); }), 457);
}

} // namespace core_collections_tests
