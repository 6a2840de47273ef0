// Scene 47, untitled: the society's pension (5 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「皆さん、朗報ですわ！　ミルファーネ年金を創設しますの。", "支給は、世界征服を成し遂げた翌月から。", "隊員の老後は、この結社がお守りしますわ"}},
    /* 2 */ {{"「じ、自分にも出るのでありますか！", "総帥殿、世界征服は、いつごろの予定でありますか"}},
    /* 3 */ {{"「予定表は、あのホワイトボードです。第一段階が、", "『来週実施』。そう書かれてから、三年たちます」"}},
    /* 4 */ {{"「じゃあ年金も、ずっと来週っスね！", "来週が来たら、もらえるっス！"}},
    /* 5 */ {{"「ええ。ですから掛け金は、今週から集めますの。", "おひとり、月に五百円。……あら。皆さん、なぜ", "お財布をしまいますの？」"}},
};

}  // namespace

const SceneScript kScene047 = MakeSceneScript(kPages);
