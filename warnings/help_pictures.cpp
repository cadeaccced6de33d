#include "warnings/help_pictures.h"

#include <cstdint>

#include "platform/stores/files.h"

namespace {

std::string lastName(const std::string& panelPath) {
    const size_t slash = panelPath.find_last_of("\\/");
    return slash == std::string::npos ? panelPath : panelPath.substr(slash + 1);
}

}  // namespace

Picture helpPicture(HelpPictures& pictures, const std::string& panelPath) {
    for (const auto& [path, picture] : pictures.loaded)
        if (path == panelPath) return picture;
    // One byte more than a picture may have, so that a larger file is seen and refused.
    std::vector<uint8_t> bytes;
    if (!readFile(panelPath, bytes, kBmpMaxFileBytes + 1)) return nullptr;
    const Picture picture = decodeBmp(bytes, lastName(panelPath));
    if (picture) pictures.loaded.emplace_back(panelPath, picture);
    return picture;
}

void dropHelpPictures(HelpPictures& pictures) {
    for (const auto& entry : pictures.loaded)
        releasePicture(entry.second);
    pictures.loaded.clear();
}
