// The scripts of the catalogue, one per scene file, gathered into the script table.
#pragma once

#include "scenes/script.h"

// clang-format off
extern const SceneScript kScene000, kScene001, kScene002, kScene003, kScene004, kScene005,
    kScene006, kScene007, kScene008, kScene009, kScene010, kScene011, kScene012, kScene013,
    kScene014, kScene015, kScene016, kScene017, kScene018, kScene019, kScene020, kScene021,
    kScene022, kScene023, kScene024, kScene025, kScene026, kScene027, kScene028, kScene029,
    kScene030, kScene031, kScene032, kScene033, kScene034, kScene035, kScene036, kScene037,
    kScene038, kScene039, kScene040, kScene041, kScene042, kScene043, kScene044, kScene045,
    kScene046, kScene047, kScene048, kScene049, kScene050, kScene051, kScene052, kScene053,
    kScene054, kScene055, kScene056, kScene057, kScene058, kScene059, kScene060, kScene061,
    kScene062, kScene063, kScene064, kScene065, kScene066, kScene067, kScene068, kScene069,
    kScene070, kScene071, kScene072, kScene073, kScene074, kScene075, kScene076, kScene077,
    kScene078, kScene079, kScene080, kScene081, kScene082, kScene083, kScene084, kScene085,
    kScene086, kScene087, kScene088, kScene089, kScene090, kScene091, kScene092, kScene093,
    kScene094, kScene095, kScene096, kScene097, kScene098, kScene099, kScene100;
// clang-format on
extern const EpilogueScript kEpilogue;
