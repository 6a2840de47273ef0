// The epilogue: the society's closing address to the reader, after scene 100.
#include "scenes/catalogue/scene_list.h"

const EpilogueScript kEpilogue = {{
    // above the box
    "「庶民の皆さん、長い会議へのご出席、感謝しますわ！",
    "「めくられたページは、千六百二枚です。",
    "「世界が征服されたページは、ゼロっス！",
    "「自分、最後のほうは座っていたであります！",
    "「組織図の空き枠は、あと三十五です。",
    "「未経験者歓迎、交通費支給、クレヨン可ですわ！",
    // in the box
    "「世界征服の実施は、来週ですの。",
    "あなたのみかん箱も、ご用意しておきますわ」",
    "「「「「ルサリオ！」",
}};
