// Invoice references of a text part and a running number: splitting one, and
// finding the next free one for a customer on a date.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"

// Splits a reference at the first position from which all the rest is numeric, and uses such pairs
// to look for a free reference. INV012 gives INV and 12, losing the zero, while 12A has no numeric
// ending and gives 12A and 1, as empty text gives empty and 1. CheckNextInvoiceRef changes the
// pair it is given until DoesInvExist finds no match.
void clsReports::SplitInvoiceRef(const QString& strInvRef, QString& strRefLeft, double& dblRefRight)
{
    const int n = int(strInvRef.size());
    int found = 0;
    for (int i = 1; i <= std::max(n, 1); ++i) {
        if (vb::IsNumeric(vb::Variant(strInvRef.mid(i - 1)))) {
            found = i;
            break;
        }
    }
    if (found == 1) {
        strRefLeft.clear();
        dblRefRight = vb::CDbl(vb::Variant(strInvRef));
    } else if (found == 0) {
        strRefLeft = strInvRef;
        dblRefRight = 1;
    } else {
        strRefLeft = strInvRef.left(found - 1);
        dblRefRight = vb::CDbl(vb::Variant(strInvRef.mid(found - 1)));
    }
}

// If the first candidate is free, strAddAlpha is left as it was passed.
void clsReports::CheckNextInvoiceRef(QString& strRefLeft, double& dblRefRight, std::int32_t lngCustomerId,
                                     vb::Date dtmInvoiceDate, bool blnAddAlpha, QString* strAddAlpha,
                                     const QString& strInvType)
{
    QString ownAlpha;
    QString& alpha = strAddAlpha ? *strAddAlpha : ownAlpha;
    DAO_ADO_Functions& dao = DAO();
    auto taken = [&](const QString& ref) { return dao.DoesInvExist(lngCustomerId, dtmInvoiceDate, ref, strInvType); };
    auto numberText = [](double d) { return vb::CStr(vb::Variant(d)); };

    QString candidate = strRefLeft + numberText(dblRefRight);
    if (taken(candidate)) {
        bool letters = blnAddAlpha;
        if (letters) alpha = QStringLiteral("A");
        else dblRefRight += 1;
        // Each pass changes the number or the letters, so no candidate is tried twice. With
        // letters, 12 goes through 12A to 12Z, then 12AA to 12AZ, and after that to plain 13, 14
        // and so on.
        for (;;) {
            candidate = strRefLeft + numberText(dblRefRight) + alpha;
            if (!taken(candidate)) break;
            if (!letters) {
                dblRefRight += 1;
            } else if (!alpha.endsWith(QLatin1Char('Z'))) {
                alpha[alpha.size() - 1] = QChar(alpha.at(alpha.size() - 1).unicode() + 1);
            } else if (alpha.size() == 1) {
                alpha = QStringLiteral("AA");
            } else {
                alpha.clear();
                dblRefRight += 1;
                letters = false;
            }
        }
    }
    // Keeps the last 10 characters and splits them again: CUSTOMER1234 becomes STOMER and 1234.
    if (candidate.size() > 10) SplitInvoiceRef(candidate.right(10), strRefLeft, dblRefRight);
}
