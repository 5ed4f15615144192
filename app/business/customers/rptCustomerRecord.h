#pragma once
// The one-page printout of a customer, supplier or member record: its kind
// and reference, name, address and telephone numbers, identity numbers, for
// members the payment method and statement copy, optional blocks of
// additional information and delivery addresses, and an empty notes table
// to the foot of the page.  The customer record form prints its record with it.
#include "app/reports/output/designers/DesignerWindow.h"

#include <QMap>
#include <QString>

namespace report { class Field; class Label; class Line; class Shape; }

class rptCustomerRecord : public DesignerWindow {
public:
    rptCustomerRecord();
    ~rptCustomerRecord() override;

    bool AddInfoDisplay() const { return m_addInfoDisplay; }
    void AddInfoDisplay(bool v) { m_addInfoDisplay = v; }
    bool DelAddressesDisplay() const { return m_delDisplay; }
    void DelAddressesDisplay(bool v) { m_delDisplay = v; }
    bool PAYEDisplay() const { return m_payeDisplay; }
    void PAYEDisplay(bool v) { m_payeDisplay = v; }
    void AddInfo(const QString& v) { m_addInfo = v; }
    void DelAddresses(const QString& v) { m_delAddresses = v; }
    void PAYERef(const QString& v) { m_payeRef = v; }
    void RecType(const QString& v) { m_recType = v; }
    // The record to print: the Customers row of that number.
    void Customer(long lngNAID);
    void FormToReturnTo(forms::Form* form);

    // The heading of a record of these type letters ("N" does not count).
    static QString KindText(const QString& strRecType);
    // The statement copy a member's NAStatementMode prints.
    static QString StatementCopyText(const QString& strMode);

    // What the layout placed for the record printed last (twips).
    int OtherNotesTop() const;
    int ActionsEndY() const;
    int DelAddressesLabelTop() const;
    int DelAddressesBoxTop() const;
    bool RefNoShown() const;
    QString KindShown() const;

private:
    void formatDetail();
    void setHeading();
    QString field(const char* name) const;

    QMap<QString, QString> m_row;
    bool m_rowGiven = false;
    bool m_fetched = false;
    bool m_addInfoDisplay = false, m_delDisplay = false, m_payeDisplay = false;
    QString m_addInfo, m_delAddresses, m_payeRef, m_recType;
    report::Label* m_lblRecType = nullptr;
    report::Label* m_lblRefNo = nullptr;
    report::Field* m_txtRefNo = nullptr;
    report::Label *m_lblPayment = nullptr, *m_lblStatement = nullptr, *m_lblPAYE = nullptr;
    report::Field *m_txtPayment = nullptr, *m_txtStatement = nullptr, *m_txtPAYE = nullptr;
    report::Label *m_lblAddInfo = nullptr, *m_lblDel = nullptr, *m_lblOtherNotes = nullptr, *m_lblDate = nullptr,
                  *m_lblDetails = nullptr;
    report::Field *m_txtAddInfo = nullptr, *m_txtDel = nullptr;
    report::Shape *m_shpAddInfo = nullptr, *m_shpDel = nullptr;
    report::Line *m_lnActionsEnd = nullptr, *m_lnDetailX = nullptr, *m_lnDetailY = nullptr;
    std::vector<std::pair<report::Field*, QString>> m_bound;
};
