// The reading every box that takes a typed date shares: each way people write
// a date, and texts that are no date.
#include "platform/forms/TypedDate.h"

#include <gtest/gtest.h>

namespace typed_date_tests {

TEST(TypedDateReading, EachWayOfWritingADateReadsAsThatDate)
{
    struct Case {
        const char* typed;
        vb::Date read;
    };
    const Case cases[] = {
        {"31/12/2025", vb::DateSerial(2025, 12, 31)},
        {"15/10/2025", vb::DateSerial(2025, 10, 15)},
        {"1/9/2025", vb::DateSerial(2025, 9, 1)},
        {"1/9/25", vb::DateSerial(2025, 9, 1)},
        {"1/9/30", vb::DateSerial(1930, 9, 1)},     // the runtime's century window
        {"30092025", vb::DateSerial(2025, 9, 30)},  // digits alone
        {"300925", vb::DateSerial(2025, 9, 30)},
        {"30-09-2025", vb::DateSerial(2025, 9, 30)},
        {" 30/9/2025 ", vb::DateSerial(2025, 9, 30)},
        {"29/02/2024", vb::DateSerial(2024, 2, 29)},
        {"13/12/2023", vb::DateSerial(2023, 12, 13)},
        {"12/11/2023", vb::DateSerial(2023, 11, 12)},  // day first when either could be
        {"2023-12-13", vb::DateSerial(2023, 12, 13)},
        {"30 Sep 2025", vb::DateSerial(2025, 9, 30)},
        {"Sep 2025", vb::DateSerial(2025, 9, 1)},
        {"30/09/2025 10:30", vb::Date(vb::DateSerial(2025, 9, 30).serial + 10.5 / 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vb::Date d;
        ASSERT_TRUE(forms::ReadTypedDate(QString::fromLatin1(c.typed), d));
        EXPECT_DOUBLE_EQ(d.serial, c.read.serial);
    }
}

TEST(TypedDateReading, TextsThatAreNoDateAreNotRead)
{
    for (const char* typed : {"", "  ", "31/02/2025", "29/02/2025", "45/13/2025", "0/9/2025", "3009202", "3009",
                              "300920251", "10:30", "abc", "30/09/2025x", "3/4", "30 Sep", "3/4 10:30", "Sep-25",
                              // Month first is no typed date, though the runtime reads it so.
                              "12/13/2023", "12132023", "121323", "12-13-23", "1/31/2024 10:30"}) {
        SCOPED_TRACE(typed);
        vb::Date d = vb::DateSerial(2000, 1, 1);
        EXPECT_FALSE(forms::ReadTypedDate(QString::fromLatin1(typed), d));
        EXPECT_EQ(d, vb::DateSerial(2000, 1, 1)) << "nothing is read into the date";
    }
}

} // namespace typed_date_tests
