// Scene 52, untitled: the minutes of a four-minute meeting (4 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「総帥が歯医者の間に、作戦会議を開きました。出席、私一名。", "十四時に開会し、十四時四分に閉会しました。", "議題『世界征服』は、一対〇で可決です"}},
    /* 2 */ {{"「四分で、世界征服を……！？　わたくしの会議は、", "毎回三時間かかりますのよ。議事を何だと思っていますの"}},
    /* 3 */ {{"「いつもの三時間の内訳です。総帥の開会の辞、二時間二十分。", "ふうなさんのおやつ、三十六分。審議、四分。", "審議は、いつもと同じ長さです」"}},
    /* 4 */ {{"「……では次から、審議は省きますわ。時短ですの」"}},
};

}  // namespace

const SceneScript kScene052 = MakeSceneScript(kPages);
