#pragma once
// Fields (Livestock rows whose type begins "F"): bought and sold with an
// invoice line, their place in the tree of split fields, the crop-season
// start marker, and the field lists and look-ups.  Works on the open data
// set.
#include "app/animals/rules/AnimalTrade.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace Temp_Shared_Stuff {

// Buys ("P": new field record, invoice line, usage record, marker) or sells
// ("S": invoice line, sold mark, profit record for invoice type "S") the
// field of row lngRow of the table.  The document recordsets must be open.
// One field's records are written together or not at all.
void AddFieldPurchOrSale(const BatchTable& vntTable, long lngRow, const QString& strMode, std::int32_t lngNAID,
                         vb::Date dteInvDate, const QString& strRef, const QString& strVATRate, int intVATClaim,
                         const QString& strInvType, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                         const vb::VariantArray* vntPayments = nullptr, vb::Date dteDueDate = vb::Date(),
                         const QString& strNominal = QString(), const vb::Variant& vntValue = 0);

// The three-letter genealogy code of the field (status, relation, live
// split) and its text ("Part", "Split", "Sold", "Ref" or empty).  A field not
// on file raises 33402.
QString GetFieldGenealogy(std::int32_t lngLSIDNo, QString& strText);

// True when a part field of the field, or of one of its part fields, is
// active (an empty LSDeleteInd).
bool HasActiveChildField(std::int32_t lngLSIDNo);

// Adds the crop-season start marker of the field; with blnJoin first marks
// the field (and its active split tree) joined ("R"), one marker per field.
bool CreateCSSMMarker(std::int32_t lngLSIDNo, const QString& strLSType, vb::Date dteDate, std::int32_t lngNAID,
                      const QString& strDesc, bool blnJoin, const vb::Variant& vnt33, const vb::Variant& vnt34,
                      const vb::Variant& vnt35, double dblQty, const QString& strText);

// Read-only: the active records of the type (all types when empty), of the
// group when above 0, with soil types containing strSoil; in grid mode
// LSIDNo, Tick, LSName, LSSize, LSDepRate, TagText; otherwise LSIDNo,
// LSName, LSNameSort with a first "NONE" row when blnAddNone.
jet::RecordsetPtr OpenActiveFieldsRS(const QString& strLSType, std::int32_t lngGroup, const vb::Variant& vntUnused1,
                                     const vb::Variant& vntUnused2, const QString& strSoil, bool blnGridMode,
                                     bool blnAddNone, std::int32_t lngExcludeLSIDNo);

// One field's details, editable (without the soil type) when asked.
void OpenFieldDetailsRS(jet::RecordsetPtr& rs, std::int32_t lngLSIDNo, bool blnEditable);

// True and the field's LSIDNo when a field has the code; otherwise True when
// another row of the batch (row lngRow skipped) carries it in element 3.
bool FindFieldByCode(const QString& strCode, std::int32_t& lngLSIDNo, long lngRow = 0,
                     const BatchTable* vntBatch = nullptr);

} // namespace Temp_Shared_Stuff
