#pragma once
// What one milk-recording file says about a herd, held in memory: the herd,
// its cows by cow code, and for each cow her identity as the organisation
// gives it, her test-day records by date and her lactations by calving date,
// with the summary dates they imply.  A reader fills the objects property by
// property and reads the derived values back; nothing here reads a file or
// the data set.  An empty date is the date value zero.
#include "platform/vb/Date.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class clsNMRCowDetails;
class clsNMRRecording;
class clsNMRLactation;

// A map that keeps its keys in the order they were entered.
template <class K, class V> class NMROrderedMap {
public:
    std::vector<K> Keys() const
    {
        std::vector<K> out;
        out.reserve(m_items.size());
        for (const auto& [k, v] : m_items) out.push_back(k);
        return out;
    }
    bool Exists(const K& key) const { return find(key) != nullptr; }
    std::shared_ptr<V> find(const K& key) const
    {
        for (const auto& [k, v] : m_items)
            if (k == key) return v;
        return nullptr;
    }
    std::shared_ptr<V> Add(const K& key)
    {
        if (auto v = find(key)) return v;
        auto v = std::make_shared<V>();
        m_items.emplace_back(key, v);
        return v;
    }
    // False when the key is not there.
    bool erase(const K& key)
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->first == key) {
                m_items.erase(it);
                return true;
            }
        return false;
    }
    long Count() const { return static_cast<long>(m_items.size()); }
    const std::vector<std::pair<K, std::shared_ptr<V>>>& items() const { return m_items; }

private:
    std::vector<std::pair<K, std::shared_ptr<V>>> m_items;
};

// The cows of a file by cow code.
class clsNMRCows {
public:
    std::vector<QString> Keys() const { return m_cows.Keys(); }
    // Code normalisation: on (the start), the last four digits of the code,
    // padded with zeros to four; off, the code trimmed of spaces.
    void TrimCode(bool v) { m_trimCode = v; }
    bool TrimCode() const { return m_trimCode; }
    // Removes the cow created last; raises 32811 when there is none.
    void Remove();
    // Removes the cow held under whichever code; raises 32811 when she is not here.
    void Remove(const std::shared_ptr<clsNMRCowDetails>& cow);
    long NumberOfCows() const { return m_cows.Count(); }
    // Whether a cow is held under the code exactly as given.
    bool Exists(const QString& strCode) const { return m_cows.Exists(strCode); }
    // The cow under the normalised code, created (not alive) when absent.
    std::shared_ptr<clsNMRCowDetails> Cow(const QString& strCowCodeIn);
    QString NormalisedCode(const QString& strCode) const;

private:
    NMROrderedMap<QString, clsNMRCowDetails> m_cows;
    QString m_lastCreated;
    bool m_hasCreated = false;
    bool m_trimCode = true;
};

// One file.
class clsNMRFileContents {
public:
    clsNMRFileContents();
    std::shared_ptr<clsNMRCows> oCowsClass() const { return m_cows; }
    QString strHerdNo, strHerdName, strPeopleName;
    vb::Date dtmRecDate;
    // Address lines by number (any number, from 1 as a reader counts them).
    void SetAddress(long lngItemNo, const QString& strAddressLine) { m_address[lngItemNo] = strAddressLine; }
    QString GetAddressLine(long lngItemNo) const;
    // The current cow, made (outside the herd's list) when none is current.
    std::shared_ptr<clsNMRCowDetails> CurrentCow();
    std::shared_ptr<clsNMRCowDetails> SetCurrentCow(const QString& strCowCodeIn);
    std::shared_ptr<clsNMRCowDetails> AddCow(const QString& strCowCodeIn, bool blnTrim);
    // Removes the current cow from the herd's list; raises 32811 when she is
    // not in it.
    void RemoveCurrentCow();
    bool CowExists(const QString& strCowCodeIn) const { return m_cows->Exists(strCowCodeIn); }

private:
    std::shared_ptr<clsNMRCows> m_cows;
    std::shared_ptr<clsNMRCowDetails> m_current;
    std::map<long, QString> m_address;
};

