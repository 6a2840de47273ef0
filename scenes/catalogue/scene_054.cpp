// Scene 54, untitled: the rent deadline, 2 of 3: the landlady on the stairs (5 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"金曜の夕方。階段の途中で、大家さんが編み物をしていた。", "本部から外へ出るには、その横を通るしかない。"}},
    /* 2 */ {{"「ごきげんよう、大家さん。実はこのビルの、", "征服後の区画を、お買い上げいただきたく……。", "……その編み物は、何ですの？"}},
    /* 3 */ {{"「あたしのビルは、とっくにあたしのもんだよ。", "これかい。家賃を待つ間は、編むことにしてんのさ。", "兵隊さんのマフラー、あれは去年の三日分だよ」"}},
    /* 4 */ {{"「三日で、あの長さ……。では、今日は何を編んでいますの？"}},
    /* 5 */ {{"「セーターだよ。四人分と、掃除機の子に丸いのを一枚。", "お嬢ちゃんの『来週には必ず』はね、", "毛糸で測ると、これくらいなんだよ」"}},
};

}  // namespace

const SceneScript kScene054 = MakeSceneScript(kPages);
