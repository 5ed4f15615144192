/*
 * Gives the shared state object its starting values and supplies the few members that need code.
 * The constructor fills code lists, templates and helper objects; the flavour setter and month-end
 * accessors work on that state afterwards. RegExp::Test matches through a store of compiled
 * patterns kept outside the object, so changing Pattern or IgnoreCase takes effect on the next
 * call.
 */
#include "libs/shared/state/Declarations.h"

#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/mail/clsOutlookFunctions.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/loader/Loader.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The patterns Test has compiled, by pattern text and case option: range
// criteria test every row of a report with one of a few patterns.
const QRegularExpression& DeclarationsCompiledPattern(const QString& pattern, bool ignoreCase)
{
    // Each thread has its own pair of caches, so no lock is needed. Slot 0 holds case-sensitive
    // patterns and slot 1 the others, because one text compiles differently under each option.
    thread_local QHash<QString, QRegularExpression> compiled[2];
    QHash<QString, QRegularExpression>& cache = compiled[ignoreCase ? 1 : 0];
    auto it = cache.constFind(pattern);
    if (it == cache.constEnd()) {
        // A run that builds its patterns from typed texts may meet many: keep
        // the cache small rather than let it grow with them.
        if (cache.size() >= 64) cache.clear();
        // The insert follows the clear, so the new entry survives: the 65th distinct pattern
        // empties a full cache and becomes its only entry.
        it = cache.insert(pattern, QRegularExpression(pattern, ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                                          : QRegularExpression::NoPatternOption));
    }
    // The reference points into the cache, so use it before the next call on this thread adds a
    // pattern.
    return *it;
}

} // namespace

bool RegExp::Test(const QString& text) const
{
    const QRegularExpression& re = DeclarationsCompiledPattern(Pattern, IgnoreCase);
    // An invalid pattern counts as no match. The search is unanchored: "B" matches "ABC".
    return re.isValid() && re.match(text).hasMatch();
}

Declarations::Declarations()
{
    C_customerFunctions = std::make_shared<clsCustomerFunctions>();
    C_OutlookFunctions = std::make_shared<clsOutlookFunctions>();
    c_DataDefinition = std::make_shared<p_DataDefinition>();

    g_cnstREF_DATA = QStringLiteral("Blank.000");
    g_cnstPrintHH = 36;
    g_cnstTempCusDateDesc = QStringLiteral("Action Date");
    g_strOptionsImplemented = QStringLiteral("2212212111100111131101011323330111122011211211119321");
    g_cnstValidCustTypes = QStringLiteral("^@K~ABOPVTCMHNRFSDQZEYIX");
    g_cnstValidLSTypes = QStringLiteral("B,F,G,P,D,S,V,A,O,M,X");
    g_cnstValidAniLSTypes = QStringLiteral("B,G,P,D,S,V,O");
    g_cnstAllValidNoms = QStringLiteral("SERALBCVXYPW");
    g_cnstValidNoms = QStringLiteral("SERALVW");
    g_cnstValidPays = QStringLiteral("BCL");
    g_cnstInvalidFileNameChars = QStringLiteral("\\/:*?<>|");
    g_cnstANY = QStringLiteral("ALLANY");
    g_cnstConectionStr = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%;"
                                        "Persist Security Info=False;Jet OLEDB:Database Password=^");
    g_cnstValidLSPurchEvents = QStringLiteral("C,D,F,L,V,W,Z");
    ULVHQ_USER_NO = QStringLiteral("000000");
    ULVHQ_EADDRESS = QStringLiteral("data.xavora.example");
    ULV_LOOK_FOR_ORVEX_UPDATE = QStringLiteral("update@");
    g_cnstblnAllowEstimate = true;
    g_cnstFeedTypeHolder = QStringLiteral("UseNAID");
    // Both quarter strings use three letters a month, nine a quarter: offset 9 gives JUNJULAUG
    // here and APRMAYJUN in the calendar string.
    g_strSeasonalQuarter = QStringLiteral("MARAPRMAYJUNJULAUGSEPOCTNOVDECJANFEB");
    g_strCalendarQuarter = QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
    cnstDaysOnFarmMonthsToReturn = 72;
    m_reportMonthEnds.fill(vb::Date());
    g_lngNoInternalBackups = 20;
}

Declarations::~Declarations() = default;

void Declarations::g_ProgConFlag(std::int16_t flavour)
{
    // The value is stored even when no case matches, as with 11. Flags add up: 9 followed by 2
    // leaves conTOVIK and conXavora both 1, and g_cnstREF_DATA still "Blank_TOVIK.000".
    m_progConFlag = flavour;
    switch (flavour) {
    case 0: conOrvex = 1; break;
    case 1: conPemble = 1; break;
    case 2: conXavora = 1; break;
    case 3: conTrasco = 1; break;
    case 4: conSarrow = 1; break;
    case 5: conOZRIM = 1; break;
    case 6: conFNCM = 1; break;
    case 7: conQNB = 1; break;
    case 8: conOrvexMods = 1; break;
    case 9:
        conTOVIK = 1;
        g_cnstREF_DATA = QStringLiteral("Blank_TOVIK.000");
        break;
    case 10: conMERIVO = 1; break;
    default: break;
    }
}

void Declarations::SetReportMonthEnd(std::int32_t lElement, vb::Date dtmDate)
{
    // The sign test must come before the cast to size_t, which would turn -1 into a huge index.
    if (lElement >= 0 && lElement < static_cast<std::int32_t>(m_reportMonthEnds.size()))
        m_reportMonthEnds[static_cast<size_t>(lElement)] = dtmDate;
}

vb::Date Declarations::GetReportMonthEnd(std::int32_t lElement) const
{
    if (lElement >= 0 && lElement < static_cast<std::int32_t>(m_reportMonthEnds.size()))
        return m_reportMonthEnds[static_cast<size_t>(lElement)];
    // Date zero is also what an unset slot holds, so callers cannot tell the two apart.
    return vb::Date();
}

XAVORA_REGISTER_CLASS(UlvShared, Declarations, Declarations)
