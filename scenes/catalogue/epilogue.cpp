// The epilogue: the society's closing address to the reader, after scene 100.
#include "scenes/catalogue/scene_list.h"

const EpilogueScript kEpilogue = {{
    // above the box
    "「庶民の皆さん、長い会議へのご出席、感謝しますわ！",
    "「一度も止めなかったあなたは、議事録上、共犯です」",
    "「いいえ、レイさん。この方は、主犯ですわ。",
    "わたくしの演説を、三行ごとに切っていたのは、",
    "電車ではなく、この方の人差し指ですわ」",
    "「入るなら家賃は頭割りだよ。遅れたら、編むからね」",
    // in the box
    "「ですから最後の一枚は、九行にいたしましたの。",
    "最後の一行は、わたくし一人で締めますわ。では――」",
    "「「「ルサリオ！」",
}};
