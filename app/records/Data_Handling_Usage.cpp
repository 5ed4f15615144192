// The record layer's small text helpers.
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "app/records/Stock_Valuation.h"
#include "app/records/UsageBatch.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>

#include <array>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

namespace Data_Handling {

// Drops the commas inside quoted stretches and keeps the quote marks, so a,'b,c',d becomes
// a,'bc',d. Single quotes are handled first; the double quote pass works on that result.
QString RemoveQuotedCommas(const QString& strLine)
{
    QString line = strLine;
    for (const QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        // An odd count means an unpaired mark, as in O'Brien,5, where toggling would lose the
        // comma after it; this kind of quote is then skipped for the whole line.
        if (line.count(quote) % 2 != 0) continue;
        QString out;
        bool inside = false;
        for (const QChar c : line) {
            if (c == quote) inside = !inside;
            if (inside && c == QLatin1Char(',')) continue;
            out += c;
        }
        line = out;
    }
    // Bars go everywhere, inside quotes or not.
    line.remove(QLatin1Char('|'));
    return line;
}

} // namespace Data_Handling
