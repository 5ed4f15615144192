#pragma once
// Like patterns as the ADO connection writes them, turned into the engine's.
#include <QString>

namespace jet::ado {

// The statement with the Like patterns of ADO's wildcards written in the
// engine's: '%' -> '*', '_' -> '?', and '*', '?', '#' -> '[*]', '[?]', '[#]'.
// Only quoted texts that follow the word Like are changed.
QString AnsiLikeToJet(const QString& sql);

} // namespace jet::ado
