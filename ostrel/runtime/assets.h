// Asset paths: what the module names, resolved against the module's folder.
#pragma once

#include <string>

namespace ostrel {

// Absolute paths stay as they are; others are taken relative to asset_root().
std::string resolve_asset_path(const std::string& logical);

}  // namespace ostrel
