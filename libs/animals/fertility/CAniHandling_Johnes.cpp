// Johne's disease tests of one animal: status texts and colours, whether any
// result is on file, and the data of the animal record's Johne's page.
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// One status as it is shown: three lengths of text, a sort rank, a background colour (r, g, b) and
// a text colour (rt, gt, bt). The rows below are filled by position, so the field order must not
// change.
struct StatusRow {
    const char* code;
    const char* text;
    const char* shortText;
    const char* veryShort;
    int sort;
    int r, g, b;
    int rt, gt, bt;
};

constexpr StatusRow kNegative{"-", "Currently Negative", "Currently Neg", "Negative", 1, 0, 255, 0, 0, 128, 0};
constexpr StatusRow kUncertain{"U", "Uncertain", "Uncertain", "Uncertain", 2, 255, 128, 0, 234, 117, 0};
constexpr StatusRow kProvisional{"PP", "Provisionally Positive", "Provisionally Pos", "Prov Pos", 3, 255, 128, 255,
                                 255, 80, 255};
constexpr StatusRow kPositive{"P", "Positive", "Positive", "Positive", 4, 255, 0, 0, 255, 0, 0};
// Also the row for every code that is not recognised, which sorts before the others with rank 0.
constexpr StatusRow kUnknown{"", "Unknown", "Unknown", "Unknown", 0, 192, 192, 192, 80, 80, 80};
// The high bit marks a Windows system colour instead of a red, green and blue value, so the number
// is negative as a signed 32-bit integer.
constexpr std::int32_t kButtonFace = static_cast<std::int32_t>(0x8000000F);

vb::Variant rgbArray(int r, int g, int b)
{
    return vb::Variant(vb::VariantArray{vb::Variant(static_cast<std::int32_t>(r)), vb::Variant(static_cast<std::int32_t>(g)),
                                        vb::Variant(static_cast<std::int32_t>(b))});
}

} // namespace

// sStatus carries the code in and the text out. Passing the same variable twice would look up
// "Currently Negative" as a code and end at Unknown, so callers that still need the code hand over
// a copy. Results come back through the arguments, the returned Variant being empty, and any
// pointer may be null.
vb::Variant CAniHandling::JT_GetStatusString(QString& sStatus, std::int32_t* lStatusSort, std::int32_t* lStatusColour,
                                             bool bShortDesc, std::int32_t* lStatusColourR,
                                             std::int32_t* lStatusColourG, std::int32_t* lStatusColourB,
                                             bool bForBulkTank, std::int32_t* lStatusColourRText,
                                             std::int32_t* lStatusColourGText, std::int32_t* lStatusColourBText,
                                             bool bVeryShortDesc)
{
    const StatusRow* row = &kUnknown;
    // Codes are matched exactly, including case. For a bulk tank PP takes the positive row, so its
    // text, rank and colours are those of P.
    if (sStatus == QLatin1String("-")) row = &kNegative;
    else if (sStatus == QLatin1String("P") || (sStatus == QLatin1String("PP") && bForBulkTank)) row = &kPositive;
    else if (sStatus == QLatin1String("PP")) row = &kProvisional;
    else if (sStatus == QLatin1String("U")) row = &kUncertain;
    // The very short text wins if both flags are set.
    sStatus = QString::fromLatin1(bVeryShortDesc ? row->veryShort : (bShortDesc ? row->shortText : row->text));
    if (lStatusSort) *lStatusSort = row->sort;
    // Red is the lowest byte, as in a Windows colour value: Uncertain (255, 128, 0) gives 255 +
    // 256 * 128 = 33023. Unknown gives the system button colour here, while its separate parts
    // below remain the grey 192, 192, 192.
    if (lStatusColour) *lStatusColour = row == &kUnknown ? kButtonFace : row->r + 256 * row->g + 65536 * row->b;
    if (lStatusColourR) *lStatusColourR = row->r;
    if (lStatusColourG) *lStatusColourG = row->g;
    if (lStatusColourB) *lStatusColourB = row->b;
    if (lStatusColourRText) *lStatusColourRText = row->rt;
    if (lStatusColourGText) *lStatusColourGText = row->gt;
    if (lStatusColourBText) *lStatusColourBText = row->bt;
    return vb::Variant();
}

bool CAniHandling::JT_CheckData()
{
    const std::shared_ptr<Declarations>& state = ulvanimals::g;
    // No open database is answered as no results, not as an error, so the question can be asked
    // early.
    if (!state || !state->DBDll) return false;
    try {
        // One row is enough to answer; the query has no animal condition, so it speaks for the
        // whole table.
        jet::RecordsetPtr rs =
            state->DBDll->OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM JohnesAn"), jet::dbOpenSnapshot);
        const bool any = !rs->EOF_();
        rs->Close();
        return any;
    } catch (const vb::Error&) {
        // A data set without the Johne's table has no results.
        return false;
    }
}

void CAniHandling::GetJohnesData(std::shared_ptr<jet::ado::Recordset>& rsTests,
                                 std::vector<std::vector<vb::Variant>>& vntResults,
                                 std::vector<std::vector<vb::Variant>>& vntStatuses, std::int32_t, QString& strCurrentStatus,
                                 vb::DictionaryPtr& dicStatusColours, long& lngMonthsToShow, int)
{
    // A new recordset is made on each call, so one that a caller kept from before is not altered.
    // The fields have to be appended before Open, which fixes the structure.
    rsTests = std::make_shared<jet::ado::Recordset>();
    rsTests->Fields().Append(QStringLiteral("TestDate"), jet::ado::adDate);
    rsTests->Fields().Append(QStringLiteral("TestDateSort"), jet::ado::adInteger);
    rsTests->Fields().Append(QStringLiteral("Result"), jet::ado::adVarWChar, 30);
    rsTests->Fields().Append(QStringLiteral("Status"), jet::ado::adVarWChar, 30);
    rsTests->Open();
    // The caller's vectors and status text are emptied so that nothing from an animal shown before
    // remains.
    vntResults.clear();
    vntStatuses.clear();
    strCurrentStatus.clear();
    lngMonthsToShow = 12;
    dicStatusColours = std::make_shared<vb::Dictionary>();
    // Pairs each status code with the name under which its colours are filed; the names must be
    // unique, as each is added to the dictionary as a key.
    const std::pair<const char*, const char*> keys[] = {{"", "UNKNOWN"},
                                                        {"-", "NEGATIVE"},
                                                        {"U", "UNCERTAIN"},
                                                        {"PP", "PROVISIONALLYPOSITIVE"},
                                                        {"P", "POSITIVE"}};
    for (const auto& [code, key] : keys) {
        // A fresh string for each round, because the call below overwrites the code with its text.
        QString s = QString::fromLatin1(code);
        std::int32_t r = 0, gr = 0, b = 0, rt = 0, gt = 0, bt = 0;
        // The bulk tank flag is false, so PP keeps its own colours and does not take those of P.
        JT_GetStatusString(s, nullptr, nullptr, false, &r, &gr, &b, false, &rt, &gt, &bt);
        // Each status gets two entries, the background under its name and the text colour with
        // _TEXT added: NEGATIVE holds 0, 255, 0 and NEGATIVE_TEXT holds 0, 128, 0.
        dicStatusColours->Add(vb::Variant(QString::fromLatin1(key)), rgbArray(r, gr, b));
        dicStatusColours->Add(vb::Variant(QString::fromLatin1(key) + QStringLiteral("_TEXT")), rgbArray(rt, gt, bt));
    }
}
