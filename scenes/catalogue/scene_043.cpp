// Scene 43, untitled: tourists at the station (9 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

// Page 5 gives, in Japanese, the meaning of the French directions spoken on page 4. The anonymous
// namespace lets each scene file name its array kPages.
constexpr ScenePage kPages[] = {
    /* 1 */ {{"駅前でビラを配っていると、大きなリュックの二人組が、", "地図を逆さに持ったまま総帥の前で足を止めた。"}},
    /* 2 */ {{"「「Pardon, madame... Nous avons", "faim. Un restaurant pas cher,", "pour les gens d'ici?」」"}},
    /* 3 */ {{"「が、外国の人っス！　ハ、ハロー……？", "……英語じゃないっス！　総帥、これ何語っスか！？"}},
    /* 4 */ {{"「フランス語ですわ。お下がりなさい。Sortie est,", "le long des rails. Gyudon,", "devant notre repaire secret!」"}},
    /* 5 */ {{"「総帥が、役に立っています。議事録をつけて以来、初です。", "なお、今のは『東口から線路沿い。牛丼。", "わが秘密のアジトの前』です"}},
    /* 6 */ {{"「「……Repaire secret?」」"}},
    /* 7 */ {{"「おーっほっほ！　ええ、わが結社のアジトですわ。", "世界征服の結社だと、フランス語でご説明しましたの。", "勧誘も、総帥の務めですもの」"}},
    /* 8 */ {{"「お二人とも、ビラを受け取りました。本日五枚目と六枚目です。", "指さしているのは、交通費支給の一行です。", "パリからの往復は、安くて二十万円ほどです"}},
    /* 9 */ {{"「……ふうなさん、撤退ですわ。Au revoir!」"}},
};

}  // namespace

// scene_list.h declares this extern, and catalogue.cpp puts its address in slot 43 of the script
// table.
const SceneScript kScene043 = MakeSceneScript(kPages);
