// Dictionary and Collection rules.
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace core_collections_tests {

using namespace vb;

namespace {

// Turns a raised runtime error into its number and a normal return into 0, so one comparison
// covers both outcomes. An exception of another type is not caught here.
long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

// Gives the keys as text in the dictionary's own order. CStr hides the key's type, so this serves
// for checking order, not for telling 5 from "5".
QStringList KeyTexts(const Dictionary& d)
{
    QStringList r;
    for (const Variant& k : d.Keys())
        r << CStr(k);
    return r;
}

} // namespace

// Numeric keys match by value whatever their width, while a text never matches a number.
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
    // Find is the look-up without a side effect: the count stays 2 after it, whereas the subscript
    // below raises it to 3.
    EXPECT_EQ(d.Find(Variant("b")), nullptr);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_TRUE(d[Variant("b")].IsEmpty());               // reading a missing key inserts it
    EXPECT_EQ(d.Count(), 3);
    d[Variant("z")] = Variant(26);
    d.SetItem(Variant("a"), Variant(11));
    // A new key goes to the end, whether made by Add or by the subscript. SetItem on "a" replaces
    // the value and leaves the key second, which is why Items()[1] is 11.
    EXPECT_EQ(KeyTexts(d), (QStringList{"c", "a", "b", "z"}));
    EXPECT_EQ(CLng(d.Items()[1]), 11);

    d.Remove(Variant("a"));
    EXPECT_EQ(KeyTexts(d), (QStringList{"c", "b", "z"}));
    EXPECT_EQ(ErrorOf([&] { d.Remove(Variant("a")); }), 32811);
    // A rename keeps the entry's place: "y" stands where "b" stood rather than at the end.
    d.ChangeKey(Variant("b"), Variant("y"));
    EXPECT_EQ(KeyTexts(d), (QStringList{"c", "y", "z"}));
    EXPECT_EQ(ErrorOf([&] { d.ChangeKey(Variant("c"), Variant("z")); }), 457);

    // The copy has its own entries: an addition to it leaves the source at 3, and it already holds
    // the renamed key.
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
    // The keys went in as Longs and are removed as Doubles, so each removal depends on equal
    // numbers of different types having equal hashes. The even half goes, leaving 10,000 odd keys
    // with 1 at the front.
    for (int i = 0; i < 20000; i += 2)
        d.Remove(Variant(static_cast<double>(i)));
    EXPECT_EQ(d.Count(), 10000);
    EXPECT_EQ(CLng(*d.Find(Variant(static_cast<std::int16_t>(19999)))), 39998);
    EXPECT_EQ(d.Find(Variant(19998)), nullptr);
    EXPECT_EQ(CLng(d.Keys().front()), 1);
}

