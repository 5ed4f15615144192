// Usages: their key, a taken key keeping the stored usage, usages whose
// identifiers would pad alike, and the added-event through the holder.
#include "libs/animals/model/CUsagesMain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The run of filling letters that pads a short identifier on the left.
QString As(int n) { return QString(n, QLatin1Char('A')); }

TEST(CUsages, KeyIsDayNumberThenItemNumberOrPaddedIdentifier)
{
    const QString sixty = QStringLiteral("0123456789") + QString(50, QLatin1Char('X'));
    // A positive item number wins over the identifier and is padded to ten digits. Otherwise the
    // last 50 characters of the identifier are used, filled on the left with A. When a padded
    // identifier itself starts with A or a, its length is added, because "AB" would fill up to the
    // same 50 characters as "B"; hence "|2". An identifier of exactly 50 characters is not padded
    // and needs no length, and an empty one differs from "A" by lacking "|1".
    const struct {
        int dsid;
        QString identifier;
        QString key;
    } cases[] = {
        {123, QStringLiteral("MAST"), QStringLiteral("40179|0000000123")},
        {123, QString(), QStringLiteral("40179|0000000123")},
        {7, QString(), QStringLiteral("40179|0000000007")},
        {2147483647, QString(), QStringLiteral("40179|2147483647")},
        {0, QStringLiteral("MAST"), QStringLiteral("40179|") + As(46) + QStringLiteral("MAST")},
        {-4, QStringLiteral("MAST"), QStringLiteral("40179|") + As(46) + QStringLiteral("MAST")},
        {0, QString(), QStringLiteral("40179|") + As(50)},
        {0, sixty, QStringLiteral("40179|") + QString(50, QLatin1Char('X'))},
        {0, QStringLiteral("B"), QStringLiteral("40179|") + As(49) + QStringLiteral("B")},
        {0, QStringLiteral("AB"), QStringLiteral("40179|") + As(49) + QStringLiteral("B|2")},
        {0, QStringLiteral("aB"), QStringLiteral("40179|") + As(48) + QStringLiteral("aB|2")},
        {0, QStringLiteral("abcdefghijkl"), QStringLiteral("40179|") + As(38) + QStringLiteral("abcdefghijkl|12")},
        {0, QLatin1Char('A') + QString(49, QLatin1Char('X')), QStringLiteral("40179|A") + QString(49, QLatin1Char('X'))},
        {0, QString::fromUtf8("\u00C4rger"), QStringLiteral("40179|") + As(45) + QString::fromUtf8("\u00C4rger")},
        {0, QStringLiteral("A"), QStringLiteral("40179|") + As(50) + QStringLiteral("|1")},
    };
    for (const auto& c : cases) {
        // The static form and the one on a filled usage must agree, since callers look up with
        // either.
        EXPECT_EQ(CUsage::UsageKey(vb::Date(40179.0), c.dsid, c.identifier), c.key) << c.identifier.toStdString();
        CUsage u;
        u.Init(vb::Date(40179.0), c.dsid, c.identifier);
        EXPECT_EQ(u.UsageKey(), c.key);
    }
}

