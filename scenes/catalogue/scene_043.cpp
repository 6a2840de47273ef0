// Scene 43, untitled: tourists at the station (9 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"駅前でビラを配っていると、大きなリュックの二人組が、", "地図を逆さに持ったまま総帥の前で足を止めた。"}},
    /* 2 */ {{"「Pardon, madame...", "Nous avons faim. Un restaurant", "pas cher, pour les gens d'ici?"}},
    /* 3 */ {{"「が、外国の人っス！　ハ、ハロー……？", "……英語じゃないっス！　総帥、これ何語っスか！？"}},
    /* 4 */ {{"「フランス語ですわ。ふうなさん、お下がりなさい。", "……Bonjour, madame.", "J'en connais un. Le meilleur."}},
    /* 5 */ {{"Sortie est, cinq minutes", "le long des rails. En face de", "notre repaire secret: gyudon!」"}},
    /* 6 */ {{"「総帥が、役に立っています。", "議事録をつけて以来、初めて見る光景です。記録します"}},
    /* 7 */ {{"「ギュードンって聞こえたっス！　向かいの牛丼屋っスね！", "道案内、カンペキっス！"}},
    /* 8 */ {{"「はい、完璧です。ただ、目印に本部を使いました。", "当組織の所在地が、ただいまフランス語で公開されました。", "お二人は、ビラの紋章を見ています。本日初の受け取りです"}},
    /* 9 */ {{"「……Kawaii!」"}},
};

}  // namespace

const SceneScript kScene043 = MakeSceneScript(kPages);