// One test-day record of a cow.
class clsNMRRecording {
public:
    bool blnMilkRecording() const { return m_milkRecording; }
    vb::Date dtmLastCalved, dtmServed, dtmDry;
    QString strSireNMRID;
    float sngQty() const { return m_qty; }
    float sngFat() const { return m_fat; }
    float sngProtein() const { return m_protein; }
    float sngLactose() const { return m_lactose; }
    long lngCellCount() const { return m_cellCount; }
    // The text read as a number and divided (10 for the yield, 100 for the
    // contents); 0 when it is not a number.  Each marks a milk recording.
    void SetQtyFromString(const QString& s);
    void SetFatFromString(const QString& s);
    void SetProteinFromString(const QString& s);
    void SetLactoseFromString(const QString& s);
    void SetCellCountFromString(const QString& s);
    std::shared_ptr<clsNMRCows> oNMRCalves();

private:
    bool m_milkRecording = false;
    float m_qty = 0, m_fat = 0, m_protein = 0, m_lactose = 0;
    long m_cellCount = 0;
    std::shared_ptr<clsNMRCows> m_calves;
};

// One lactation of a cow, kept under its calving date.
class clsNMRLactation {
public:
    long NoDryDaysInPreviousLactation = 0;
    long NoServicesInThisLactation = 0;
    long NoDaysFromStartOfLastLactation = 0;
    long DaysInMilk305 = 0;
    // Yields are kept as whole numbers, rounded half to even.
    double LactationYield305() const { return static_cast<double>(m_yield305); }
    void LactationYield305(double v);
    vb::Date LactationEnd305;
    long AverageCellCount305 = 0;
    long DaysInMilkFull = 0;
    double LactationYieldFull() const { return static_cast<double>(m_yieldFull); }
    void LactationYieldFull(double v);
    vb::Date LactationEndFull;
    long AverageCellCountFull = 0;
    std::shared_ptr<clsNMRCowDetails> oNMRCalf();
    std::shared_ptr<clsNMRCowDetails> oNMRCalfSire();
    std::shared_ptr<clsNMRCows> oNMRCalves();

private:
    long m_yield305 = 0, m_yieldFull = 0;
    std::shared_ptr<clsNMRCowDetails> m_calf, m_calfSire;
    std::shared_ptr<clsNMRCows> m_calves;
};

class clsNMRRecordingList {
public:
    std::vector<vb::Date> Keys() const { return m_list.Keys(); }
    std::shared_ptr<clsNMRRecording> Add(vb::Date dtmRecDateIn) { return m_list.Add(dtmRecDateIn); }
    bool Exists(vb::Date d) const { return m_list.Exists(d); }
    std::shared_ptr<clsNMRRecording> Recording(vb::Date d) { return m_list.Add(d); }

private:
    NMROrderedMap<vb::Date, clsNMRRecording> m_list;
};

class clsNMRLactationList {
public:
    std::vector<vb::Date> Keys() const { return m_list.Keys(); }
    std::shared_ptr<clsNMRLactation> Add(vb::Date dtmIn) { return m_list.Add(dtmIn); }
    bool Exists(vb::Date d) const { return m_list.Exists(d); }
    std::shared_ptr<clsNMRLactation> Lactation(vb::Date d) { return m_list.Add(d); }

private:
    NMROrderedMap<vb::Date, clsNMRLactation> m_list;
};

// One animal of a file: a cow, or the sire, dam or calf of one.
class clsNMRCowDetails {
public:
    clsNMRCowDetails();

    // Estimates from the dates she has: lngStdGest the gestation length,
    // lngDryDays below 120 the dry period before calving and from 120 the
    // days from calving to drying off, lngCI the calving interval.
    void CalcDueDate(long lngStdGest, long lngDryDays, long lngCI);
    vb::Date CalcPredictedDryDate(long lngStdGest, long lngDryDays, long lngCI);
    long CalcFirstCalved(long lngStdGest, long lngDryDays, long lngCI);

