// Title screen.
#include "screens/screens.h"

void TitleUpdate() {}
void TitleDraw() {}
