#pragma once
// The fields of the comma-separated files the milk recorders read: written as
// they stand, without quotes, so a comma inside a field is taken out (a name
// such as "Smith, Sons" would otherwise move every field after it along).
#include <QString>

namespace milkrecording {

inline QString WithoutCommas(QString text)
{
    text.remove(QLatin1Char(','));
    return text;
}

} // namespace milkrecording
