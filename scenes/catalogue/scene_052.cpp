// Scene 52, untitled: the minutes of a four-minute meeting (4 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「総帥。お留守の間の、作戦会議の議事録です。", "『出席、一名。総帥は歯医者、ほか二名はビラ配り』", "『十四時〇〇分、開会。議長代理が、開会を宣言』"}},
    /* 2 */ {{"『宣言は規定どおり、「これより作戦会議を始めますわ」』", "『十四時〇一分、活動資金の報告を、出席者に行う』"}},
    /* 3 */ {{"『十四時〇二分、議題「世界征服」。異議なし』", "『十四時〇三分、満場一致で可決』", "『十四時〇四分、閉会。敬礼、一回』"}},
    /* 4 */ {{"以上です。いつもの会議は、三時間かかります。", "話をそらす係が、全員欠席でした」"}},
};

}  // namespace

const SceneScript kScene052 = MakeSceneScript(kPages);
