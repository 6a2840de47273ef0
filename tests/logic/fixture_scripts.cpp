// The script table that the logic tests link in place of the game's catalogue: a few
// small scenes with readable lines, "s.p.l" for scene s, page p, line l. They cover a
// long page followed by a short one, a hole, a page of no lines, the five stage scenes,
// the hand-over at the end of list page 2 (29 to 30), scene 100 into the epilogue.
#include "scenes/script.h"

namespace {

// Scene 0 (stage): 3 lines, 1 line, a hole, no lines; terminal page 5.
constexpr ScenePage kScene0[] = {
    {{"0.1.1", "0.1.2", "0.1.3"}},
    {{"0.2.1"}},
    {{}, true},
    {},
};

constexpr ScenePage kScene1[] = {{{"1.1.1"}}, {{"1.2.1", "1.2.2"}}};
constexpr ScenePage kScene2[] = {{{"2.1.1"}}, {{"2.2.1", "2.2.2"}}};
constexpr ScenePage kScene3[] = {{{"3.1.1"}}, {{"3.2.1", "3.2.2"}}};
constexpr ScenePage kScene4[] = {{{"4.1.1"}}, {{"4.2.1", "4.2.2"}}};

// Scene 5: no stage.
constexpr ScenePage kScene5[] = {
    {{"5.1.1", "5.1.2"}},
    {{"5.2.1", "5.2.2", "5.2.3"}},
    {{"5.3.1"}},
};

constexpr ScenePage kScene29[] = {{{"29.1.1"}}};
constexpr ScenePage kScene30[] = {{{"30.1.1"}}, {{"30.2.1"}}};
constexpr ScenePage kScene100[] = {{{"100.1.1", "100.1.2"}}};

constexpr SceneScript kScripts[] = {
    MakeSceneScript(kScene0), MakeSceneScript(kScene1), MakeSceneScript(kScene2),
    MakeSceneScript(kScene3), MakeSceneScript(kScene4), MakeSceneScript(kScene5),
};

constexpr SceneScript kScript29 = MakeSceneScript(kScene29);
constexpr SceneScript kScript30 = MakeSceneScript(kScene30);
constexpr SceneScript kScript100 = MakeSceneScript(kScene100);

constexpr EpilogueScript kEpilogue = {{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"}};

}  // namespace

const SceneScript* FindSceneScript(int sceneIndex) {
    if (sceneIndex >= 0 && sceneIndex <= 5) return &kScripts[sceneIndex];
    if (sceneIndex == 29) return &kScript29;
    if (sceneIndex == 30) return &kScript30;
    if (sceneIndex == 100) return &kScript100;
    return nullptr;
}

const EpilogueScript* FindEpilogue() {
    return &kEpilogue;
}