    bool blnTwin = false;
    QString strCowType = QStringLiteral("C");
    vb::Date dtmFirstRecording, dtmLastRecording;
    bool blnProcessedCalvings = false;
    vb::Date dtmDue() const { return m_due; }
    long lngNumCalvingsRecorded() const { return m_calvings; }
    // The later (Last...) or earlier (First...) of the stored and given date;
    // an empty stored date takes the given one.
    vb::Date dtmLastCalved() const { return m_lastCalved; }
    void dtmLastCalved(vb::Date d) { m_lastCalved = later(m_lastCalved, d); }
    vb::Date dtmFirstCalved() const { return m_firstCalved; }
    void dtmFirstCalved(vb::Date d) { m_firstCalved = earlier(m_firstCalved, d); }
    vb::Date dtmLastServed() const { return m_lastServed; }
    void dtmLastServed(vb::Date d) { m_lastServed = later(m_lastServed, d); }
    vb::Date dtmLastDry() const { return m_lastDry; }
    void dtmLastDry(vb::Date d) { m_lastDry = later(m_lastDry, d); }
    vb::Date dtmFirstDry() const { return m_firstDry; }
    void dtmFirstDry(vb::Date d) { m_firstDry = earlier(m_firstDry, d); }
    long lngLactationNumber = 0;
    vb::Date dtmDateLeftHerd;
    long lngReasonLeftHerd = 0;
    long lngOrvexLSIDNo = 0;
    bool blnNMRAlive = false;
    long lngNMRBreedEqu = 0;
    QString strNMRPedName;
    vb::Date dtmNMRDoB;
    QString strNMRID;
    // What strNMRID is: 1 pedigree number, 2 ear tag, 4 line number.
    long lngNMRIDType = 0;
    QString strNMRLineNo() const { return lngNMRIDType == 4 ? strNMRID : QString(); }
    QString strNMRPedNo() const { return lngNMRIDType == 1 ? strNMRID : QString(); }
    // The ear tag: the stored one (unless empty or twelve zeros), else the
    // identifier when it is an ear tag; for animals born from 1 June 1996 an
    // 11- or 12-character tag takes "UK" in front and blanks for "/".
    QString strNMREarTag() const;
    void strNMREarTag(const QString& v) { m_earTag = v; }
    long lngNMRPinNo() const { return m_pin; }
    bool blnPinSet() const { return m_pinSet; }
    std::shared_ptr<clsNMRCowDetails> oNMRSire();
    std::shared_ptr<clsNMRCowDetails> oNMRDam();
    // Texts that are not all numbers leave the PIN as it was.
    void calcNMRPinNoFromStrings(const QString& s1, const QString& s2, const QString& s3);
    void CalcNMRPinNo(long l1, long l2, long l3);

    std::shared_ptr<clsNMRRecordingList> Recordings() const { return m_recordings; }
    std::shared_ptr<clsNMRRecording> WorkingRecording();
    std::shared_ptr<clsNMRRecording> SetWorkingRecording(vb::Date dtmRecDateIn);
    // As SetWorkingRecording, then the summary dates by the flag: "M" a
    // recording, "C" a calving, "S" a service, "D" a drying off.
    std::shared_ptr<clsNMRRecording> AddRecording(vb::Date dtmRecDateIn, const QString& strRecFlag);
    std::shared_ptr<clsNMRLactationList> Lactations() const { return m_lactations; }
    std::shared_ptr<clsNMRLactation> WorkingLactation();
    std::shared_ptr<clsNMRLactation> SetWorkingLactation(vb::Date dtmIn);
    // As SetWorkingLactation, then counted as a calving on that date.
    std::shared_ptr<clsNMRLactation> AddLactation(vb::Date dtmIn);
    long SexIfACalf = 0;
    QString strSexIfACalf() const { return m_sexIfACalf; }
    void strSexIfACalf(const QString& v);
    long GetDaysInMilkForCalving(vb::Date dtmCalveDateIn) const;
    void SetDaysInMilkForCalving(vb::Date dtmCalveDateIn, long lngDiMIn);

private:
    static bool empty(vb::Date d) { return d.serial == 0; }
    static vb::Date later(vb::Date stored, vb::Date d);
    static vb::Date earlier(vb::Date stored, vb::Date d);
    void updateSummary(vb::Date d, const QString& strFlag);

    vb::Date m_due, m_lastCalved, m_firstCalved, m_lastServed, m_lastDry, m_firstDry;
    long m_calvings = 0;
    QString m_earTag;
    long m_pin = 0;
    bool m_pinSet = false;
    QString m_sexIfACalf;
    std::shared_ptr<clsNMRCowDetails> m_sire, m_dam;
    std::shared_ptr<clsNMRRecordingList> m_recordings;
    std::shared_ptr<clsNMRLactationList> m_lactations;
    std::shared_ptr<clsNMRRecording> m_workingRecording;
    std::shared_ptr<clsNMRLactation> m_workingLactation;
    NMROrderedMap<vb::Date, long> m_daysInMilk;
};
