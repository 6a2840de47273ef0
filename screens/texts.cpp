// The screens' texts as constant data: the title screen's title, subtitle and prompt, the
// menu's cursor, and the title of every scene that the menu lists, by scene index.
// Written in UTF-8 here; the build turns every literal into Shift-JIS.
#include "screens/texts.h"

const char titleText[] = "ミルファーネ";
const char subtitleText[] = "　―ルサリオ―";
const char promptText[] = "エンターキーぷりーず";
const char cursorText[] = "☆";

const std::array<const char*, kTitledScenes> menuTitles = {
    // List page 0
    "アルミホイル",
    "格差",
    "生活保障",
    "実施",
    "学歴社会",
    "眠れない夜",
    "見本",
    "アウトドアの魅力って",
    "誤字脱字",
    "生物浄化",
    // List page 1
    "世界貿易による価格低下",
    "サボタージュ（兵卒）",
    "自白させる",
    "人生の目的",
    "抑止力",
    "パフェとか頼みづらい",
    "ゲーム大会開催",
    "やせすぎ",
    "資金運用",
    "コーヒーメーカー",
    // List page 2: six titles; its rows 6 to 9 are empty
    "カキ氷",
    "ゲーム",
    "ダンジョン発見",
    "ゲーム展覧館",
    "魔術導入",
    "増税反対運動（討論形式意見交換）",
};
