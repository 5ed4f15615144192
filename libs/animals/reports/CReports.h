#pragma once
// The animal library's report presentation: lays report data into the grid
// of the screen that shows it.  Only the Johne's test details of one animal
// are laid out here so far.
#include "libs/animals/Identify.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <memory>

namespace forms {
class Form;
class FlexGrid;
} // namespace forms
namespace jet::ado { class Recordset; }

class CReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CReports();
    ~CReports() override;

    // The screen working with the object, the grid the Format methods fill
    // and the Johne's test recordset.
    forms::Form* frmWorking = nullptr;
    forms::FlexGrid* m_flexReport = nullptr;
    std::shared_ptr<jet::ado::Recordset> m_rsADORptData;

    // Lays the Johne's test details of m_rsADORptData into m_flexReport: one
    // heading row, one line per test, every field a column.
    void FormatJohnesFullTestDetails(bool blnForAnimalRecord, const vb::Variant& dtmTestDate, bool blnRejects,
                                     bool blnByCurrentStatus, vb::DictionaryPtr& dicStatusColours,
                                     bool blnCurrentTest);
    // Lays the same details again (after the days/months switch).
    void FormatJohnesFullTestDetails2(bool blnRedraw);

private:
    bool m_blnForAnimalRecord = false;
    vb::DictionaryPtr m_dicColours;
};
