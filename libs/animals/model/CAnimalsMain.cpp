/*
 * Registers CAnimalsMain with the loader under UlvAnimals; its methods are inline.
 */
#include "libs/animals/model/CAnimalsMain.h"

#include "platform/loader/Loader.h"

XAVORA_REGISTER_CLASS(UlvAnimals, CAnimalsMain, CAnimalsMain)
