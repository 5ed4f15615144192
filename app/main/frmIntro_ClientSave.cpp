/*
 * Fits the client panel's captions to their labels and writes the same captions back to the
 * database. Both paths turn "&&" into a plain "&" first, so measuring, tooltips and stored text
 * agree. Saving must come before fitting, because a cut caption would be stored with its dots.
 */
#include "app/main/Xav_Functions_Client.h"

#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Label.h"
#include "platform/jet/DaoConstants.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

QString single(const QString& caption)
{
    QString s = caption;
    return s.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Width of the caption in twips as the label draws it (an "&&" shows one "&").
double captionWidth(const forms::Label& lbl, const QString& caption)
{
    const QFontMetrics fm(lbl.Font());
    return fm.horizontalAdvance(single(caption)) * 15.0;
}

} // namespace

namespace Xav_Functions {

// The Tag keeps the whole text, so it outlives the cut made to the caption.
void FitLabelCaption(forms::Label& lbl, double lngWidth, bool blnNoToolTip)
{
    const QString full = single(lbl.Caption());
    lbl.Tag(full);
    if (!blnNoToolTip) lbl.ToolTipText(full);
    QString caption = lbl.Caption();
    // Each pass drops the old dots and one more character: "Meadow" becomes "Meado...", then
    // "Mead...". A bare "..." ends the loop even when it is still too wide.
    while (captionWidth(lbl, caption) > lngWidth && !caption.isEmpty()) {
        if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
        if (!caption.isEmpty()) caption.chop(1);
        caption += QStringLiteral("...");
        if (caption == QStringLiteral("...")) break;
    }
    lbl.Caption(caption);
    // The 30 twips are two pixels of slack, and lngWidth stays the upper limit.
    lbl.Width(std::min(lngWidth, captionWidth(lbl, caption) + 30));
}

void SetDemoClientDetails()
{
    frmIntro* f = xavora::MainScreen();
    if (!f) return;
    using ulvshared::SqlQuote;
    auto& db = *xavora::g_dbDataSet;
    // The captions hold the whole texts here: the panel cuts them after saving.
    auto text = [](forms::Label* l) { return single(l->Caption()); };
    const QString farm = text(f->lblClient_FarmName);
    // SqlQuote makes each caption an SQL literal, so an apostrophe in a farm name cannot end the
    // string early.
    db.Execute(QStringLiteral("UPDATE Customers SET NABusName = ") + SqlQuote(farm) +
                   QStringLiteral(", NAName = ") + SqlQuote(text(f->lblClient_name)) +
                   QStringLiteral(", NAMAFFHold = ") + SqlQuote(single(f->lblClient_holding->Caption())) +
                   QStringLiteral(", NAWorkTel = ") + SqlQuote(text(f->lblClient_Tel1)) +
                   QStringLiteral(", NAMobileTel = ") + SqlQuote(text(f->lblClient_Tel2)) +
                   QStringLiteral(" WHERE NARecType LIKE '*^*'"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("UPDATE Control SET CFFullName = ") + SqlQuote(farm) +
                   QStringLiteral(", CFBusinessName = ") + SqlQuote(farm) + QStringLiteral(", CFXavUID = ") +
                   SqlQuote(f->lblClient_UID->Caption()),
               jet::dbFailOnError);
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("XavClientCom1"), text(f->lblClient_Comment1));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("XavClientCom2"), text(f->lblClient_Comment2));
}

} // namespace Xav_Functions
