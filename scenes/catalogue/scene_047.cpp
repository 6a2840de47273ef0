// Scene 47, untitled: the society's pension (5 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「皆さん、朗報ですわ！　ミルファーネ年金を創設しますの。", "支給は、世界征服を成し遂げた翌月から。", "掛け金は今週から、お一人、月に五百円ですわ"}},
    /* 2 */ {{"「征服の翌月には、全人類が総帥の臣民です。", "受給者は世界じゅうの六十五歳以上、約八億人。", "掛け金を払うのは、ここの四人。一人で二億人を支えます"}},
    /* 3 */ {{"「二億人おんぶっスか！？　ボク、百人が限界っス！"}},
    /* 4 */ {{"「総帥殿……自分、世界征服が少し怖くなったであります」"}},
    /* 5 */ {{"「……よろしくてよ。世界征服は、財源のめどが立つまで", "延期しますの。掛け金は、予定どおり今週からですわ」"}},
};

}  // namespace

const SceneScript kScene047 = MakeSceneScript(kPages);
