// Scene 8: 誤字脱字 (4 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

// The anonymous namespace keeps kPages private to this file, so every scene file can use the same
// name.
constexpr ScenePage kPages[] = {
    /* 1 */ {{"「総帥、駅前に出した横断幕なんスけど、", "『世界制服はミルファーネ企画へ』になってるっス"}},
    /* 2 */ {{"「そ、それは想定内ですわ！　ちょっとした遊び心ですの"}},
    /* 3 */ {{"「その遊び心に、問い合わせが十四件来ています。", "すべて中学校の制服のご注文です。"}},
    /* 4 */ {{"翌月、兵卒は制服を十四着縫い上げた。", "ミルファーネ企画、創立以来初の黒字である。"}},
};

}  // namespace

const SceneScript kScene008 = MakeSceneScript(kPages);
