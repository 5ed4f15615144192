/*
 * Defines the defaulted constructor and destructor; a new object starts from the header's member
 * initialisers.
 */
#include "libs/animals/fertility/CAniHandling.h"

CAniHandling::CAniHandling() = default;
CAniHandling::~CAniHandling() = default;
