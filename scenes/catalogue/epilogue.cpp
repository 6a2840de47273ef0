// The epilogue: the society's closing address to the reader, after scene 100.
#include "scenes/catalogue/scene_list.h"

const EpilogueScript kEpilogue = {{
    // above the box
    "「庶民の皆さん、長い会議へのご出席、感謝しますわ！",
    "「ご出席の経費は、全額、私の時給から出ています。",
    "「世界が征服されたページは、ゼロっス！",
    "「自分、最後のほうは座っていたであります！",
    "「未経験者歓迎、交通費支給、クレヨン可ですわ！",
    "「入るんなら、家賃は頭数で割るよ。遅れたら、編むからね。",
    // in the box
    "「次の作戦会議にも、どうぞお越しなさい。",
    "あなたのみかん箱も、ご用意しておきますわ」",
    "「「「「ルサリオ！」　……ルサリオ。",
}};
