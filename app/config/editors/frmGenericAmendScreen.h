#pragma once
// The generic amend grid.  Not built yet: preparing it shows the
// not-yet-available notice over the caller and reports that there is nothing
// to show.
#include "platform/forms/Form.h"

class frmGenericAmendScreen : public forms::Form {
public:
    frmGenericAmendScreen();

    // Prepares the grid of the kind ("REJ": the animals rejected by the
    // milk-recorder export, read from the log file).  False when the screen
    // has nothing to show; the caller then unloads it.
    bool frmGenericAmendScreenSetUpParams(const QString& strMode, const QString& strType, long lngParam,
                                          forms::Form* owner, const QString& strFileName, bool blnFlag,
                                          long lngParam2);
};
