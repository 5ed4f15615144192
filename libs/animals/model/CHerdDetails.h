/*
 * Carries the herd's header values as plain text between whoever reads them and whoever uses them.
 * Init sets the number and identifier together, and the setters fill in the rest one by one, in
 * any order. No value is checked, trimmed or compared with another, so callers must do that
 * themselves.
 */
#pragma once
// The header details of the herd an import file describes: its numbers,
// names, address and contacts, stored exactly as given.
#include "libs/animals/Identify.h"
#include "platform/vb/Object.h"

#include <QString>

class CHerdDetails : public vb::Object, public ulvanimals::HasIdentify {
public:
    // The getters here return a QString by value, so changing the returned text does not change
    // the herd's own.
    QString HerdIdentifier() const { return m_HerdIdentifier; }
    // Init without an identifier empties this field, so call this setter after Init, not before.
    void SetHerdIdentifier(const QString& v) { m_HerdIdentifier = v; }
    QString MRONumber() const { return m_MRONumber; }
    void SetMRONumber(const QString& v) { m_MRONumber = v; }
    QString ContactName() const { return m_ContactName; }
    void SetContactName(const QString& v) { m_ContactName = v; }
    QString ContactTelephoneNo() const { return m_ContactTelephoneNo; }
    void SetContactTelephoneNo(const QString& v) { m_ContactTelephoneNo = v; }
    // Kept as text exactly as given: "07" stays "07" here, while CLivestock::SetBreed turns it
    // into "7". Compare the two only after bringing them to one form.
    QString DefaultBreed() const { return m_DefaultBreed; }
    void SetDefaultBreed(const QString& v) { m_DefaultBreed = v; }
    QString HerdAddressType() const { return m_HerdAddressType; }
    void SetHerdAddressType(const QString& v) { m_HerdAddressType = v; }
    QString HerdAddress1() const { return m_HerdAddress1; }
    void SetHerdAddress1(const QString& v) { m_HerdAddress1 = v; }
    QString HerdAddress2() const { return m_HerdAddress2; }
    void SetHerdAddress2(const QString& v) { m_HerdAddress2 = v; }
    QString HerdAddressTown() const { return m_HerdAddressTown; }
    void SetHerdAddressTown(const QString& v) { m_HerdAddressTown = v; }
    QString HerdAddressCounty() const { return m_HerdAddressCounty; }
    void SetHerdAddressCounty(const QString& v) { m_HerdAddressCounty = v; }
    QString HerdAddressPostCode() const { return m_HerdAddressPostCode; }
    void SetHerdAddressPostCode(const QString& v) { m_HerdAddressPostCode = v; }
    QString HerdName1() const { return m_HerdName1; }
    void SetHerdName1(const QString& v) { m_HerdName1 = v; }
    QString HerdName2() const { return m_HerdName2; }
    void SetHerdName2(const QString& v) { m_HerdName2 = v; }
    QString HerdNumber() const { return m_HerdNumber; }
    // Replaces the number alone; the identifier keeps its value even if the two were set together
    // by Init.
    void SetHerdNumber(const QString& v) { m_HerdNumber = v; }
    QString HerdPrefix() const { return m_HerdPrefix; }
    void SetHerdPrefix(const QString& v) { m_HerdPrefix = v; }
    QString HerdTelephoneNo() const { return m_HerdTelephoneNo; }
    void SetHerdTelephoneNo(const QString& v) { m_HerdTelephoneNo = v; }
    QString HerdFax() const { return m_HerdFax; }
    void SetHerdFax(const QString& v) { m_HerdFax = v; }
    QString HerdMobile() const { return m_HerdMobile; }
    void SetHerdMobile(const QString& v) { m_HerdMobile = v; }
    QString HerdEmail() const { return m_HerdEmail; }
    void SetHerdEmail(const QString& v) { m_HerdEmail = v; }
    QString HerdCountry() const { return m_HerdCountry; }
    void SetHerdCountry(const QString& v) { m_HerdCountry = v; }

    // Sets the herd number, then the identifier (empty when not given).
    void Init(const QString& strHerdNumber, const QString& strHerdIdentifier = {});

private:
    // Each field starts as an empty text, so a value that was never set reads the same as one
    // given as empty.
    QString m_HerdIdentifier, m_MRONumber, m_ContactName, m_ContactTelephoneNo, m_DefaultBreed, m_HerdAddressType, m_HerdAddress1, m_HerdAddress2, m_HerdAddressTown, m_HerdAddressCounty, m_HerdAddressPostCode, m_HerdName1, m_HerdName2, m_HerdNumber, m_HerdPrefix, m_HerdTelephoneNo, m_HerdFax, m_HerdMobile, m_HerdEmail, m_HerdCountry;
};