namespace {

// Keys of every kind, with near neighbours: widths of one number, a Currency,
// -0, NaN, texts differing in case, non-ASCII folding (the Kelvin sign folds
// to "k"), long texts, objects, arrays.
std::vector<Variant> KeysOfEveryKind()
{
    // Two separate, equally empty objects, so that a comparison by content instead of by identity
    // would show.
    const ObjectPtr o1 = std::make_shared<Dictionary>(), o2 = std::make_shared<Dictionary>();
    const Variant arr(VariantArray{Variant(1)});
    const QString longText = QString(70, QChar(u'a')), longUpper = QString(70, QChar(u'A'));
    return {Variant(), Variant::Null(), Variant(true), Variant(false), Variant(std::uint8_t(5)),
            Variant(std::int16_t(5)), Variant(5), Variant(5.0f), Variant(5.0), Variant(5.5), Variant(-0.0), Variant(0),
            Variant(std::nan("")), Variant(Currency::FromDouble(5.0)), Variant(Currency::FromDouble(5.25)),
            Variant(5.25), Variant(Date(5.0)), Variant(Date(0.0)), Variant(-1), Variant(2147483647),
            Variant(""), Variant("5"), Variant("cow"), Variant("COW"), Variant("Cow "), Variant("k"),
            Variant(QString(QChar(0x212A))), Variant(QString::fromUtf8("stra\xc3\x9f" "e")),
            Variant(QString::fromUtf8("STRA\xc3\x9f" "E")), Variant(QString::fromUtf8("\xc3\x89t\xc3\xa9")),
            Variant(QString::fromUtf8("\xc3\xa9T\xc3\x89")), Variant(longText), Variant(longUpper),
            Variant(o1), Variant(o2), Variant(ObjectPtr()), arr, Variant(VariantArray{Variant(1)})};
}

// Key identity as the general comparison gives it (the rule the dictionary's
// quick paths for texts and Longs must keep).
bool SameKeyByRule(const Variant& a, const Variant& b, bool text)
{
    // Kinds are compared before values. The six numeric types form one group, so Byte 5 and Double
    // 5.0 can match, while Date 5, the text "5" and Long 5 stay three different keys, as do True
    // and -1.
    auto group = [](const Variant& v) {
        switch (v.Type()) {
        case VarType::Byte: case VarType::Integer: case VarType::Long: case VarType::Single:
        case VarType::Double: case VarType::Currency: return 3;
        case VarType::Empty: return 0;
        case VarType::Null: return 1;
        case VarType::Boolean: return 2;
        case VarType::Date: return 4;
        case VarType::String: return 5;
        case VarType::Object: return 6;
        default: return 7;
        }
    };
    const int g = group(a);
    if (g != group(b)) return false;
    switch (g) {
    case 0: case 1: return true;
    case 2: return CBool(a) == CBool(b);
    case 4: return CDate(a).serial == CDate(b).serial;
    case 5: return a.StringRef().compare(b.StringRef(), text ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    case 6: return a.ObjectValue() == b.ObjectValue();
    // Arrays match only when they are the same array in memory; equal elements do not make them
    // one key.
    case 7: return &a.ArrayRef() == &b.ArrayRef();
    default:
        // Two Currency values are compared in their own type, any other numeric pair as Doubles.
        // So Currency 5.25 matches Double 5.25, -0.0 matches 0, and NaN matches nothing.
        if (a.Type() == VarType::Currency && b.Type() == VarType::Currency) return CCur(a) == CCur(b);
        return CDbl(a) == CDbl(b);
    }
}

} // namespace

TEST(CoreDictionary, KeysOfEveryKindKeepTheirIdentityAndHash)
{
    const std::vector<Variant> keys = KeysOfEveryKind();
    for (bool text : {false, true}) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Both indexes run over the whole list, so each pair is tried in both orders and each
            // key against itself, where NaN must come out different.
            for (std::size_t j = 0; j < keys.size(); ++j) {
                const bool same = SameKeyByRule(keys[i], keys[j], text);
                EXPECT_EQ(SameKey(keys[i], keys[j], text), same) << i << " " << j << " text " << text;
                // Only equal keys must share a hash. Different keys may collide, so nothing is
                // asked of their hashes.
                if (same) {
                    EXPECT_EQ(KeyHash(keys[i], text), KeyHash(keys[j], text)) << i << " " << j;
                }
            }
            if (keys[i].IsString() && text) {   // a text's hash is that of its case-folded form
                EXPECT_EQ(KeyHash(keys[i], true), KeyHash(Variant(keys[i].StringRef().toCaseFolded()), false)) << i;
            }
        }
        // A dictionary of them finds each key as the rule does, in the order added.
        Dictionary d;
        // The mode has to be set while the dictionary is empty; with items in it the change raises
        // error 5.
        if (text) d.SetCompareMode(vbTextCompare);
        // Positions of the keys that the rule counts as new. Byte 5 is added, for example, and the
        // Integer 5 after it is then expected to be refused with 457.
        std::vector<std::size_t> added;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            bool present = false;
            for (std::size_t k : added) present = present || SameKeyByRule(keys[k], keys[i], text);
            EXPECT_EQ(d.Exists(keys[i]), present) << i;
            // The value stored is the key's position in the list, so the items read back later
            // show which of several equal keys went in.
            EXPECT_EQ(ErrorOf([&] { d.Add(keys[i], Variant(int(i))); }), present ? 457 : 0) << i;
            if (!present) added.push_back(i);
        }
        // Fatal on a mismatch, because the loop below indexes items by the length of added.
        ASSERT_EQ(d.Count(), long(added.size()));
        const std::vector<Variant> items = d.Items();   // each key's own number, in the order added
        for (std::size_t n = 0; n < added.size(); ++n) EXPECT_EQ(CLng(items[n]), long(added[n])) << n;
        EXPECT_FALSE(d.Exists(Variant(std::nan(""))));     // NaN is never the same key, not even itself
    }
}

