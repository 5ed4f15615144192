#pragma once
// One sheep line of a flock file: identity, flocks, breeds, dates, the latest
// weighing and scan and status flags, with the values an import derives
// (full ear tag, pedigree name, comment, age-dependent sex class).
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class CSheepDetails : public vb::Object, public ulvanimals::HasIdentify {
public:
    vb::Date WeightDate() const { return m_WeightDate; }
    void SetWeightDate(vb::Date v) { m_WeightDate = v; }
    float Weight() const { return m_Weight; }
    void SetWeight(float v) { m_Weight = v; }
    vb::Date PDDate() const { return m_PDDate; }
    void SetPDDate(vb::Date v) { m_PDDate = v; }
    std::int32_t PDResult() const { return m_PDResult; }
    void SetPDResult(std::int32_t v) { m_PDResult = v; }
    std::int32_t PDWeeks() const { return m_PDWeeks; }
    void SetPDWeeks(std::int32_t v) { m_PDWeeks = v; }
    // The flags are set by exactly "Y" and cleared by any other text.
    void SetDead(const QString& v) { m_Dead = v == QLatin1String("Y"); }
    bool Dead() const { return m_Dead; }
    void SetRegistered(const QString& v) { m_Registered = v == QLatin1String("Y"); }
    bool Registered() const { return m_Registered; }
    void SetSold(const QString& v) { m_Sold = v == QLatin1String("Y"); }
    bool Sold() const { return m_Sold; }
    // A yyyymmdd text; empty text changes nothing.
    void SetDateRegistered(const QString& v);
    vb::Date DateRegistered() const { return m_DateRegistered; }
    // File type 6: a yyyymmdd text, or from the right ear tag, or 1 January
    // 1985; other types: any date text.  Set FileType first.
    void SetDoB(const QString& v);
    // The date of birth, 1 January 1985 when none is known.
    vb::Date DOB() const;
    std::int32_t TotalLSID() const { return m_TotalLSID; }
    void SetTotalLSID(std::int32_t v) { m_TotalLSID = v; }
    void SetComment(const QString& v);
    // SR code, PI status and breeder's flock code joined by commas when any
    // of them is given, else the comment.
    QString LSComment() const;
    // Right ear tag followed by the left.
    QString EarTag() const { return m_RightEarTag + m_LeftEarTag; }
    // Prefix and name, empty without a name.
    QString PedigreeName() const;
    QString RightEarTag() const { return m_RightEarTag; }
    // Also gives a sheep without a date of birth 1 January of the year its
    // tag ends in.
    void SetRightEarTag(const QString& v);
    // The sex class on the working date: R ram, E ewe (over 12 months),
    // M ram lamb, L ewe lamb.
    QString Sex() const;
    void SetSex(const QString& v);
    QString Group() const { return m_Group; }
    void SetGroup(const QString& v) { m_Group = v; }
    QString EID() const { return m_EID; }
    void SetEID(const QString& v) { m_EID = v; }
    std::int32_t FileType() const { return m_FileType; }
    void SetFileType(std::int32_t v) { m_FileType = v; }
    QString AIRam() const { return m_AIRam; }
    void SetAIRam(const QString& v);
    QString AnimalName() const { return m_AnimalName; }
    void SetAnimalName(const QString& v);
    QString Breed() const { return m_Breed; }
    void SetBreed(const QString& v);
    QString BreedDesc() const { return m_BreedDesc; }
    void SetBreedDesc(const QString& v);
    QString BreederFlockCode() const { return m_BreederFlockCode; }
    void SetBreederFlockCode(const QString& v);
    QString DamBreed() const { return m_DamBreed; }
    void SetDamBreed(const QString& v);
    QString DamFlockBookNo() const { return m_DamFlockBookNo; }
    void SetDamFlockBookNo(const QString& v);
    QString FileFlockCode() const { return m_FileFlockCode; }
    void SetFileFlockCode(const QString& v);
    QString FlockBookNo() const { return m_FlockBookNo; }
    void SetFlockBookNo(const QString& v);
    QString LeftEarTag() const { return m_LeftEarTag; }
    void SetLeftEarTag(const QString& v);
    QString ManagementCode() const { return m_ManagementCode; }
    void SetManagementCode(const QString& v);
    QString NoInLambing() const { return m_NoInLambing; }
    void SetNoInLambing(const QString& v);
    QString OwnerFlockCode() const { return m_OwnerFlockCode; }
    void SetOwnerFlockCode(const QString& v);
    QString PIStatus() const { return m_PIStatus; }
    void SetPIStatus(const QString& v);
    QString Prefix() const { return m_Prefix; }
    void SetPrefix(const QString& v);
    QString ServiceMethod() const { return m_ServiceMethod; }
    void SetServiceMethod(const QString& v);
    QString SireBreed() const { return m_SireBreed; }
    void SetSireBreed(const QString& v);
    QString SireFlockBookNo() const { return m_SireFlockBookNo; }
    void SetSireFlockBookNo(const QString& v);
    QString SRCode() const { return m_SRCode; }
    void SetSRCode(const QString& v);

private:
    void dobFromEarTag();

    vb::Date m_WeightDate, m_PDDate, m_DateRegistered, m_DOB;
    float m_Weight = 0;
    std::int32_t m_PDResult = 0, m_PDWeeks = 8, m_TotalLSID = 0, m_FileType = 0;
    bool m_Dead = false, m_Registered = false, m_Sold = false;
    QString m_Comment, m_RightEarTag, m_Sex, m_Group, m_EID;
    QString m_AIRam, m_AnimalName, m_Breed, m_BreedDesc, m_BreederFlockCode, m_DamBreed, m_DamFlockBookNo, m_FileFlockCode, m_FlockBookNo, m_LeftEarTag, m_ManagementCode, m_NoInLambing, m_OwnerFlockCode, m_PIStatus, m_Prefix, m_ServiceMethod, m_SireBreed, m_SireFlockBookNo, m_SRCode;
};
