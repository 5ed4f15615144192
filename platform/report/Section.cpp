/*
 * Fills a band with controls made from class names and finds them again by position or name. The
 * section owns them, and callers get plain pointers that stay valid while it lives.
 */
#include "platform/report/Section.h"

#include "platform/vb/Error.h"

namespace report {

Control* Section::Add(const QString& className, const QString& name)
{
    // Keeps what follows the last dot, or the whole name if there is none:
    // "DDActiveReports2.Field" becomes "field".
    QString cls = className.section(QLatin1Char('.'), -1).toLower();
    if (cls == QLatin1String("label"))
        return add<Label>(name);
    if (cls == QLatin1String("field") || cls == QLatin1String("textbox"))
        return add<Field>(name);
    if (cls == QLatin1String("image"))
        return add<Image>(name);
    if (cls == QLatin1String("line"))
        return add<Line>(name);
    if (cls == QLatin1String("shape"))
        return add<Shape>(name);
    if (cls == QLatin1String("richedit") || cls == QLatin1String("richtext"))
        return add<RichText>(name);
    if (cls == QLatin1String("subreport"))
        return add<SubReport>(name);
    if (cls == QLatin1String("drawing"))
        return add<Drawing>(name);
    vb::Raise(429, QStringLiteral("Section.Add"),
              QStringLiteral("Unknown report control class: %1").arg(className));
}

Control* Section::Item(int index) const
{
    if (index < 0 || index >= int(m_controls.size()))
        vb::Raise(9, QStringLiteral("Section.Item"));
    return m_controls[size_t(index)].get();
}

Control* Section::Item(const QString& name) const
{
    // Names need not be unique: the first match in order of adding wins, and an empty name finds
    // the first unnamed control.
    for (const auto& c : m_controls)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

} // namespace report
