// Stand-ins of the further areas' lists until their own files arrive: each
// leaves the list empty.
#include "app/config/frmConfiguration.h"

void frmConfiguration::FillAccountsList(bool) {}
void frmConfiguration::NominalRowDropped(forms::ListItem*, forms::ListItem*) {}
void frmConfiguration::FillDataSetParametersList() {}
void frmConfiguration::FillPrintersList() {}
void frmConfiguration::FillMainBusinessList() {}
void frmConfiguration::FillUsersList(bool) {}
void frmConfiguration::FillCustomersList() {}
void frmConfiguration::ShowAreaMessage(bool, const QString&, const QString&) {}
void frmConfiguration::FillFieldAndSheepParameterList(const QString&) {}
void frmConfiguration::FillGroupBreedSexList(const QString&) {}
void frmConfiguration::FillStockTypeList() {}
void frmConfiguration::FillStockItemList(const QString&) {}
void frmConfiguration::FillDescriptionList(const QString&) {}
void frmConfiguration::BuildListControls() {}
