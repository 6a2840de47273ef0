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

// Fills all twelve text slots with the titles of list page `page` (0..9): row s in
// slot s + 1, slots 0 and 11 empty, rows without a title empty. Used by MenuUpdate.
void SetMenuTitles(int page);

// Loads the stage pictures of the running scene when pageNo is exactly 1 and the scene
// has a stage; otherwise does nothing. Used by SceneUpdate after each page key.
void ApplyStagePreset();
