// The script table: one script per paged scene, 0 to 100, and the epilogue at 101.
// An index whose scene has not been written yet has no script and plays as an empty
// screen on which the keys still work.
#include <array>

#include "scenes/script.h"

namespace {

const std::array<const SceneScript*, kPagedSceneCount> kSceneScripts = {};

}  // namespace

const SceneScript* FindSceneScript(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= kPagedSceneCount) return nullptr;
    return kSceneScripts[sceneIndex];
}

const EpilogueScript* FindEpilogue() { return nullptr; }
