// Scene 47, untitled: the society's pension (5 pages)
#include "scenes/catalogue/scene_list.h"

namespace {

// Page 4 follows from page 2: four members at 500 yen pay 2000 yen a month, so one yen for each of
// 800 million recipients takes 400,000 months.
constexpr ScenePage kPages[] = {
    /* 1 */ {{"「皆さん、ミルファーネ年金を創設しますわ！", "征服の翌月から、世界の六十五歳以上に毎月お届けしますの。", "年金を配る総帥に、逆らうご年配はおりませんわ"}},
    /* 2 */ {{"「私の試算では、受給者は世界に約八億人です。", "掛け金は月に五百円、払うのはここの四人。", "お一人で、二億人を支えます"}},
    /* 3 */ {{"「二億人おんぶっスか！？　ボク、百人が限界っス！"}},
    /* 4 */ {{"「受給者に一円届くのは、三万三千三百三十三年と四か月後です」"}},
    /* 5 */ {{"「……よろしくてよ。では受給開始を、", "三万三千三百九十八歳と四か月に引き上げますわ。", "その日に一円、耳をそろえてお届けしますの」"}},
};

}  // namespace

const SceneScript kScene047 = MakeSceneScript(kPages);
