// The keyed collection behind the common controls' collections: places,
// keys, and the errors with their sources and texts.
#include "platform/forms/KeyedCollection.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using forms::KeyedCollection;

namespace {

// Only Key() is needed for the lookups here. The struct stays an aggregate, so Entry{key} can
// build one in place.
struct Entry {
    QString key;
    QString Key() const { return key; }
};

// The keys in order, "-" for an empty key.
QString keys(const KeyedCollection<Entry>& c)
{
    QStringList out;
    // Elements come in place order, so one string checks both what is held and where; an empty
    // collection joins to "".
    for (const auto& e : c)
        out << (e->key.isEmpty() ? QStringLiteral("-") : e->key);
    return out.join(QLatin1Char(','));
}

// Adds at index (0 = at the end) as a control's Add does: place, key, insert.
Entry* add(KeyedCollection<Entry>& c, int index, const QString& key)
{
    // Place and key are settled before anything is inserted, which is why a refused add still
    // leaves a,b,c.
    const int at = c.placeForAdd(index);
    c.checkKeyFree(key);
    // Ownership goes to the collection; the pointer returned is for looking only and must not be
    // deleted.
    return c.insert(at, std::make_unique<Entry>(Entry{key}));
}

// One action and its expected outcome. An act that raises nothing has number 0 and empty source
// and description, matching the values the loop starts from.
struct Case {
    const char* what;
    std::function<void(KeyedCollection<Entry>&)> act;
    long number;             // 0: no error
    const char* source;
    const char* description;
    const char* after;       // the keys after the act
};

} // namespace

TEST(KeyedCollection, ActionsOnThreeItems)
{
    // Places count from 1. The keyless case goes a,b,c,- after the first add, then a,-,b,c,- after
    // the second at place 2, so empty keys never clash with each other. Looking one up still
    // fails.
    const Case cases[] = {
        {"add at the end", [](auto& c) { add(c, 0, "d"); }, 0, "", "", "a,b,c,d"},
        {"add before the first", [](auto& c) { add(c, 1, "d"); }, 0, "", "", "d,a,b,c"},
        {"add at Count + 1", [](auto& c) { add(c, 4, "d"); }, 0, "", "", "a,b,c,d"},
        {"add without key twice", [](auto& c) { add(c, 0, ""); add(c, 2, ""); }, 0, "", "", "a,-,b,c,-"},
        {"add past Count + 1", [](auto& c) { add(c, 5, "d"); }, 35600, "Things.Add", "Index out of bounds", "a,b,c"},
        {"add at a negative index", [](auto& c) { add(c, -1, "d"); }, 35600, "Things.Add", "Index out of bounds", "a,b,c"},
        {"add a key in use", [](auto& c) { add(c, 0, "b"); }, 35602, "Things.Add", "Key is not unique in collection", "a,b,c"},
        {"keys are case-sensitive", [](auto& c) { add(c, 0, "B"); }, 0, "", "", "a,b,c,B"},
        {"item 0", [](auto& c) { c.Item(0); }, 35600, "Things", "Index out of bounds", "a,b,c"},
        {"item past Count", [](auto& c) { c.Item(4); }, 35600, "Things", "Index out of bounds", "a,b,c"},
        {"unknown key", [](auto& c) { c.Item(QStringLiteral("z")); }, 35601, "Things", "Element not found", "a,b,c"},
        {"empty key", [](auto& c) { c.Item(QString()); }, 35601, "Things", "Element not found", "a,b,c"},
        {"remove the middle", [](auto& c) { c.erase(2); }, 0, "", "", "a,c"},
        {"remove past Count", [](auto& c) { c.erase(4); }, 35600, "Things", "Index out of bounds", "a,b,c"},
        {"remove by item", [](auto& c) { c.erase(c.Item(QStringLiteral("a"))); }, 0, "", "", "b,c"},
        {"remove an item of none", [](auto& c) { Entry other; c.erase(&other); }, 0, "", "", "a,b,c"},
        {"clear", [](auto& c) { c.clear(); }, 0, "", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh collection for each case, so an act that removes or clears cannot affect the
        // next one.
        KeyedCollection<Entry> c(QStringLiteral("Things"));
        add(c, 0, "a");
        add(c, 0, "b");
        add(c, 0, "c");
        // These keep their starting values when nothing is thrown, so the same checks serve
        // failing and succeeding acts.
        long number = 0;
        QString source, description;
        try {
            k.act(c);
        } catch (const vb::Error& e) {
            number = e.Number();
            source = e.Source();
            description = e.Description();
        }
        EXPECT_EQ(number, k.number);
        EXPECT_EQ(source, QString::fromUtf8(k.source));
        EXPECT_EQ(description, QString::fromUtf8(k.description));
        // Checked after errors too: a failed act must leave the order as it was.
        EXPECT_EQ(keys(c), QString::fromUtf8(k.after));
    }
}

TEST(KeyedCollection, FindsByPlaceAndKeyAndTellsTheIndex)
{
    KeyedCollection<Entry> c(QStringLiteral("Things"));
    Entry* a = add(c, 0, "a");
    Entry* b = add(c, 1, "b");   // before a
    // Pointers from add stay good while places shift: a moves from 1 to 2 when b goes in before
    // it, and back to 1 once b is erased.
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(1), b);
    EXPECT_EQ(c.Item(2), a);
    EXPECT_EQ(c.Item(QStringLiteral("a")), a);
    EXPECT_EQ(c.indexOf(a), 2);
    // 0 means not held, which cannot be mistaken for a place because places start at 1.
    EXPECT_EQ(c.indexOf(nullptr), 0);
    c.erase(1);
    EXPECT_EQ(c.indexOf(a), 1);
}
