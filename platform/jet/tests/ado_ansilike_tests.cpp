// Like patterns of the ADO connection (ANSI wildcards) turned into the engine's.
#include "platform/jet/detail/ado/AnsiLike.h"

#include <gtest/gtest.h>

using jet::ado::AnsiLikeToJet;

TEST(AdoAnsiLike, PatternsAfterLikeOnly)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"SELECT * FROM T WHERE Code LIKE 'AB%'", "SELECT * FROM T WHERE Code LIKE 'AB*'"},
        {"WHERE Code like '%B_'", "WHERE Code like '*B?'"},
        {"WHERE Code NOT LIKE \"%x\"", "WHERE Code NOT LIKE \"*x\""},
        // Jet's wildcards are plain characters to the connection.
        {"WHERE Code LIKE 'A*B?#%'", "WHERE Code LIKE 'A[*]B[?][#]*'"},
        {"WHERE Code LIKE '[A-C]%'", "WHERE Code LIKE '[A-C]*'"},
        // Quotes doubled inside stay doubled; texts not after Like are left alone.
        {"WHERE N LIKE 'Ewe''s%' AND M = '50%'", "WHERE N LIKE 'Ewe''s*' AND M = '50%'"},
        {"SELECT [Like %] FROM T WHERE [A] = '_'", "SELECT [Like %] FROM T WHERE [A] = '_'"},
        {"WHERE UnlikeField = 'a%'", "WHERE UnlikeField = 'a%'"},
        {"WHERE A LIKE 'open", "WHERE A LIKE 'open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiLikeToJet(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
