#pragma once
// cBrowseFolder: the folder browser.  Set the owner window, title, start
// folder and flags, then ShowBrowse; bCancelled tells whether the user
// cancelled.
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class cBrowseFolder : public vb::Object {
public:
    std::int32_t lHwnd = 0;     // owner window (API_Calls::WindowHandle), 0 for none
    QString sTitle;
    QString sFolder;            // start folder
    std::int32_t lFlags = 0;    // 1: file-system folders only (the only kind here)
    bool bCancelled = false;

    // The folder chosen; "" with bCancelled set when cancelled.
    QString ShowBrowse();
};
