#pragma once
// Helpers shared by the import steps that write animals and their parents.
#include "app/imports/driver/CImportFile.h"

#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>

class CLivestock;

namespace importanimals {

// The birth date stored for an animal whose file gave only a default date.
vb::Date DefaultBirthDate();

// Text of a value, empty for Null and Empty.
QString Text(const vb::Variant& v);

// The data set's breed code for a breed text of the file: its entry in the
// breed dictionary, else the entry under "DEFAULT"; empty without either.
QString BreedFor(const vb::DictionaryPtr& dicBreeds, const QString& strBreed);

// A male of the livestock-type letter (the sire sex; 10201 for a letter that
// is neither cattle nor sheep).
bool IsMale(const QString& strLetter, const QString& strSex);

// Pedigree name, breed, pedigree number and AI code (indices 1 to 4) of an
// animal: for a male the semen list's entry when the bull is in it, else
// its own values.  blnFound tells whether the list knew the bull, strKey the
// key that found it.
vb::VariantArray ParentIdentity(const vb::DictionaryPtr& dicSemenList, const CLivestock& animal,
                                const QString& strLetter, bool& blnFound, QString& strKey);

// Progress of one merge step: to the import's progress object when it has
// one, else through the step's started and updated events; each report lets
// waiting window events run.
class StepProgress {
public:
    StepProgress(CImportFile& imp, const QString& strCaption, long lngTotal,
                 const std::function<void(long)>& started, const std::function<void(long, float)>& updated);
    void Update(long lngCount);

private:
    CImportFile& m_imp;
    long m_total;
    std::function<void(long, float)> m_updated;
    long m_lastPercent = -1;   // the whole percentage the window last saw
};

// Takes the next number of a Control counter (field strField) and raises it
// by one, under the Control lock (a further level when the import holds it).
std::int32_t TakeControlNumber(const QString& strField, const QString& strProcess);

} // namespace importanimals
