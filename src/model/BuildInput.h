#pragma once

#include "model/ArticleFolder.h"
#include "model/FeaturedSlots.h"
#include "model/SiteSettings.h"

namespace morvane {

// Everything a build reads from the user's set-up, as one plain value: the window hands a copy
// to the build, which may then run on any thread.
struct BuildInput {
    FeaturedSlots slots;
    SiteSettings settings;
    ArticleFolder articles;
};

} // namespace morvane
