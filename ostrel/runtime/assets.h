// Asset paths: what the module names, resolved against the module's folder.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// Absolute paths stay as they are; others are taken relative to asset_root().
// The path is made in room, whose memory the caller keeps from one load to the
// next; answers room.
const std::string& resolve_asset_path(std::string_view logical, std::string& room);

}  // namespace ostrel
