// The lesion types of lameness, the list the herd health analysis shows its
// lesion rows from.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

// Fills a new in-memory recordset from one of two fixed tables. The dictionary and the string are
// optional extra outputs: either pointer may be null, and what they held before is replaced.
std::shared_ptr<jet::ado::Recordset> CAniReports::GetLameLesionTypeRS(const QString& strLSType,
                                                                      vb::Dictionary* dicShortCodes,
                                                                      QString* strList)
{
    struct Lesion {
        int code;
        const char* full;
        const char* shortDesc;
        int lag;
    };
    // The rows are returned in this order. Code 0 is "Other" in both tables; the remaining codes
    // do not overlap between them.
    static const Lesion cattle[] = {{1, "Digital Dermatitis", "DD", 7},
                                    {2, "Foul", "FO", 7},
                                    {3, "Solar Ulcer", "SU", 150},
                                    {4, "White Line Lesion", "WLL", 150},
                                    {0, "Other", "OT", 150}};
    static const Lesion sheep[] = {{5, "Claw", "CL", 60},
                                   {6, "Foot Rot", "FR", 14},
                                   {7, "Scald", "SC", 7},
                                   {8, "Strawberry Foot Rot", "SFR", 14},
                                   {0, "Other", "OT", 14}};
    // Only the first letter counts, ignoring leading blanks and case, so " sheep" picks the sheep
    // table. Anything else, an empty type included, gives the cattle one.
    const Lesion* rows = strLSType.trimmed().left(1).toUpper() == QLatin1String("S") ? sheep : cattle;

    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adInteger, 0);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 30);
    rs->Fields().Append(QStringLiteral("ShortDescription"), jet::ado::adVarChar, 5);
    rs->Fields().Append(QStringLiteral("Lag"), jet::ado::adInteger, 0);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    if (dicShortCodes) dicShortCodes->RemoveAll();
    if (strList) strList->clear();
    // The count is fixed, so both tables must keep exactly five rows.
    for (int i = 0; i < 5; ++i) {
        const Lesion& l = rows[i];
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(l.code);
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(QString::fromLatin1(l.full));
        rs->Fields(QStringLiteral("ShortDescription")) = vb::Variant(QString::fromLatin1(l.shortDesc));
        rs->Fields(QStringLiteral("Lag")) = vb::Variant(l.lag);
        rs->Update();
        // Maps the short description to the code, for example "DD" to 1, so short descriptions
        // must be unique within a table.
        if (dicShortCodes) dicShortCodes->Add(vb::Variant(QString::fromLatin1(l.shortDesc)), vb::Variant(l.code));
        // Builds a list parted by semicolons with none at the start, as in "Claw;Foot Rot;Scald".
        if (strList) *strList += (i == 0 ? QString() : QStringLiteral(";")) + QString::fromLatin1(l.full);
    }
    rs->MoveFirst();
    return rs;
}
