#pragma once
// One cow in milk-quota planning: the few facts a planning line gives (code,
// lactation number, cull, and up to three dated events), and for a new record
// a made-up history of calvings and dry-offs with a date of birth and sex.
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class CQuotaCow : public vb::Object, public ulvanimals::HasIdentify {
public:
    // Index 0 to the lactation number; outside it raises 9, before any
    // history was made 13.
    vb::Date GetCalvingDate(std::int32_t lngElementIn) const;
    vb::Date GetDryDate(std::int32_t lngElementIn) const;
    // The lactation number the lists were made for, 0 when never made.
    std::int32_t GetNumberOfCalvings() const;
    std::int32_t GetNumberOfDryDates() const;

    // Takes the planning line's facts; event types "Last Calved", "Last
    // Served" and "Dry Date" (trimmed, exact case).  For a new record it makes
    // up the history from the last calving (or the last recording date).
    void SetQuotaCowDetails(bool blnNewRecordIn, const QString& strCowType1, const QString& strCowType2,
                            const QString& strCowType3, vb::Date dtmCowDate1, vb::Date dtmCowDate2,
                            vb::Date dtmCowDate3, const QString& strCodeIn, std::int32_t lngLactNoIn, bool blnCullIn,
                            vb::Date dtmCullDateIn = vb::Date());

    bool Cull() const { return m_Cull; }
    bool NewRecord() const { return m_NewRecord; }
    void SetNewRecord(bool v) { m_NewRecord = v; }
    bool NoCalvings() const { return m_NoCalvings; }
    vb::Date DOB() const { return m_DOB; }
    void SetDOB(vb::Date v) { m_DOB = v; }
    vb::Date DOF() const { return m_DOF; }
    void SetDOF(vb::Date v) { m_DOF = v; }
    QString Breed() const { return QStringLiteral("HF"); }
    QString Code() const { return m_Code; }
    void SetCode(const QString& v) { m_Code = v; }
    QString Comment() const { return QStringLiteral("Quota Cow"); }
    QString CullDate() const { return m_CullDate; }
    void SetCullDate(const QString& v) { m_CullDate = v; }
    QString DryDate() const { return m_DryDate; }
    void SetDryDate(const QString& v) { m_DryDate = v; }
    std::int32_t LactNo() const { return m_LactNo; }
    void SetLactNo(std::int32_t v) { m_LactNo = v; }
    QString LastCalved() const { return m_LastCalved; }
    void SetLastCalved(const QString& v) { m_LastCalved = v; }
    QString LastServed() const { return m_LastServed; }
    void SetLastServed(const QString& v) { m_LastServed = v; }
    QString Sex() const { return m_Sex; }

private:
    bool m_NewRecord = false, m_Cull = false, m_NoCalvings = false;
    QString m_Code, m_LastCalved, m_LastServed, m_DryDate, m_CullDate, m_Sex;
    std::int32_t m_LactNo = 0;
    vb::Date m_DOB, m_DOF;
    std::optional<std::vector<vb::Date>> m_calvings, m_dryDates;
};
