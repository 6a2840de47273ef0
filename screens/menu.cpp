// Menu screen.
#include "screens/screens.h"

void MenuUpdate() {}
void MenuDraw() {}
