#pragma once
// The tick-list dialog.  Mode "IHHS": the herds found in an import file, one
// row each (herd id, reference, current animal count); the ticked herd ids,
// joined by ",", are left in strHerdChoice (empty when cancelled).  Mode
// "CHKR": the data check and reset steps; on commit a bar followed by each
// ticked code and a bar ("|IV|PV|") goes to g_vntAnswerOne (left as it was
// when abandoned).  The caller shows the form modally.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace forms {
class CommandButton;
class Label;
class ListView;
}

class frmGridChoice : public forms::Form {
public:
    frmGridChoice();

    // Prepares the dialog for strMode; vntArg is the table of herd rows in
    // "IHHS" (an array of rows, each an array of id, reference and count).
    void frmGridChoiceSetUpParams(QString& strMode, const vb::Variant& vntArg = {});

    // The herd choice of the last "IHHS" run, shared with the import.
    static inline QString strHerdChoice;

    forms::Label* lblInfo = nullptr;
    forms::ListView* lvwChoice = nullptr;
    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;

private:
    void commit();
    QString m_strMode;
};
