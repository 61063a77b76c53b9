#include "ModalDriver.h"

FXDEFMAP(ModalDriver) ModalDriverMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, ModalDriver::ID_STEP, ModalDriver::onStep),
};
FXIMPLEMENT(ModalDriver, FXObject, ModalDriverMap, ARRAYNUMBER(ModalDriverMap))
