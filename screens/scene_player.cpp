// Scene screen.
#include "screens/screens.h"

void SceneUpdate() {}
void SceneDraw() {}
