/*
 * Turns a grid job into a live designer and shows it. ShowGridDesigner picks the designer type by
 * name, and runJob then applies the plan's settings, hands over the grid and shows the preview.
 * Calls that a designer type lacks are dropped at compile time.
 */
#include "app/reports/output/ScreenPrintDesigners.h"

#include "app/reports/output/designers/rptGenericReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"

namespace screenprint {

namespace {

template <class D>
void loadDesigner(D& d)
{
    if constexpr (std::is_base_of_v<forms::Form, D>) {
        if (!d.Loaded()) forms::Load(d);
    }
}

template <class D>
void showDesigner(D& d, const GridJob& job)
{
    if (job.beforeShow) job.beforeShow();
    if constexpr (requires { d.ShowPreview(forms::vbModal, job.screen); }) {
        d.ShowPreview(job.modal ? forms::vbModal : forms::vbModeless, job.modal ? job.screen : nullptr);
    } else if constexpr (requires { d.ShowModal(job.screen); }) {
        // A designer with only this call is shown modally whatever the job's modal flag says.
        d.ShowModal(job.screen);
    }
}

template <class D>
std::shared_ptr<void> runJob(const GridJob& job)
{
    auto d = std::make_shared<D>();
    if (job.loadFirst) loadDesigner(*d);
    for (const Setting& s : job.plan->settings) {
        // The plan holds just a marker for the header lines; their text comes from the job, at the
        // marker's place in the order.
        if (s.name == QLatin1String("HeaderLines")) {
            if constexpr (requires { d->HeaderLines(QStringList()); }) d->HeaderLines(job.headerLines);
        } else {
            ApplySetting(*d, s);
        }
    }
    if constexpr (requires { d->GridControl(job.grid); }) d->GridControl(job.grid);
    if (job.beforeGrid) job.beforeGrid();
    if constexpr (requires { d->hgrid(job.grid); }) d->hgrid(job.grid);
    if (job.afterGrid) job.afterGrid();
    if (!job.loadFirst) loadDesigner(*d);
    showDesigner(*d, job);
    // The pointer loses its type but still destroys the designer as its real type.
    return d;
}

} // namespace

std::shared_ptr<void> ShowGridDesigner(const GridJob& job)
{
    if (!job.plan || job.plan->designer.isEmpty()) return nullptr;
    if (job.plan->designer == QLatin1String("rptGenericFlexReport")) return runJob<rptGenericFlexReport>(job);
    // Any other designer name ends up here.
    return runJob<rptGenericReport>(job);
}

} // namespace screenprint
