#include "platform/forms/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace forms {

// Chosen by measuring the system's own captions against the widths the forms
// give them: Liberation Sans at 8.25 pt is the narrowest sans face installed
// and fits them all ("Search For :" 60 px, "Check All >>" 62, "Description"
// 55, "Complete" 47, "Age(Months)" 63, "Kg/Day" 36); DejaVu Sans, the face
// an unmapped family falls to, is a tenth wider and cuts them.  Arial and
// Times New Roman have metric twins; Tahoma is the condensed cut of the wide
// humanist face, as DejaVu Sans Condensed is of DejaVu Sans.
const std::vector<std::pair<QString, QString>>& DesignFontMap()
{
    static const std::vector<std::pair<QString, QString>> map = {
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("MS Serif"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    return map;
}

QString InstalledFamily(const QString& designFamily)
{
    for (const auto& [design, installed] : DesignFontMap())
        if (design.compare(designFamily, Qt::CaseInsensitive) == 0)
            return installed;
    return designFamily;
}

QFont DesignDefaultFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

void UseDesignFonts()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    for (const auto& [design, installed] : DesignFontMap())
        QFont::insertSubstitution(design, installed);
    QApplication::setFont(DesignDefaultFont());
}

} // namespace forms
