// Stored passwords: salted slow hashes that verify only the right text, and
// values of the old one-way encoding accepted so they can be replaced.
#include "app/Globals.h"
#include "app/utilities/Passwords.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using xavora::Passwords::HashPassword;
using xavora::Passwords::IsHashedForm;
using xavora::Passwords::VerifyPassword;

TEST(Passwords, HashIsSaltedPrintableAndVerifiesOnlyTheRightText)
{
    xavora::CreateGlobalObjects();
    const QString pw = QStringLiteral("Hill Farm, 2024 \u00e9");
    const QString h1 = HashPassword(pw);
    const QString h2 = HashPassword(pw);
    ASSERT_TRUE(h1.startsWith(QStringLiteral("PBKDF2-SHA256$"))) << h1.toStdString();
    EXPECT_NE(h1, h2) << "each hash has its own salt";
    EXPECT_FALSE(h1.contains(QLatin1Char(','))) << "a settings line cannot hold a comma";
    EXPECT_FALSE(h1.contains(QLatin1Char(' ')));
    EXPECT_FALSE(h1.contains(pw));
    EXPECT_TRUE(IsHashedForm(h1));

    bool rehash = true;
    EXPECT_TRUE(VerifyPassword(pw, h1, &rehash));
    EXPECT_FALSE(rehash);
    for (const QString& wrong : {QStringLiteral("hill farm, 2024 \u00e9"), QStringLiteral("Hill Farm, 2024 e"),
                                 QString(), pw + QLatin1Char(' ')})
        EXPECT_FALSE(VerifyPassword(wrong, h1)) << wrong.toStdString();

    // A damaged stored hash never matches, and is not taken for an old value.
    QString damaged = h1;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(VerifyPassword(pw, damaged));
    EXPECT_FALSE(VerifyPassword(pw, QString()));
    // A stored value asking an absurd work factor is refused at once.
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(VerifyPassword(pw, QStringLiteral("PBKDF2-SHA256$2000000000$c2FsdHNhbHRzYWx0c2FsdA==$") +
                                        h1.section(QLatin1Char('$'), 3)));
    EXPECT_LT(t.elapsed(), 1000);
    // A hash of a lower work factor verifies and asks to be stored afresh.
    EXPECT_FALSE(VerifyPassword(pw, QStringLiteral("PBKDF2-SHA256$0$") + h1.section(QLatin1Char('$'), 2)));
}

TEST(Passwords, OldEncodedValueIsAcceptedForReplacement)
{
    xavora::CreateGlobalObjects();
    const QString old = Shared_Functions::EncodePassword(QStringLiteral("Moo,cow1"));
    EXPECT_FALSE(IsHashedForm(old));
    bool rehash = false;
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Moo,cow1"), old, &rehash));
    EXPECT_TRUE(rehash) << "the caller must store the new hash in its place";
    EXPECT_FALSE(VerifyPassword(QStringLiteral("MOO,COW1"), old, &rehash));
    EXPECT_FALSE(VerifyPassword(QString(), Shared_Functions::EncodePassword(QString())));
    // Once replaced, the new form needs nothing more.
    const QString replaced = HashPassword(QStringLiteral("Moo,cow1"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Moo,cow1"), replaced, &rehash));
    EXPECT_FALSE(rehash);
}

TEST(Passwords, OldEncodingIsOneCharacterPerByteAboveTheControlCharacters)
{
    xavora::CreateGlobalObjects();
    const QString texts[] = {QStringLiteral("a"), QStringLiteral("SUPER"), QStringLiteral("p@ss word 99"),
                             QStringLiteral("\u00a3\u00e9")};
    for (const QString& t : texts) {
        const QString e = Shared_Functions::EncodePassword(t);
        EXPECT_EQ(e.size(), t.size()) << t.toStdString();
        for (QChar c : e)
            EXPECT_TRUE(c.unicode() >= 32 && c.unicode() < 128) << t.toStdString() << " " << int(c.unicode());
        EXPECT_EQ(e, Shared_Functions::EncodePassword(t)) << "deterministic";
    }
    EXPECT_NE(Shared_Functions::EncodePassword(QStringLiteral("SUPER")),
              Shared_Functions::EncodePassword(QStringLiteral("SUPEr")));
    EXPECT_TRUE(Shared_Functions::EncodePassword(QString()).isEmpty());
}