TEST(CUsages, TakenKeyKeepsTheStoredUsageAndIsStillHeard)
{
    CUsagesMain holder;
    std::vector<std::pair<QString, QString>> heard;   // key, identifier
    holder.SetUsageAddedListener([&](vb::Date, const QString& k, const QString& id) {
        // The usage is already stored when the listener is called, so a listener may look it up by
        // the key it is given.
        EXPECT_TRUE(holder.Usages()->Exists(k));
        heard.emplace_back(k, id);
    });
    const auto usages = holder.Usages();
    const auto first = usages->Create(vb::Date(40179.0), 123, QStringLiteral("MAST"));
    // The key rests on the day and item number 123 alone, so another identifier still meets the
    // taken key. The stored usage comes back unchanged, while the listener hears the identifier of
    // this call.
    const auto again = usages->Create(vb::Date(40179.0), 123, QStringLiteral("LAME"), QStringLiteral("S"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->DSIdentifier, QStringLiteral("MAST"));
    EXPECT_EQ(usages->count(), 1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, QStringLiteral("40179|0000000123"));
    EXPECT_EQ(heard[1].second, QStringLiteral("LAME"));

    const auto dry = usages->Create(vb::Date(40179.0), 0, QStringLiteral("D"));
    // Without an item number the identifier makes the key, and the same one again finds the stored
    // usage.
    EXPECT_EQ(usages->Create(vb::Date(40179.0), 0, QStringLiteral("D")), dry);
    EXPECT_EQ(usages->count(), 2);

    // Add replaces under a taken key, at the end, heard once.
    auto copy = std::make_shared<CUsage>();
    copy->Init(vb::Date(40179.0), 123, QStringLiteral("COPY"));
    usages->Add(copy, copy->UsageKey());
    EXPECT_EQ(usages->count(), 2);
    // The old usage leaves position 1, the dry one moves up to it, and the copy goes in at 2.
    EXPECT_EQ(usages->Item(2), copy);
    // Two calls for item 123, two for the dry usage and one Add make five, so the copy is heard at
    // index 4.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[4].second, QStringLiteral("COPY"));
}

TEST(CUsages, IdentifiersThatWouldPadAlikeAreBothKept)
{
    CUsages usages;
    // All three fill up to 49 letters A and a B. Only the added lengths, "|2" for AB and "|3" for
    // AAB, keep them apart from the plain B.
    const auto ab = usages.Create(vb::Date(40179.0), 0, QStringLiteral("AB"));
    const auto b = usages.Create(vb::Date(40179.0), 0, QStringLiteral("B"));
    const auto aab = usages.Create(vb::Date(40179.0), 0, QStringLiteral("AAB"));
    EXPECT_NE(ab, b);
    EXPECT_NE(aab, ab);
    EXPECT_EQ(usages.count(), 3);
    for (const auto& u : {ab, b, aab}) EXPECT_EQ(usages.Item(u->UsageKey()), u);
}

TEST(CUsages, InitDefaultsAndTheSpareUsage)
{
    CUsage u;
    // Set before Init to show that Init leaves it alone, while the arguments not given fall back
    // to their defaults.
    u.UseType = QStringLiteral("T");
    u.Init(vb::Date(40179.0), 5);
    EXPECT_EQ(u.UseType, QStringLiteral("T"));   // never set by Init
    EXPECT_EQ(u.UseDSIDType, QStringLiteral("ZZ"));
    EXPECT_EQ(u.UseDays, 1);
    EXPECT_EQ(u.UseLSSize, 1.0f);
    EXPECT_EQ(u.UseQtyPerDay, 0);
    EXPECT_EQ(u.UseValue.raw, 0);
    EXPECT_EQ(CUsage().UseType, QStringLiteral("U"));

    // Neighbouring arguments mostly differ in value, so one passed on in the wrong place shows up
    // in the checks below.
    u.Init(vb::Date(40179.0), 5, QStringLiteral("X"), QStringLiteral("S"), 8, QStringLiteral("MD"),
           QStringLiteral("desc"), 2.5, 3, QStringLiteral("BATCH"), 1, 0, 1, 0, 4,
           vb::Currency::FromRaw(50000), 6, QStringLiteral("VET"), 11, QStringLiteral("SIRE"), 2.0f,
           QStringLiteral("DAM"));
    EXPECT_EQ(u.UseID, 8);
    EXPECT_EQ(u.UseDSIDType, QStringLiteral("MD"));
    EXPECT_EQ(u.UseQuarterBL, 1);
    EXPECT_EQ(u.UseQuarterFL, 1);
    EXPECT_EQ(u.UseDays, 4);
    EXPECT_EQ(u.UseNAIDDesc, QStringLiteral("VET"));
    EXPECT_EQ(u.UseDSLoc, 11);
    EXPECT_EQ(u.ImplantSireName, QStringLiteral("SIRE"));
    EXPECT_EQ(u.UseLSSize, 2.0f);
    EXPECT_EQ(u.ImplantDamName, QStringLiteral("DAM"));

    CUsages usages;
    // The spare usage is one object handed out again at each call, and it is not counted as a
    // member of the collection.
    EXPECT_EQ(usages.Usage(), usages.Usage());
    EXPECT_EQ(usages.count(), 0);
}

} // namespace
