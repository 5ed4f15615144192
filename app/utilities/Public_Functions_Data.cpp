// Public_Functions: questions about the open data set (parents, customers,
// breeds, stock items, accounting years, groups).
#include "app/utilities/Public_Functions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace Public_Functions {

using ulvshared::SqlQuote;

namespace {

jet::Database& db()
{
    if (!xavora::g || !xavora::g->DBDll) vb::Raise(91, QStringLiteral("Public_Functions"));
    return *xavora::g->DBDll;
}

// Whether the query gives at least one row.
bool anyRow(const QString& sql)
{
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    rs->Close();
    return found;
}

// The first field of the first row; Empty when there is none.
vb::Variant firstValue(const QString& sql)
{
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v;
}

// An item or animal number given as text: digits only, else error 13.
long numberOf(const QString& text, const char* source)
{
    bool ok = false;
    const long n = text.trimmed().toLong(&ok);
    if (!ok) vb::Raise(13, QString::fromLatin1(source), QStringLiteral("Invalid item number: ") + text);
    return n;
}

} // namespace

QString GetParentRole(long lngLSIDNo)
{
    const QString id = QString::number(lngLSIDNo);
    // The first animal that names it as a parent decides.
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT LSSireID, LSDamID, LSGenDamID FROM Livestock WHERE LSIDType NOT LIKE 'F*' AND "
                       "(LSSireID = %1 OR LSDamID = %1 OR LSGenDamID = %1)").arg(id),
        jet::dbOpenSnapshot);
    QString role;
    if (!rs->EOF_()) {
        if (rs->Fields(0L).Value().ToLong() == lngLSIDNo) role = QStringLiteral("S");
        else if (rs->Fields(1L).Value().ToLong() == lngLSIDNo) role = QStringLiteral("D");
        else role = QStringLiteral("GD");
    }
    rs->Close();
    if (!role.isEmpty()) return role;
    if (anyRow(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = %1").arg(id)))
        return QStringLiteral("I");
    return QString();
}

long AutoAddCustomer(QString& strBusName, QString& strRecType, bool blnControlLocked, bool blnAmendType)
{
    auto& pf = *xavora::pf;
    const QString name = strBusName.trimmed();
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NABusName = ") + SqlQuote(name), jet::dbOpenDynaset);
    long naid = 0;
    if (rs->EOF_()) {
        const bool tookLock = !blnControlLocked && pf.LockControl(QStringLiteral("Auto Add New Customer"), QString(), false, true);
        if (blnControlLocked || tookLock) {
            try {
                rs->AddNew();
                rs->Fields(QStringLiteral("NABusName")).SetValue(vb::Variant(name));
                rs->Fields(QStringLiteral("NASeq")).SetValue(vb::Variant(name.left(3).toUpper()));
                rs->Fields(QStringLiteral("NARecType")).SetValue(vb::Variant(strRecType));
                naid = pf.AddNewCustomer(rs);
            } catch (...) {
                if (tookLock) pf.UnlockControl();
                rs->Close();
                throw;
            }
            if (tookLock) pf.UnlockControl();
        }
    } else if (blnAmendType) {
        naid = rs->Fields(QStringLiteral("NAID")).Value().ToLong();
        const QString types = vb::NzStr(rs->Fields(QStringLiteral("NARecType")).Value());
        if (strRecType.size() > 1) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Auto Amend Customer - Cannot adjust for Multiple Types!"),
                                          forms::vbExclamation);
            naid = 0;
        } else if (!strRecType.isEmpty() && !types.contains(strRecType)) {
            const bool tookLock = !blnControlLocked && pf.LockControl(QStringLiteral("Auto Amend Customer"), QString(), false, true);
            if (blnControlLocked || tookLock) {
                try {
                    rs->Edit();
                    rs->Fields(QStringLiteral("NARecType")).SetValue(vb::Variant(types + strRecType));
                    rs->Update();
                } catch (...) {
                    if (tookLock) pf.UnlockControl();
                    rs->Close();
                    throw;
                }
                if (tookLock) pf.UnlockControl();
            } else {
                naid = 0;
            }
        }
    } else {
        modResize::MsgBoxCenterOnForm(QStringLiteral("A Customer already exists with this name!"), forms::vbExclamation);
    }
    rs->Close();
    return naid;
}

