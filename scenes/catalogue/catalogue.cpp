// The script table: one script per paged scene, 0 to 100, and the epilogue at 101.
// An index whose scene has not been written yet has no script and plays as an empty
// screen on which the keys still work.
#include <array>

#include "scenes/catalogue/scene_list.h"

namespace {

// One line per scene, so that a newly written scene changes one line.
// clang-format off
const std::array<const SceneScript*, kPagedSceneCount> kSceneScripts = {
    &kScene000,
    &kScene001,
    &kScene002,
    &kScene003,
    &kScene004,
    &kScene005,
    &kScene006,
    &kScene007,
    &kScene008,
    &kScene009,
    &kScene010,
    &kScene011,
    &kScene012,
    &kScene013,
    &kScene014,
    &kScene015,
    &kScene016,
    &kScene017,
    &kScene018,
    &kScene019,
    &kScene020,
    &kScene021,
    &kScene022,
    &kScene023,
    &kScene024,
    &kScene025,
    &kScene026,
    &kScene027,
    &kScene028,
    &kScene029,
    &kScene030,
    &kScene031,
    &kScene032,
    &kScene033,
    &kScene034,
    &kScene035,
    &kScene036,
    &kScene037,
    &kScene038,
    &kScene039,
    &kScene040,
    &kScene041,
    &kScene042,
    &kScene043,
    &kScene044,
    &kScene045,
    &kScene046,
    &kScene047,
    &kScene048,
    &kScene049,
    &kScene050,
    &kScene051,
    &kScene052,
    &kScene053,
    &kScene054,
    &kScene055,
    &kScene056,
    &kScene057,
    &kScene058,
    &kScene059,
    &kScene060,
    &kScene061,
    &kScene062,
    &kScene063,
    &kScene064,
    &kScene065,
    &kScene066,
    &kScene067,
    &kScene068,
    &kScene069,
    &kScene070,
    &kScene071,
    &kScene072,
    &kScene073,
    &kScene074,
    &kScene075,
    &kScene076,
    &kScene077,
    &kScene078,
    &kScene079,
    &kScene080,
    &kScene081,
    &kScene082,
    &kScene083,
    &kScene084,
    &kScene085,
    &kScene086,
    &kScene087,
    &kScene088,
    &kScene089,
    &kScene090,
    &kScene091,
    &kScene092,
    &kScene093,
    &kScene094,
    &kScene095,
    nullptr,  // 96
    nullptr,  // 97
    nullptr,  // 98
    nullptr,  // 99
    nullptr,  // 100
};
// clang-format on

}  // namespace

const SceneScript* FindSceneScript(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= kPagedSceneCount) return nullptr;
    return kSceneScripts[sceneIndex];
}

const EpilogueScript* FindEpilogue() { return nullptr; }
