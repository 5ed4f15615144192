// Nominal codes, cost centres and cost-centre groups.
#include "app/records/NominalCodes.h"
#include "app/records/AccountsTransfer.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/OpeningBalances.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <exception>

namespace {

// Creates nominal codes, cost centres and cost-centre groups, renames cost centres and looks up
// single fields of a code or group. AddNominalCodes is the batch entry: it runs the single-row
// inserts in one transaction and adds a zero opening balance for the types that need one. The
// insert helpers let their errors through for the batch to roll back, while the batch, the rename
// and the lookups show errors themselves and return False or an empty string.
jet::Database& nominalCodesDb() { return *xavora::g_dbDataSet; }

void nominalCodesRollback()
{
    try {
        // A failed rollback is swallowed so that the error which caused it is still the one shown.
        nominalCodesDb().Rollback();
    } catch (const std::exception&) {
    }
}

// The order letter of a nominal type in the code lists.
QString nominalCodesSeq(const QString& strType)
{
    // The two strings are paired by position: R gives I, A gives P, S gives D and L gives W, while
    // E, C and B keep their letter. A type not in the list is returned unchanged. A new type needs
    // its letter at the same place in both.
    static const QString types = QStringLiteral("ERCASLB");
    static const QString seqs = QStringLiteral("EICPDWB");
    const qsizetype at = types.indexOf(strType);
    return at < 0 ? strType : QString(seqs[at]);
}

// A zero opening balance of a new code, from "P0".
void nominalCodesZeroOpening(const QString& strCode)
{
    vb::VariantArray transfer;
    Data_Handling::MakeProfitOpeningBalanceLine(transfer, strCode, vb::Currency());
    // A refused transfer is raised as an error, so AddNominalCodes undoes the whole batch and no
    // code is left without its opening balance.
    if (!DataBase_Update_Functions::WriteAccountsTransfer(transfer, true, false, QString(), false))
        vb::Raise(20050, QStringLiteral("AddNominalCodes Function"), QStringLiteral("Errors Found in Invoice File"));
}

// The field names a caller may ask for: letters and digits only.
bool nominalCodesPlainField(const QString& strField)
{
    // A field name can't be quoted like a value, and GetCostCentreGroupField puts it straight into
    // its SQL, so a space, bracket or other punctuation is refused.
    if (strField.isEmpty()) return false;
    for (QChar c : strField)
        if (!c.isLetterOrNumber()) return false;
    return true;
}

} // namespace

