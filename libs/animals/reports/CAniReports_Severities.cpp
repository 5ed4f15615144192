// The mastitis severity list: the codes a mastitis event keeps in UseDSLoc.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

// Fills the recordset and both optional outputs in one pass over the same table, so their codes
// and order agree. Either pointer may be null; whatever a given one held before is dropped.
std::shared_ptr<jet::ado::Recordset> CAniReports::GetMastitisSeverityRS(QString* strList, vb::Dictionary* dicShortCodes)
{
    struct Severity {
        int code;
        const char* full;
        const char* shortDesc;
    };
    static const Severity rows[] = {
        {0, "Unknown", ""}, {1, "Mild", "MI"}, {2, "Moderate", "MO"}, {3, "Severe", "SV"}, {4, "Toxic", "TX"}};

    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adInteger, 0);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 30);
    rs->Fields().Append(QStringLiteral("ShortDescription"), jet::ado::adVarChar, 5);
    rs->setCursorLocation(jet::ado::adUseClient);
    // The recordset has no connection behind it: ADO takes new fields only while it is closed, so
    // they are appended before this call.
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    if (dicShortCodes) dicShortCodes->RemoveAll();
    if (strList) strList->clear();
    for (const Severity& s : rows) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(s.code);
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(QString::fromLatin1(s.full));
        rs->Fields(QStringLiteral("ShortDescription")) = vb::Variant(QString::fromLatin1(s.shortDesc));
        rs->Update();
        if (dicShortCodes) dicShortCodes->SetItem(vb::Variant(QString::fromLatin1(s.shortDesc)), vb::Variant(s.code));
        // The separator goes in front of each name but the first, giving
        // "Unknown;Mild;Moderate;Severe;Toxic" with no trailing semicolon.
        if (strList) *strList += (strList->isEmpty() ? QString() : QStringLiteral(";")) + QString::fromLatin1(s.full);
    }
    // Adding rows leaves the cursor on the last one, so callers would otherwise start at Toxic.
    rs->MoveFirst();
    return rs;
}
