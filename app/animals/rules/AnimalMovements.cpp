// Recording movements and claim events; movement lookups and amendment.
#include "app/animals/rules/AnimalMovements.h"

#include "app/Globals.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace IndividualAnimalStatusModule {

bool RecordAnimalMovement(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t lngSource,
                          std::int32_t lngDestination, std::int32_t lngInvID, const QString& strCode,
                          const QString& strDesc, const QString& strDocNo, bool blnDoubleQty,
                          std::int32_t lngOperator, std::int32_t lngRegStatus, std::int32_t lngQty,
                          const QString& strIDMark, const QString& strTransporter, const QString& strTime,
                          std::int32_t lngRegRow, const QString& strRegTID, std::int32_t lngRegStatus2,
                          std::int32_t lngRegRow2, const QString& strRegTID2, bool blnBothSets,
                          const QString& strTransReg, float sngTransHours, bool blnDummy)
{
    StatusItems st;
    st.strStatus = strCode.trimmed().toUpper().left(1);
    st.lngLocation = lngSource;
    st.lngSupplier = lngInvID;
    st.lngDaysOnHolding = lngQty;
    st.lngDestination = lngDestination;
    st.strDocNo = strDocNo;
    st.strDesc = strDesc;
    st.blnDoubleQty = blnDoubleQty;
    st.lngOperator = lngOperator;
    st.lngRegStatus = lngRegStatus;
    st.strIDMark = strIDMark;
    st.strTransporter = strTransporter;
    st.strTime = strTime;
    st.lngRegRow = lngRegRow;
    st.strRegTID = strRegTID;
    st.lngRegStatus2 = lngRegStatus2;
    st.lngRegRow2 = lngRegRow2;
    st.strRegTID2 = strRegTID2;
    st.blnBothSets = blnBothSets;
    st.blnLookUpPassport = false;
    st.strTransReg = strTransReg;
    st.sngTransHours = sngTransHours;
    st.blnDummy = blnDummy;
    const bool written = IndividualAnimalStatus(lngLSIDNo, lngSource == 0, dtmDate, st);
    if (written && vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSIDType"))).startsWith(QLatin1Char('B'))) {
        CAniHandling handling;
        handling.GatherFertilityData(vb::Variant(), lngLSIDNo);
        handling.SetLivestockDaysAtRisk(QStringLiteral("B"), lngLSIDNo);
    }
    return written;
}

bool CreateBSPSClaim(std::int32_t lngLSIDNo, const QString& strClaimKind, vb::Date dtmDate, std::int32_t lngNAID)
{
    try {
        jet::RecordsetPtr rsUse = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Usage WHERE UseLSID = -1"), jet::dbOpenDynaset);
        jet::RecordsetPtr rsLS = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(lngLSIDNo), jet::dbOpenSnapshot);
        if (rsLS->EOF_()) {
            rsLS->Close();
            rsUse->Close();
            vb::Raise(2003, QStringLiteral("Animal not found - ") + QString::number(lngLSIDNo));
        }
        rsUse->AddNew();
        rsUse->Fields(QStringLiteral("UseLSIDType")) = (*rsLS)(QStringLiteral("LSIDType"));
        rsUse->Fields(QStringLiteral("UseLSID")) = vb::Variant(lngLSIDNo);
        rsUse->Fields(QStringLiteral("UseType")) = vb::Variant(QStringLiteral("S"));
        rsUse->Fields(QStringLiteral("UseSubType")) = vb::Variant(strClaimKind.trimmed().toUpper().left(1));
        rsUse->Fields(QStringLiteral("UseDate")) = vb::Variant(dtmDate);
        rsUse->Fields(QStringLiteral("UseNAID")) = vb::Variant(lngNAID);
        rsUse->Fields(QStringLiteral("UseStatus")) = vb::Variant(std::int16_t(2));
        rsUse->Update();
        rsUse->Close();
        rsLS->Close();
        return true;
    } catch (vb::Error& e) {
        e.source = QStringLiteral("<3> CreateBSPSClaim|") + e.source;
        throw;
    }
}

bool IsYoungOrMaleSex(const QString& strSex, const QString& strLSType)
{
    const QString sex = strSex.trimmed().toUpper();
    if (strLSType.startsWith(QLatin1Char('B')))
        return sex == QLatin1String("H") || sex == QLatin1String("B") || sex == QLatin1String("S");
    if (strLSType.startsWith(QLatin1Char('S')))
        return sex == QLatin1String("L") || sex == QLatin1String("M") || sex == QLatin1String("U");
    return false;
}

bool AskCalvedDate(const QString& strSex, vb::Date dtmDOB, vb::Date dtmDate)
{
    try {
        const QString sex = strSex.trimmed().toUpper();
        if (sex == QLatin1String("C") || sex == QLatin1String("E")) return true;
        if (sex == QLatin1String("H") || sex == QLatin1String("G") || sex == QLatin1String("L")) return false;
        if (sex == QLatin1String("F")) return dtmDOB < vb::DateAdd(QStringLiteral("m"), -26, dtmDate);
        vb::Raise(20060, QStringLiteral("Ask Calved Date Function"), QStringLiteral("Unable to calculate Sex Type ") + strSex);
    } catch (vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
}

} // namespace IndividualAnimalStatusModule

namespace Animal_Functions {

std::int32_t GetLastStandstillMovement(vb::Date, vb::Date&, const QString&, QString&)
{
    vb::Raise(429, QStringLiteral("GetLastStandstillMovement"));
}

std::int32_t GetBirthMovementID(std::int32_t) { vb::Raise(429, QStringLiteral("GetBirthMovementID")); }

void DeletePassportClaimEvents(std::int32_t) { vb::Raise(429, QStringLiteral("DeletePassportClaimEvents")); }

QString JoinRecordIDs(const jet::RecordsetPtr&, bool) { vb::Raise(429, QStringLiteral("JoinRecordIDs")); }

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

void OpenAnimalWithParentsRS(jet::RecordsetPtr&, std::int32_t)
{
    vb::Raise(429, QStringLiteral("OpenAnimalWithParentsRS"));
}

QString MovementReportOrderBy() { vb::Raise(429, QStringLiteral("MovementReportOrderBy")); }

std::int32_t GetBirthMoveRegStatus(std::int32_t) { vb::Raise(429, QStringLiteral("GetBirthMoveRegStatus")); }

} // namespace Temp_Shared_Stuff
