#pragma once
// The login screen as the code below the screens sees it: the form that owns
// the questions asked while a data set opens, and its processing panel, which
// the conversion and the opening update while they run.  The login screen
// implements the panel and registers both; nullptr while it is not loaded.
#include <QString>

namespace forms { class Form; }

namespace xavora {

class ProcessingPanel {
public:
    // Reset puts the data-set panel back; convert shows the converting text
    // and the progress frame; otherwise (load) a loading text without bars.
    virtual void SetProcessingFrame(bool blnConvert, bool blnReset, const QString& strCaption, bool blnLoadDataSet) = 0;
    virtual void InitialiseOverallProgress(long lngMax) = 0;
    virtual void InitialiseItemProgress(long lngMax) = 0;
    // Shows or hides the two bars with their captions and places the ones shown.
    virtual void SetUpProgress(bool blnShowItem, const QString& strItemCaption, bool blnShowOverall,
                               const QString& strOverallCaption) = 0;
    // Advances both bars, never beyond their maxima nor below 0.
    virtual void UpdateProgress(long lngItemIncrement, long lngOverallIncrement) = 0;

protected:
    ~ProcessingPanel() = default;
};

using LoginScreenForm = forms::Form* (*)();
using LoginScreenPanel = ProcessingPanel* (*)();
void RegisterLoginScreen(LoginScreenForm form, LoginScreenPanel panel);

// The loaded login screen and its panel, nullptr when it is not loaded.
forms::Form* LoginScreen();
ProcessingPanel* LoginProcessingPanel();

} // namespace xavora
