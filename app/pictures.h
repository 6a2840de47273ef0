// The eight picture files, by path relative to the working folder.
#pragma once

constexpr const char kPictureTitle[] = "画像/top.png";
constexpr const char kPictureShade[] = "画像/hik_kuro.png";
constexpr const char kPictureStage[] = "画像/hik_ooubil2f.png";
constexpr const char kPictureSakiLeft[] = "画像/saki_l.png";
constexpr const char kPictureSaki[] = "画像/saki.png";
constexpr const char kPictureHuuna[] = "画像/huuna.png";
constexpr const char kPictureRei[] = "画像/rei.png";
constexpr const char kPictureTextBox[] = "画像/serihu.png";
