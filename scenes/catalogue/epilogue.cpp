// The epilogue: the society's closing address to the reader, after scene 100.
#include "scenes/catalogue/scene_list.h"

const EpilogueScript kEpilogue = {{
    // above the box
    "「庶民の皆さん、長い会議へのご出席、感謝しますわ！",
    "「ご出席の経費は、全額、私の時給から出ています。",
    "「世界が征服されたページは、ゼロっス！",
    "「自分、最後のほうは座っていたであります！",
    "「一度も止めなかったあなたは、議事録上、共犯です。",
    "「入るなら家賃は頭割りだよ。遅れたら、編むからね。",
    // in the box
    "「次の作戦会議にも、どうぞお越しなさい。",
    "あなたのみかん箱も、ご用意しておきますわ」",
    "「「「ルサリオ！」",
}};