// Adds, removals, renames and reads in a long pseudo-random run against a
// plain list searched from the front: the same answers, errors and order.
TEST(CoreDictionary, RunOfChangesMatchesAPlainList)
{
    Dictionary d;
    // The expected content: key and value pairs in the order added, searched one by one without
    // any hashing.
    std::vector<std::pair<Variant, int>> model;
    const auto at = [&](const Variant& k) {
        for (std::size_t i = 0; i < model.size(); ++i)
            if (SameKeyByRule(model[i].first, k, false)) return long(i);
        return -1L;
    };
    std::uint32_t seed = 12345;
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The seed is
    // fixed, so a failing step comes back at the same number in each run. The low 8 bits, the
    // least random, are dropped before the remainder gives 0 to 599.
    const auto next = [&] { seed = seed * 1103515245u + 12345u; return (seed >> 8) % 600; };
    // The ranges overlap on purpose of matching: 5 gives Long 5 and 205 gives Double 5.0, one and
    // the same key, and 300 and 550 both give "E50". Repeated keys are therefore frequent.
    const auto keyOf = [](std::uint32_t n) {   // Longs, Doubles of the same numbers and texts
        if (n < 200) return Variant(int(n));
        if (n < 300) return Variant(double(n - 200));
        return Variant(QStringLiteral("E%1").arg(n % 250));
    };
    for (int step = 0; step < 20000; ++step) {
        const Variant k = keyOf(next());
        const long i = at(k);
        // In every five steps there are two adds, one removal, one rename and one look-up.
        switch (step % 5) {
        case 0: case 1:
            ASSERT_EQ(ErrorOf([&] { d.Add(k, Variant(step)); }), i < 0 ? 0 : 457) << step;
            // The list changes only when the add should succeed. A refused add must leave the old
            // value, which a later Find or the final comparison checks.
            if (i < 0) model.push_back({k, step});
            break;
        case 2:
            ASSERT_EQ(ErrorOf([&] { d.Remove(k); }), i < 0 ? 32811 : 0) << step;
            if (i >= 0) model.erase(model.begin() + i);
            break;
        case 3: {
            const Variant to = keyOf(next());
            const long j = at(to);
            // A missing source is reported before a taken target. Renaming a key to an equal one
            // is allowed: from Long 5 to Double 5.0, j equals i and 0 is expected.
            const long expected = i < 0 ? 32811 : (j >= 0 && j != i ? 457 : 0);
            ASSERT_EQ(ErrorOf([&] { d.ChangeKey(k, to); }), expected) << step;
            // Only the key is replaced, so the entry keeps its place and value in the list.
            if (!expected) model[i].first = to;
            break;
        }
        default: {
            const Variant* v = d.Find(k);
            ASSERT_EQ(v != nullptr, i >= 0) << step;
            if (v) {
                ASSERT_EQ(CLng(*v), model[i].second) << step;
            }
        }
        }
    }
    ASSERT_EQ(d.Count(), long(model.size()));
    const std::vector<Variant> keys = d.Keys(), items = d.Items();
    for (std::size_t n = 0; n < model.size(); ++n) {
        // Keys are compared by the rule, so a Long 5 against a Double 5.0 passes here; order and
        // identity are checked, not the stored type.
        EXPECT_TRUE(SameKeyByRule(keys[n], model[n].first, false)) << n;
        EXPECT_EQ(CLng(items[n]), model[n].second) << n;
    }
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
    // The order grows from "first, third": "second" goes in before index 2, "zeroth" before the
    // item keyed "A", and "fourth" after the one keyed "c".
    const char* order[] = {"zeroth", "first", "second", "third", "fourth"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.Item(Variant(i + 1)).StringRef(), order[i]);
    EXPECT_EQ(c[Variant("b")].StringRef(), "second");           // keys case-insensitive
    EXPECT_TRUE(c.Contains("d"));
    EXPECT_EQ(ErrorOf([&] { c.Add(Variant(), "a"); }), 457);
    // A place before and a place after cannot both be given.
    EXPECT_EQ(ErrorOf([&] { c.Add(Variant(), "x", Variant(1), Variant(2)); }), 5);

    EXPECT_EQ(ErrorOf([&] { c.Item(Variant("nope")); }), 5);
    // Indexes start at 1, so with five items both 0 and 6 are out of range. That raises 9, where
    // an unknown key raises 5.
    EXPECT_EQ(ErrorOf([&] { c.Item(Variant(0)); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.Item(Variant(6)); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.Remove(Variant("nope")); }), 5);

    c.Remove(Variant("A"));
    // With "first" gone by its key, index 1 is "zeroth", an item added without a key; "second",
    // "third" and "fourth" remain.
    c.Remove(Variant(1));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(Variant(1)).StringRef(), "second");
    EXPECT_FALSE(c.Contains("a"));
    c.Add(Variant("again"), "a");                                // the key is free again
    EXPECT_EQ(c.Item(Variant(4)).StringRef(), "again");

    Collection copy(c);
    // Item gives access to the stored element, so the assignment changes the copy in place, and
    // the source must still read "again".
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
    // The characters @ [ ` { stand directly beside the ASCII letter ranges and must stay as they
    // are. Other keys turn from ASCII to non-ASCII partway, and the last is a letter that takes
    // two UTF-16 units.
    for (const QString& key :
         {QString(), QStringLiteral("uk123456"), QStringLiteral("UK 123456/1-00\\099"), QStringLiteral("aBc@[`{Z"),
          QStringLiteral("STRA\u00dfE"), QStringLiteral("\u00c4rger"), QStringLiteral("A\u212a"),
          QStringLiteral("ab\u01c5"), QStringLiteral("\U0001041c")})
        EXPECT_EQ(CaseFoldedKey(key), key.toCaseFolded()) << key.toStdString();
    Collection c;
    c.Add(Variant("umlaut"), QStringLiteral("\u00c4RGER"));
    c.Add(Variant("tag"), QStringLiteral("UK123"));
    // Stored with a capital umlaut and looked up with a small one. The check is fatal because the
    // next line reads through the pointer.
    ASSERT_NE(c.Find(QStringLiteral("\u00e4rger")), nullptr);
    EXPECT_EQ(c.Find(QStringLiteral("\u00e4rger"))->StringRef(), "umlaut");
    EXPECT_EQ(c.Find(QStringLiteral("uk123"))->StringRef(), "tag");
    EXPECT_EQ(c.Find(QStringLiteral("uk1234")), nullptr);
    EXPECT_EQ(c.Find(QString()), nullptr);
    EXPECT_EQ(ErrorOf([&] { c.Add(Variant(), QStringLiteral("\u00e4rger")); }), 457);
}

} // namespace core_collections_tests
