// Scene 47, untitled: the society's pension (5 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「皆さん、朗報ですわ！　本日より、", "ミルファーネ年金を創設いたしますの。", "隊員の老後は、この組織がお守りしますわ"}},
    /* 2 */ {{"「じ、自分にも、年金が出るのでありますか！"}},
    /* 3 */ {{"「すげーっス！　ボク、老後は毎日牛丼っス！"}},
    /* 4 */ {{"「計算します。原資は活動資金、三千二百十二円。", "四人が六十五歳から二十年、二百四十か月受け取ると、", "一人あたり、端数を切り捨てて"}},
    /* 5 */ {{"月、三円です」"}},
};

}  // namespace

const SceneScript kScene047 = MakeSceneScript(kPages);
