#pragma once

#include "records/ArticleFolder.h"
#include "records/FeaturedSlots.h"
#include "records/SiteSettings.h"

namespace morvane {

// Everything a build reads from the user's workspace, as one plain value: the window hands a copy
// to the build, which may then run on any thread.
struct Workspace {
    FeaturedSlots slots;
    SiteSettings settings;
    ArticleFolder articles;
};

} // namespace morvane
