// Scene 100, untitled: the next meeting, as if nothing had happened (8 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「これより作戦会議を始めますわ！"}},
    /* 2 */ {{"「「「「ルサリオ！」"}},
    /* 3 */ {{"「総帥。現在の活動資金は、三千二百十二円です」"}},
    /* 4 */ {{"「本日の議題は、第二段階、世界征服ですわ！"}},
    /* 5 */ {{"「うおー！　第二ステージっス！　ボク、得意っス！", "ステージ二のボスは、誰っスか！？", "ラスボス、強いっスか！？"}},
    /* 6 */ {{"「世界の人口は、約八十億人です。", "当組織の兵力は、一名と一台です"}},
    /* 7 */ {{"「了解であります！　……座ったままで、よろしいでありますか」"}},
    /* 8 */ {{"会議は、いつものように三時間続いた。", "決まったのは、来週も会議を開くことだけだった。", "世界は、まだ征服されていない。"}},
};

}  // namespace

const SceneScript kScene100 = MakeSceneScript(kPages);
