// Scene 47, untitled: the society's pension (5 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

constexpr ScenePage kPages[] = {
    /* 1 */ {{"「皆さん、朗報ですわ！　ミルファーネ年金を創設しますの。", "征服の翌月から、世界じゅうのご年配の方に毎月お届け。", "掛け金は、お一人月に五百円ですわ"}},
    /* 2 */ {{"「征服の翌月の受給者は、世界の六十五歳以上、約八億人。", "掛け金を払うのは、ここの四人です。", "一人で二億人を支えます"}},
    /* 3 */ {{"「二億人おんぶっスか！？　ボク、百人が限界っス！"}},
    /* 4 */ {{"「払う人を増やしますの。兵卒さん、ビラに『年金あり』と」"}},
    /* 5 */ {{"「報告であります！　『年金あり』のビラ、", "本日は三百枚、一枚残らず受け取られたであります！", "うち二百九十六名様が、六十五歳以上であります」"}},
};

}  // namespace

const SceneScript kScene047 = MakeSceneScript(kPages);
