/*
 * Gives the topic files a short notation for their definition tables and declares the list
 * function of each topic. A topic file builds its constants from these type names and Counter,
 * then hands out pointers to them through its function. The pointers do not pass ownership.
 */
#pragma once
// The table definitions of each topic, for lookup by name.
#include "libs/shared/tabledefs/p_DataDefinition.h"

namespace xavdefs {

// Short names for the engine's types in the definition tables.
inline constexpr jet::JetType Text = jet::JetType::Text;
inline constexpr jet::JetType Memo = jet::JetType::Memo;
inline constexpr jet::JetType Byte = jet::JetType::Byte;
inline constexpr jet::JetType Integer = jet::JetType::Integer;
inline constexpr jet::JetType Long = jet::JetType::Long;
inline constexpr jet::JetType Single = jet::JetType::Single;
inline constexpr jet::JetType Double = jet::JetType::Double;
inline constexpr jet::JetType Currency = jet::JetType::Currency;
// DateTime and YesNo differ from the engine's own names, Date and Boolean.
inline constexpr jet::JetType DateTime = jet::JetType::Date;
inline constexpr jet::JetType YesNo = jet::JetType::Boolean;

// A Long auto-increment field.
inline FieldSpec Counter(const char* name, bool required, const char* def)
{
    // The zero before true is the ordinal position and means none was given, so the counter takes
    // the next place.
    return FieldSpec{name, jet::JetType::Long, 0, required, false, def, 0, true};
}

std::vector<const TableSpec*> CoreTables();
std::vector<const TableSpec*> StockTables();
std::vector<const TableSpec*> CustomerTables();
std::vector<const TableSpec*> AccountTables();
std::vector<const TableSpec*> CodeTables();
std::vector<const TableSpec*> LabTables();
std::vector<const TableSpec*> CropTables();
std::vector<const TableSpec*> QuotaTables();
std::vector<const TableSpec*> TaxTables();
std::vector<const TableSpec*> NVZTables();
std::vector<const TableSpec*> MilkTables();

} // namespace xavdefs
