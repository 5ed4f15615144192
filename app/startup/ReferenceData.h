#pragma once
// The reference data set "Blank.000", from which every new data set is
// copied: the core tables of data version 0.3.2 with their seed rows, brought
// to the current data version by the conversion chain, with the tables the
// program reads that no conversion step creates.
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/jet/Database.h"

#include <QString>

#include <vector>

namespace ReferenceData {

// Creates the core tables as a data set of 0.3.22 starts with them (the
// table-definition module's CreateCoreTables0p3p22) and their seed rows in an
// empty database: the Control row stamped "0.3.22", the home address "^"
// with the set-up wizard's placeholders, the operator "My Operator", breeds,
// units, stock types, sex codes, system stock items, nominal codes, P&L
// groups, report headings and VAT codes.
void CreateStartingTables(jet::Database& db);

// The extra fields of client records: the catalogue Customers_AddInfo_Def
// (CAIDFNo, CAIDFName, CAIDFKind), one row a field named "Add.Info <n>", and
// Customers_AddInfo, a row a client (CAINAID) with a text column CAIF<n> for
// each field.  An existing table of either name fails.
void CreateCustomerAddInfoTables(jet::Database& db);

// Adds the tables the program reads that no conversion step creates.
void AddProgramTables(jet::Database& db);

// Builds the reference data set at path (which must not exist), running the
// whole conversion chain.  The program folder (XAVORA_HOME) receives the
// conversion's backup and log.  Raises the failing step's error when the
// conversion does not finish.  Returns the record of the step statements
// that failed or changed no row (StatementRecordDump's text).
QString BuildReferenceDataSet(const QString& path);

// The record of step statements as the last section of the golden dump: a
// heading, then per statement its step and text and, indented, the error.
QString StatementRecordDump(const std::vector<Update_DataSet::schema::StatementNote>& notes);

// The schema and rows of a data set as text, tables and queries by name: one
// line per table with its number of rows, one per field and index, then its
// rows ordered by all fields (a table of more than 200 rows as the SHA-256
// digest of those lines), then one line per relation with its fields and
// cascade flags and one per saved query: the golden dump compared by the tests.
QString SchemaDump(jet::Database& db);

} // namespace ReferenceData