bool CanDeleteBreed(const QString& strBreedCode, const QString& strLSType, bool blnCheckOnly, QString& strReasons)
{
    const QString letter = strLSType.left(1).toUpper();
    const QString like = SqlQuote(letter + QLatin1Char('*'));
    QStringList reasons;
    if (letter == QLatin1String("B")) reasons << QStringLiteral("Can't Delete Bovine Breed");
    if (anyRow(QStringLiteral("SELECT STType FROM StockTypes WHERE STType LIKE %1 AND STDFBreed = %2")
                   .arg(like, SqlQuote(strBreedCode))))
        reasons << QStringLiteral("StockTypes");
    if (anyRow(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType LIKE %1 AND LSBreed = %2")
                   .arg(like, SqlQuote(strBreedCode))))
        reasons << QStringLiteral("Livestock");
    strReasons = reasons.join(QLatin1Char(','));
    const bool canDelete = reasons.isEmpty();
    if (canDelete && !blnCheckOnly)
        db().Execute(QStringLiteral("DELETE FROM Breed WHERE BrdCode = %1 AND BrdLiveType = %2")
                         .arg(SqlQuote(strBreedCode), SqlQuote(letter)),
                     jet::dbFailOnError);
    return canDelete;
}

bool CanDeleteDSItem(const QString& strDSIDNo, bool& blnUsageFree, QString& strWhereUsed)
{
    const QString id = QString::number(numberOf(strDSIDNo, "CanDeleteDSItem"));
    QStringList used;
    if (anyRow(QStringLiteral("SELECT UseDSID FROM Usage WHERE UseDSID = %1 AND UseType = 'U'").arg(id)))
        used << QStringLiteral("Usage");
    if (anyRow(QStringLiteral("SELECT STKDSID FROM StockTake WHERE STKDSID = %1").arg(id)))
        used << QStringLiteral("StockTake");
    blnUsageFree = used.isEmpty();
    if (anyRow(QStringLiteral("SELECT InvStkID FROM Invoice WHERE InvStkID = %1").arg(id)))
        used << QStringLiteral("Invoice");
    if (db().TableExists(QStringLiteral("Orders"))
        && anyRow(QStringLiteral("SELECT OrdDSID FROM Orders WHERE OrdDSID = %1").arg(id)))
        used << QStringLiteral("Orders");
    strWhereUsed = used.join(QLatin1Char(','));
    return used.isEmpty();
}

bool AnimalsOfTypeExist(const QString& strSTType, bool blnIgnoreReference)
{
    QString sql = QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = ") + SqlQuote(strSTType);
    if (blnIgnoreReference) sql += QStringLiteral(" AND LSDeleteInd <> 'R'");
    return anyRow(sql);
}

bool IsFirstAccountingYear()
{
    // The closed years are the year-end rows before the last year end.
    if (db().TableExists(QStringLiteral("YearEnds"))) {
        const long rows = firstValue(QStringLiteral("SELECT Count(*) FROM YearEnds WHERE YEDate IS NOT NULL")).ToLong();
        return rows - 1 <= 1;
    }
    if (db().FieldExists(QStringLiteral("Control"), QStringLiteral("CFPreviousYEDates"))) {
        const QString previous = vb::NzStr(firstValue(QStringLiteral("SELECT CFPreviousYEDates FROM Control"))).trimmed();
        return previous.isEmpty() || !previous.contains(QLatin1Char(','));
    }
    return true;
}

bool IsNAIDUsedByGroups(long lngNAID)
{
    const QString id = QString::number(lngNAID);
    if (anyRow(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGNAID = %1").arg(id))) return false;
    if (anyRow(QStringLiteral("SELECT STType FROM StockTypes WHERE STNAID = %1").arg(id))) return false;
    return true;
}

} // namespace Public_Functions