namespace DataBase_Update_Functions {

void AddNominalCodeRecord(const QString& strType, std::int32_t lngNo, std::int32_t lngPLGroup,
                          const QString& strStkType, const QString& strDesc, std::int32_t lngNAID)
{
    QString fields = QStringLiteral("NomType, NomNo, NomSeq, NomDesc");
    QString values = QStringLiteral("%1, %2, %3, %4")
                         .arg(ulvshared::SqlQuote(strType))
                         .arg(lngNo)
                         .arg(ulvshared::SqlQuote(nominalCodesSeq(strType)), ulvshared::SqlQuote(strDesc));
    // Optional columns are named only when there is something to store, so a group or address of 0
    // or a blank stock type leaves the column to the table's default. Each name and its value must
    // be added together to keep the two lists in step.
    if (lngPLGroup > 0) {
        fields += QStringLiteral(", NomPLGroup");
        values += QStringLiteral(", %1").arg(lngPLGroup);
    }
    if (!strStkType.trimmed().isEmpty()) {
        fields += QStringLiteral(", NomStkType");
        values += QStringLiteral(", ") + ulvshared::SqlQuote(strStkType);
    }
    if (lngNAID > 0) {
        fields += QStringLiteral(", NomNAID");
        values += QStringLiteral(", %1").arg(lngNAID);
    }
    nominalCodesDb().Execute(QStringLiteral("INSERT INTO NominalCodes (%1) VALUES (%2)").arg(fields, values),
                             jet::dbFailOnError);
}

void AddCostCentre(const QString& strType, std::int32_t lngNo, const QString& strDesc)
{
    nominalCodesDb().Execute(QStringLiteral("INSERT INTO CostCentre (CCType, CCNo, CCDesc) VALUES (%1, %2, %3)")
                                 .arg(ulvshared::SqlQuote(strType))
                                 .arg(lngNo)
                                 .arg(ulvshared::SqlQuote(strDesc)),
                             jet::dbFailOnError);
}

void AddCostCentreGroup(std::int32_t lngNo, const QString& strDesc)
{
    nominalCodesDb().Execute(QStringLiteral("INSERT INTO CostCentreGroup (CCGNo, CCGDesc) VALUES (%1, %2)")
                                 .arg(lngNo)
                                 .arg(ulvshared::SqlQuote(strDesc)),
                             jet::dbFailOnError);
}

bool AddNominalCodes(const QString& strType, std::int32_t lngPresent, std::int32_t lngToAdd, std::int32_t lngPLGroup,
                     const QString& strStkType, const QString& strDesc, std::int32_t lngNAID)
{
    jet::Database& db = nominalCodesDb();
    bool inTrans = false;
    try {
        // M and G are accepted here although nominalCodesSeq has no letter for them; they go to
        // the cost-centre tables and never reach it.
        static const QString kTypes = QStringLiteral("ERCASLBMG");
        if (strType.size() != 1 || !kTypes.contains(strType))
            vb::Raise(45340, QStringLiteral("AddNominalCodes Function"), QStringLiteral("Invalid Type Supplied"));
        db.BeginTrans();
        inTrans = true;
        // Numbers carry on from the count already present: with 4 present and 3 to add, codes 5, 6
        // and 7 are made. With nothing to add, an empty transaction is committed and the result is
        // True.
        for (std::int32_t no = lngPresent + 1; no <= lngPresent + lngToAdd; ++no) {
            const QString code = strType + QString::number(no);
            // E and R codes get no opening balance, unlike the bank codes and the types handled by
            // the last branch.
            if (strType == QLatin1String("E") || strType == QLatin1String("R")) {
                AddNominalCodeRecord(strType, no, lngPLGroup, strStkType, strDesc, lngNAID);
            } else if (strType == QLatin1String("M")) {
                AddCostCentre(strType, no, strDesc);
            } else if (strType == QLatin1String("G")) {
                AddCostCentreGroup(no, strDesc);
            } else if (strType == QLatin1String("B")) {
                QString name = QStringLiteral("Bank A/c No") + QString::number(no);
                QString recType = QStringLiteral("~");
                // The bank's customer is made first because its number is stored on the nominal
                // code. Without one, no code is written for that number, the message is shown and
                // the loop goes on to the next.
                const long naid = Public_Functions::AutoAddCustomer(name, recType, true, false);
                if (naid > 0) {
                    AddNominalCodeRecord(strType, no, lngPLGroup, strStkType, strDesc, std::int32_t(naid));
                    nominalCodesZeroOpening(code);
                } else {
                    modResize::MsgBoxCenterOnForm(QStringLiteral("A Customer already exists with this name!"),
                                                  forms::vbExclamation, xavora::g->g_strProgName);
                }
            } else {
                AddNominalCodeRecord(strType, no, lngPLGroup, strStkType, strDesc, lngNAID);
                nominalCodesZeroOpening(code);
            }
        }
        db.CommitTrans();
        // Set only after the commit, so a batch that was rolled back doesn't show up as the last
        // change.
        xavora::g->g_strLastAmendedItem = QStringLiteral("AddedNominal");
        return true;
    } catch (const vb::Error& e) {
        // An invalid type is raised before BeginTrans, so there may be no transaction to undo.
        if (inTrans) nominalCodesRollback();
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

bool UpdateCostCentreDesc(const QString& strCode, const QString& strDesc)
{
    jet::Database& db = nominalCodesDb();
    const QString code = strCode.trimmed();
    // Begun outside the try: if the start itself fails, the error goes to the caller and no
    // rollback is attempted.
    db.BeginTrans();
    try {
        // The code is split into its first letter and the number after it, so "M12" looks for type
        // M and number 12. A code that matches no row is not an error; the update changes nothing
        // and the result is still True.
        db.Execute(QStringLiteral("UPDATE CostCentre SET CCDesc = %1 WHERE CCType = %2 AND CCNo = %3")
                       .arg(ulvshared::SqlQuote(strDesc), ulvshared::SqlQuote(code.left(1)))
                       .arg(vb::Val(code.mid(1)), 0, 'f', 0),
                   jet::dbFailOnError);
        db.CommitTrans();
        return true;
    } catch (const vb::Error& e) {
        nominalCodesRollback();
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

QString NomDetail(const QString& strCode, const QString& strField)
{
    try {
        const QString code = strCode.trimmed();
        if (!nominalCodesPlainField(strField))
            vb::Raise(3001, QStringLiteral("NomDetail Function"), QStringLiteral("Invalid Field Request"));
        // Joining NomNo to an empty string compares it as text, so the digits must match exactly:
        // "E5" finds number 5 and "E05" does not. Reading all columns lets a missing code be told
        // apart from an unknown field.
        jet::RecordsetPtr rs = nominalCodesDb().OpenRecordset(
            QStringLiteral("SELECT * FROM NominalCodes WHERE NomType = %1 AND NomNo & '' = %2")
                .arg(ulvshared::SqlQuote(code.left(1)), ulvshared::SqlQuote(code.mid(1))),
            jet::dbOpenSnapshot);
        long rows = 0;
        QString value;
        bool known = true;
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Later rows are counted but not read, since more than one is refused below whatever
            // they hold.
            if (++rows > 1) continue;
            try {
                value = vb::NzStr(rs->Fields(strField).Value());
            } catch (const vb::Error&) {
                // Only noted here, so that a duplicate nominal is reported ahead of a bad field
                // name.
                known = false;
            }
        }
        rs->Close();
        if (rows == 0) vb::Raise(3001, QStringLiteral("NomDetail Function"), QStringLiteral("Nominal Not Found"));
        if (rows > 1) vb::Raise(3001, QStringLiteral("NomDetail Function"), QStringLiteral("Multiple Nominals Returned"));
        if (!known) vb::Raise(3001, QStringLiteral("NomDetail Function"), QStringLiteral("Invalid Field Request"));
        return value;
    } catch (const vb::Error& e) {
        // After the message the caller gets an empty string, the same result as for a field with
        // nothing in it.
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return QString();
}

QString GetCostCentreGroupField(std::int32_t lngGroup, const QString& strField)
{
    try {
        // Checked before the SQL is built, because the name becomes part of the statement. A plain
        // name that isn't a column fails when the query opens, not while reading as in NomDetail.
        if (!nominalCodesPlainField(strField)) vb::Raise(3265, QStringLiteral("GetCostCentreGroupField"));
        jet::RecordsetPtr rs = nominalCodesDb().OpenRecordset(
            QStringLiteral("SELECT %1 FROM CostCentreGroup WHERE CCGNo = %2").arg(strField).arg(lngGroup),
            jet::dbOpenSnapshot);
        long rows = 0;
        QString value;
        for (; !rs->EOF_(); rs->MoveNext())
            if (++rows == 1) value = vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        const QString group = QString::number(lngGroup);
        // The rows are counted to the end so that a missing group and a duplicated one raise
        // different errors, each naming the group.
        if (rows == 0)
            vb::Raise(34410, QStringLiteral("GetCostCentreGroupField"),
                      QStringLiteral("No Record returned for Cost Centre Group -  G") + group);
        if (rows > 1)
            vb::Raise(34411, QStringLiteral("GetCostCentreGroupField"),
                      QStringLiteral("Multiple Records returned for Cost Centre Group - G") + group);
        return value;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return QString();
}

} // namespace Data_Handling
