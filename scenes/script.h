// The form of a scene's script and the one entry that runs it. A paged scene is a list
// of pages, numbered from 1; the page after the last one is the terminal page, on which
// the scene hands over to the next. Index 101 is the epilogue: nine fixed lines.
#pragma once

#include <array>
#include <cstddef>

constexpr int kPagedSceneCount = 101;  // scene indices 0..100
constexpr int kEpilogueIndex = 101;
constexpr int kPageLines = 3;  // rows of the dialogue box
constexpr int kEpilogueLines = 9;

// Up to three lines, packed from the top; a missing line is nullptr.
// A page with isHole set stands for a page number that has no page.
struct ScenePage {
    std::array<const char*, kPageLines> lines;
    bool isHole = false;
};

struct SceneScript {
    int pageCount;           // number of the last page
    const ScenePage* pages;  // pages[0] is page 1; pageCount entries
};

struct EpilogueScript {
    std::array<const char*, kEpilogueLines> lines;  // top to bottom on screen
};

template <std::size_t N>
constexpr SceneScript MakeSceneScript(const ScenePage (&pages)[N]) {
    return SceneScript{static_cast<int>(N), pages};
}

// The script table, defined by the catalogue (the game) or a fixture (the tests).
// nullptr where the index has no script.
const SceneScript* FindSceneScript(int sceneIndex);
const EpilogueScript* FindEpilogue();

// Writes the current page's lines into GameState, or hands over at the terminal page.
void RunSceneScript();
