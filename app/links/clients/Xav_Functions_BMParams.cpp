// The installation's report parameters ([bmparams] of the program settings
// file) and their copy into the open data set's named parameters.
#include "app/backup/Xav_Functions.h"

#include "app/Globals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/vb/Error.h"

namespace Xav_Functions {

// Reads the report parameters from the settings file, first writing a default set when the section
// has no entries, and hands them as a dictionary to the copy routine, which passes each one to the
// open data set. The copy goes one way, and reading can itself write to the settings file.
vb::DictionaryPtr GetBMParamsFromIni()
{
    FileAndPath& fp = *xavora::fp;
    vb::DictionaryPtr d = fp.GetIniSectionDictionary(QStringLiteral("bmparams"), INI_XavSETTINGS);
    if (!d) vb::Raise(91, QStringLiteral("GetBMParamsFromIni"));
    // Defaults go in only when the section is empty: a section holding even one entry is returned
    // as it stands, with absent parameters left absent.
    if (d->Count() == 0) {
        // The fertility reports' day limits the installation starts from (no
        // default for the two dry-cow therapies).
        static const char* const defaults[][2] = {
            {"BMVWP", "42"},          {"BMSrv2PD", "35"},       {"BMPredictDue", "0"},   {"BMDryPLen", "60"},
            {"BMFRNSB1", "35"},       {"BMFRNSB2", "62"},       {"BMFRNSrvLimit", "200"}, {"BMFRRet1", "18"},
            {"BMFRRet2", "24"},       {"BMFRPDLimit", "60"},    {"BMFRDryDueBy", "60"},  {"BMFRDryCalve1", "305"},
            {"BMFRDryCalve2", "600"}, {"BMFRDue1", "999"},      {"BMFRDue2", "10"}};
        for (const auto& dv : defaults) {
            const QString t = fp.addLineToIni(QStringLiteral("bmparams"), QString::fromLatin1(dv[0]), INI_XavSETTINGS,
                                              QString::fromLatin1(dv[1]));
            // Written on each pass, before the next parameter's line is added.
            fp.updateini(QStringLiteral("bmparams"), t, INI_XavSETTINGS);
        }
        // Read again, because the dictionary in hand was filled before the defaults were written.
        d = fp.GetIniSectionDictionary(QStringLiteral("bmparams"), INI_XavSETTINGS);
        if (!d) vb::Raise(91, QStringLiteral("GetBMParamsFromIni"));
    }
    return d;
}

void CopyBMParamsToParameters()
{
    // Tested before the read, so without an open data set no defaults are written either.
    if (!xavora::g_dbDataSet || !xavora::pf) return;
    vb::DictionaryPtr d = GetBMParamsFromIni();
    for (const vb::Variant& key : d->Keys()) {
        const vb::Variant item = d->Item(key);
        QString value;
        // Element 1 holds the value, "42" for a default BMVWP; an entry without one is still
        // passed on, as an empty string.
        if (item.IsArray() && item.ArrayRef().size() > 1) value = item.ArrayRef()[1].ToString();
        xavora::pf->Add_Amend_Parameter_Field(key.ToString(), value);
    }
}

} // namespace Xav_Functions
