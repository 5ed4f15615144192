// Stands in for the herd health event lists until their own file is built
// in: a weak definition, so that the lists' real one takes its place in the
// library as soon as it is there.  Lists nothing.
#include "libs/animals/reports/CReports.h"

[[gnu::weak]] void CReports::FormatHerdHealthDetails(const QString&, bool, bool, bool, const QString&, long, QString&,
                                                     QString&, long&, float&, vb::Variant&, long&, long&,
                                                     vb::DictionaryPtr&, bool&, const QString&, bool)
{
}
