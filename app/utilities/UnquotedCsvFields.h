#pragma once
// The fields of the comma-separated files the program writes for readers
// that split a line at every comma and take no quotes: a comma inside a field
// is taken out (a name such as "Smith, Sons" would otherwise move every field
// after it along), and a line break becomes a blank (it would end the line).
#include <QString>

namespace csvfields {

inline QString WithoutCommas(QString text)
{
    text.remove(QLatin1Char(','));
    for (QChar& c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return text;
}

} // namespace csvfields
