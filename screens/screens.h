// Every screen's update and draw, in one place. The frame loop calls the current
// screen's update, then its draw, once per frame. Updates write GameState; draws only
// read it and draw through the kit.
#pragma once

void TitleUpdate();
void TitleDraw();

void MenuUpdate();
void MenuDraw();

void SceneUpdate();
void SceneDraw();
