// The bars of the data-refresh screen: stage progress bars and the quality
// gauges, each a two-section stacked graph on a picture box.
#include "libs/animals/imports/cImport_Functions.h"

#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cmath>

namespace {

// Draws a percentage as two stacked sections, coloured by its value. UpdateMainQuality takes the
// six results, varies them unless the call is final, and passes each to updateQualityGraph, which
// replaces the graph object, draws on the same picture box and lets the screen repaint. The last
// value drawn is kept in one member shared by all the bars.
vb::Variant section(std::int16_t size, long colour)
{
    return vb::Variant(vb::VariantArray{vb::Variant(size), vb::Variant(QString()),
                                        vb::Variant(static_cast<std::int32_t>(colour))});
}

// A colour part from 0 to 255 by the bar's value (halves to the even neighbour).
int colourPart(double x) { return static_cast<int>(std::nearbyint(x)); }

} // namespace

void cImport_Functions::updateQualityGraph(forms::Form& frmOwner, std::shared_ptr<clsSimpleGraphs>& sGraph,
                                           std::int16_t iQuality, bool bRedToBlue, bool bFillAll)
{
    if (!sGraph) vb::Raise(91);
    forms::Control* receptor = sGraph->Receptor();
    if (!receptor) vb::Raise(91);
    // Skips a repeated value on this one control only; a gauge below 100 is still redrawn. The
    // remembered value is that of the last graph drawn, whichever it was.
    if (receptor->Name() == QLatin1String("picProgressBar") && (!bFillAll || iQuality >= 100) &&
        iQuality == m_iLastQuality)
        return;
    m_iLastQuality = iQuality;
    // Capped so that the second section, 100 - q, cannot become negative.
    const std::int16_t q = std::min<std::int16_t>(iQuality, 100);

    long fill = 0;
    if (bFillAll) {
        fill = bRedToBlue ? forms::RGB(0, 0, 255) : forms::RGB(0, 255, 0);
    } else if (q <= 50) {
        // Up to 50 the second colour rises beside full red: 20 gives 102 and 50 gives 255. Above
        // 50 red falls instead, 60 giving 204 and 100 giving 0, so the two halves meet without a
        // jump.
        const int c = colourPart(q * 5.1);
        fill = bRedToBlue ? forms::RGB(255, 0, c) : forms::RGB(255, c, 0);
    } else {
        const int d = colourPart(255 - (q - 50) * 5.1);
        fill = bRedToBlue ? forms::RGB(d, 0, 255) : forms::RGB(d, 255, 0);
    }
    const long white = forms::RGB(255, 255, 255);
    long rest = white;
    if (bFillAll) {
        rest = q == 100 ? white : forms::RGB(255, 0, 0);
        if (q == 0) fill = white; // a quality of 0 is red throughout
    }
    const vb::Variant sections(vb::VariantArray{section(q, fill), section(static_cast<std::int16_t>(100 - q), rest)});

    auto made = std::dynamic_pointer_cast<clsSimpleGraphs>(
        loader::GetInstance(ulvshared::AppPath() + QStringLiteral("\\UlvShared.dll"), QStringLiteral("clsSimpleGraphs")));
    if (!made) vb::Raise(429, QStringLiteral("updateQualityGraph"), loader::GetInstanceLastError());
    // The caller's pointer changes too, and only after creation succeeded. The new graph needs the
    // old one's receptor, which the next call reads back from it.
    sGraph = made;
    sGraph->Receptor(receptor);
    sGraph->createSimpleStackedGraph(sections);

    frmOwner.Refresh();
    // Pending events run inside this call, so handlers on the screen can execute before the
    // caller's loop continues.
    QCoreApplication::processEvents();
}

void cImport_Functions::UpdateMainQuality(forms::Form& frmOwner, const vb::Variant& vntQuality, bool bFinalCall,
                                          std::shared_ptr<clsSimpleGraphs>& sgMain,
                                          std::shared_ptr<clsSimpleGraphs>& sg1, std::shared_ptr<clsSimpleGraphs>& sg2,
                                          std::shared_ptr<clsSimpleGraphs>& sg3, std::shared_ptr<clsSimpleGraphs>& sg4,
                                          std::shared_ptr<clsSimpleGraphs>& sg5, std::shared_ptr<clsSimpleGraphs>&)
{
    // A copy, so the variations below do not reach the caller's results.
    vb::VariantArray quality = vntQuality.ArrayRef();
    if (quality.size() < 7) vb::Raise(9);
    if (!bFinalCall) {
        // Intermediate drawings wander up to 2.5 around the values computed so far.
        for (std::size_t i = 1; i < quality.size(); ++i) {
            const float j = static_cast<float>(
                static_cast<int>(QRandomGenerator::global()->generateDouble() * 50 + 1) - 25) / 10.0f;
            const double value = vb::CDbl(quality[i]);
            // The offset is turned round when it would leave 0 to 100: 99 with an offset of 2
            // becomes 97, and 1 with -2 becomes 3.
            quality[i] = (value + j > 100 || value + j < 0) ? value - j : value + j;
        }
    }
    // The order must match result slots 1 to 6, with the overall quality first.
    std::shared_ptr<clsSimpleGraphs>* gauges[] = {&sgMain, &sg1, &sg2, &sg3, &sg4, &sg5};
    for (int i = 0; i < 6; ++i)
        updateQualityGraph(frmOwner, *gauges[i], vb::CInt(quality[i + 1]), false, true);
}
