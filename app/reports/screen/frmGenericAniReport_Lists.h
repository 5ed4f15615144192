#pragma once
// Small helpers of the report screen's criteria and set-up: binding a combo
// wrapper to its list, reading a list's current row, showing texts and dates
// on controls that a code may not lay out, and the fixed code lists.
#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/ScreenHelpers.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <initializer_list>
#include <memory>

namespace screenlists {

inline bool IsOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c)) return true;
    return false;
}

// The codes whose report-frame sex box filters by lactation number.
inline bool IsLactationCode(const QString& code)
{
    return IsOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SVPF", "DCPR", "DMPR", "DYPR",
                          "SFPD", "SFDL", "SFNS", "SFFL", "SFET", "DMQ",  "DLLS", "DLHS", "FIND", "HPSCC", "HPMA",
                          "ISCC", "MCPS", "SCCAL", "CALM", "DOLD", "DOLC", "FAPD", "FNIC", "MACON", "HLMOB", "MBCS",
                          "FTSH", "FTCO", "FTSU", "MMP",  "MOLA", "HLAL", "FTPR", "JFTD", "JCSR", "JHSG", "JRBY",
                          "JHSF", "FTAT"});
}

using screenhelpers::FieldText;

inline long RecordCount(const jet::RecordsetPtr& rs)
{
    if (!rs || (rs->BOF_() && rs->EOF_())) return 0;
    rs->MoveLast();
    const long n = rs->RecordCount();
    rs->MoveFirst();
    return n;
}

// A wrapper's list: the recordset, the field listed and the extra first item
// ("" for none).  The list is read once, with the new field.
inline void BindADO(ulvCombo* w, const std::shared_ptr<jet::ado::Recordset>& rs, const QString& field,
                    const QString& extra)
{
    if (!w || !rs) return;
    w->ListField(QString());
    w->ADORecordset(rs);
    if (extra.isEmpty())
        w->RemoveExtraFirstItem();
    else
        w->EXTRA_FIRST_ITEM(extra);
    w->ListField(field);
}
inline void BindDAO(ulvCombo* w, const jet::RecordsetPtr& rs, const QString& field, const QString& extra)
{
    if (!w || !rs) return;
    w->ListField(QString());
    w->DAORecordset(rs);
    if (extra.isEmpty())
        w->RemoveExtraFirstItem();
    else
        w->EXTRA_FIRST_ITEM(extra);
    w->ListField(field);
}

inline void SetText(forms::ComboBox* c, const QString& text)
{
    if (c) c->Text(text);
}
inline void SetCaption(forms::Label* l, const QString& text)
{
    if (l) l->Caption(text);
}
inline void SetCaption(forms::CheckBox* c, const QString& text)
{
    if (c) c->Caption(text);
}
template <class T> inline void ShowCtl(T* c, bool v)
{
    if (c) c->Visible(v);
}
inline void SetDate(forms::DTPicker* p, const vb::Variant& d)
{
    if (p) p->Value(d);
}
inline void SetDate(forms::DTPicker* p, vb::Date d) { SetDate(p, vb::Variant(d)); }
inline vb::Date DateOf(const forms::DTPicker* p)
{
    if (!p) return vb::Date();
    const vb::Variant v = p->Value();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
}
// A picker that shows months only ("MMM-yy").
inline void MonthPicker(forms::DTPicker* p, vb::Date d)
{
    if (!p) return;
    p->Format(3);
    p->CustomFormat(QStringLiteral("MMM-yy"));
    p->Value(vb::Variant(d));
}
// Runs a check box's click handler as a click would.
inline void RunCheckClick(forms::CheckBox* c)
{
    if (c && c->Click) c->Click();
}

// The reconciliation sources a livestock reconciliation can be made against
// (Code, FullDescription); the statement of the cattle-tracing service only
// at home in Great Britain.
inline std::shared_ptr<jet::ado::Recordset> ReconciliationSources()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 30}});
    const QString home = xavora::g->g_strHomeCountry;
    if (IsOneOf(home, {"E", "W", "S", "X"}))
        VarSet::AddListRow(*rs, {vb::Variant(2), vb::Variant(QStringLiteral("BCMS Statement"))});
    VarSet::AddListRow(*rs, {vb::Variant(3), vb::Variant(QStringLiteral("Farm Audit"))});
    VarSet::AddListRow(*rs, {vb::Variant(4), vb::Variant(QStringLiteral("User Controlled Sort"))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace screenlists
